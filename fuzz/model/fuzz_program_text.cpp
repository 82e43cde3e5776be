// Fuzzer for the program's text form, both ways. An input whose first byte
// is even is a text: when every line is taken, the rows printed again read
// back as the same cells, and printing is then a fixed point. An odd first
// byte makes the rest raw cell records: their rows printed and read back
// give exactly the cells the program file reader would have made.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "model/program.h"
#include "model/program_text.h"

using namespace model;

namespace {

void check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "program text: %s\n", what);
    std::abort();
}

bool same_cell(const Cell& a, const Cell& b) {
    return a.id == b.id && std::strcmp(a.name, b.name) == 0 &&
           std::strcmp(a.parameter, b.parameter) == 0;
}

RowList read_text(std::string_view text, ProgramTextReader& reader) {
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos;
         start = end + 1) {
        if (!reader.add_line(text.substr(start, end - start))) return reader.finish();
    }
    if (start < text.size()) reader.add_line(text.substr(start));
    return reader.finish();
}

std::string text_of(const Row* head) {
    std::string text;
    for (const Row* row = head; row != nullptr; row = row->next) text += row_text(*row) + "\n";
    return text;
}

void expect_same_program(const Row* a, const Row* b) {
    for (; a != nullptr && b != nullptr; a = a->next, b = b->next) {
        check(a->row_number == b->row_number, "row numbers differ");
        for (int x = 0; x < kGridColumns; ++x) {
            check(same_cell(a->cells[x], b->cells[x]), "a cell came back changed");
        }
    }
    check(a == nullptr && b == nullptr, "row counts differ");
}

// Cells made from raw records as the file reader makes them: texts cut at
// their field's last byte.
RowList rows_from_records(const std::uint8_t* data, std::size_t size) {
    const std::size_t records = std::min<std::size_t>(size / kRowRecordBytes, 64);
    RowList head = numbered_rows(static_cast<int>(records));
    std::size_t k = 0;
    for (Row* row = head.get(); row != nullptr; row = row->next, ++k) {
        for (int x = 0; x < kGridColumns; ++x) {
            const std::uint8_t* in = data + k * kRowRecordBytes + x * kCellRecordBytes;
            Cell& cell = row->cells[x];
            cell.id = static_cast<std::int16_t>(in[0] | (in[1] << 8));
            std::memcpy(cell.name, in + 2, 9);
            std::memcpy(cell.parameter, in + 12, 9);
        }
    }
    return head;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    if (data[0] % 2 == 0) {
        ProgramTextReader reader;
        const RowList program =
            read_text(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), reader);
        check(static_cast<bool>(program) == (reader.error_line() == 0), "a refusal without reason");
        if (!program) return 0;
        const std::string printed = text_of(program.get());
        ProgramTextReader again;
        const RowList back = read_text(printed, again);
        check(static_cast<bool>(back), "printed rows were refused");
        expect_same_program(program.get(), back.get());
        check(text_of(back.get()) == printed, "printing is not a fixed point");
        return 0;
    }
    const RowList program = rows_from_records(data + 1, size - 1);
    if (!program) return 0;
    ProgramTextReader reader;
    const RowList back = read_text(text_of(program.get()), reader);
    check(static_cast<bool>(back), "printed rows were refused");
    expect_same_program(program.get(), back.get());
    return 0;
}
