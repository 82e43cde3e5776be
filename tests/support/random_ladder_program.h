// Random ladder programs shaped like rungs and branches, links sprinkled
// over them, for tests that hold two evaluations of a program against each
// other; the checker decides which are kept.
#pragma once

#include <random>

#include "il/checker.h"
#include "model/program.h"
#include "tests/support/program_builder.h"

namespace random_ladder_program {

using namespace model;

// Some operands are spelled with leading zeros, such as X001 beside X1, so both spellings occur in
// the programs.
inline const char* const kContactOperands[] = {"X0", "X1", "X2", "X3", "X001", "Y0", "Y1",
                                               "M0", "M1", "T0", "T1", "C0",   "C1"};
inline const char* const kCoilOperands[] = {"Y0", "Y1", "M0", "M01", "S3"};

// Every choice is drawn from `random`, so its seed decides the programs. Adding or removing a draw
// changes all that come after it.
struct Generator {
    std::mt19937 random;
    // Gives 0 to n - 1; n must be positive.
    int below(int n) { return static_cast<int>(random() % n); }
    template <typename T, std::size_t N>
    const T& pick(const T (&list)[N]) {
        return list[below(N)];
    }

    // Picks one of four ids, two apart, starting at `base`. The base decides whether they are
    // series or parallel contacts.
    void contact(Cell& cell, int base) {
        set_cell(cell, base + 2 * below(4), pick(kContactOperands));
    }

    // Cases 0 and 1 are the same, so a plain coil comes up twice as often as any other single
    // case.
    void output(Cell& cell) {
        clear_cell(cell);
        const char* K[] = {"K1", "K2", "K3", "K01"};
        switch (below(9)) {
            case 0:
                set_cell(cell, kOutputCoil, pick(kCoilOperands));
                break;
            case 1:
                set_cell(cell, kOutputCoil, pick(kCoilOperands));
                break;
            case 2:
                // Timer and counter coils carry a K value as parameter; the plain coils above have
                // none.
                set_cell(cell, kOutputCoil, below(2) ? "T0" : "T1", pick(K));
                break;
            case 3:
                set_cell(cell, kOutputCoil, below(2) ? "C0" : "C1", pick(K));
                break;
            case 4:
                set_cell(cell, kInstructionBox, "SET", pick(kCoilOperands));
                break;
            case 5: {
                const char* targets[] = {"Y0", "M0", "T0", "C1", "S3"};
                set_cell(cell, kInstructionBox, "RET", pick(targets));
                break;
            }
            case 6:
                set_cell(cell, kInstructionBox, "PLS", below(2) ? "Y1" : "M1");
                break;
            case 7:
                set_cell(cell, kInstructionBox, "PLF", below(2) ? "Y0" : "M0");
                break;
            case 8:
                // END comes up once in 36 outputs: one case in nine, then one chance in four.
                if (below(4) == 0)
                    set_cell(cell, kInstructionBox, "END");
                else
                    set_cell(cell, kInstructionBox, "RET", "M1");
                break;
        }
    }

    // Rows shaped like rungs and branches, links sprinkled over them; the
    // checker then decides which programs are kept.
    RowList program() {
        // Two to seven rows are filled. make_program pads the list to ten, so `row` stays valid
        // throughout the loop.
        const int rows = 2 + below(6);
        RowList head = make_program(rows);
        Row* row = head.get();
        for (int y = 0; y < rows; ++y, row = row->next) {
            Cell* cells = row->cells;
            // The first row is always a full rung. Later rows are a rung half the time, and a
            // single parallel contact or a short run of contacts a quarter each.
            const int shape = y == 0 ? 0 : below(4);
            if (shape <= 1) {
                contact(cells[0], kContactNo);
                const int series = below(9);
                for (int x = 1; x < 9; ++x) {
                    // Columns 1 to `series` are mixed and the rest up to 8 are wires, so no gap
                    // breaks the rung before its output. With series 3, columns 4 to 8 are wires.
                    const int what = x <= series ? below(4) : 3;
                    if (what <= 1)
                        contact(cells[x], kContactNo);
                    else if (what == 2)
                        set_cell(cells[x], kPowerInverter);
                    else
                        set_cell(cells[x], kHorizontalWire);
                }
                output(cells[9]);
            } else if (shape == 2) {
                contact(cells[below(9)], kContactNoParallel);
            } else {
                const int from = below(8), to = from + below(3);
                // A run has one to three contacts and stops before the output column: from 7 and
                // to 9 fill only columns 7 and 8.
                for (int x = from; x <= to && x < 9; ++x) contact(cells[x], kContactNo);
            }
            // Up to two attempts. An id from 1 to 12 gains the link offset half the time, an empty
            // cell becomes a vertical link one time in three, and other ids stay as they are.
            for (int links = below(3); links > 0; --links) {
                Cell& cell = cells[below(10)];
                if (cell.id > 0 && cell.id <= 12 && below(2))
                    cell.id += kLinkOffset;
                else if (cell.id == 0 && below(3) == 0)
                    cell.id = kVerticalLink;
            }
        }
        return head;
    }
};

// The checker works on an editor state, so the list is moved into a temporary one and back again.
// The caller owns the list afterwards whether it passed or not.
inline bool checker_accepts(RowList& head) {
    EditorState state{};
    state.head = std::move(head);
    const bool passes = il::check_program(&state) == 0;
    head = std::move(state.head);
    return passes;
}

}  // namespace random_ladder_program
