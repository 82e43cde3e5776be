// WINCHILD: the message box, the element parameter dialogs, and the frame and
// push button that every modal window draws.
#include "shell/dialogs.h"

#include <cstring>
#include <memory>
#include <new>
#include <span>

#include "console/chinese_text.h"
#include "console/line_input.h"
#include "console/mouse_cursor.h"
#include "il/operand_text.h"
#include "model/expect.h"
#include "model/text_field.h"
#include "platform/graphics.h"
#include "shell/element_palette.h"
#include "shell/shortcuts.h"
#include "shell/cell_drawing.h"
#include "shell/status_bar.h"
#include "shell/texts.h"

namespace {

constexpr int kLineChars = 19;     // the typed line
constexpr int kCellTextChars = 9;  // what a cell's name or parameter holds
constexpr int kOutputColumn = kGridColumns - 1;

constexpr const char* kOperandHints[] = {"X000...377", "Y000...377", "M0...8255",
                                         "S0...999",   "T0...255",   "C0...255"};
constexpr const char* kBoxHints[] = {"END", "PLS", "PLF", "SET", "RET"};

// What a dialog accepts on OK: both parts must fit a cell; the parameter
// dialog also wants an operand name it knows.
bool acceptable(const char* name, const char* canshu, bool check_operand) {
    if (std::strlen(name) > kCellTextChars || std::strlen(canshu) > kCellTextChars) return false;
    return !check_operand || checkin(name) == 1;
}

// The parameter dialog and the instruction-box dialog: the same window with
// different hints, and only the first checks the operand name. True when OK
// stored the element.
bool element_dialog(int id, int lt, int tp, Grid worket, PRO_STATUES* pro_sts,
                    std::span<const char* const> hints, bool check_operand) {
    const int rt = lt + 250;
    const int bm = tp + 165;
    const int ok_x = lt + (rt - lt) / 2;
    const int cancel_x = lt + 3 * (rt - lt) / 4;
    const int field[4] = {lt + 70, rt - 20, tp + 28, tp + 44};
    char line[kLineChars + 1] = "";
    char name[kLineChars + 1] = "";
    char canshu[kLineChars + 1] = "";

    MouseHide();
    const SavedScreen saved(lt - 4, tp - 4, rt + 4, bm + 4);
    field_window(lt, tp, rt, bm, text::kElementParameterInput.gb2312, text::kElementName.gb2312);
    setcolor(WHITE);
    for (std::size_t i = 0; i < hints.size(); ++i)
        outtextxy(lt + 75, tp + 50 + 10 * static_cast<int>(i), hints[i]);
    push_button(ok_x, bm, text::kOk.gb2312);
    push_button(cancel_x, bm, text::kCancel.gb2312);
    MouseShow();

    const auto read_line = [&] {
        GetData(static_cast<std::int16_t>(field[0]), static_cast<std::int16_t>(field[2]), line,
                kLineChars);
    };
    // Each OK judges the line as it is now, nothing left from a refused one.
    const auto ok = [&] {
        name[0] = canshu[0] = '\0';
        fenli(line, name, canshu);
        if (acceptable(name, canshu, check_operand)) {
            fillstr(id, name, canshu, worket, pro_sts);
            return true;
        }
        SB_clear();
        SB_show(text::kBadElementName.gb2312);
        return false;
    };

    bool stored = false;
    if (OpenedByKey()) {
        // Line after line until one is taken; Esc (an empty line) cancels.
        for (read_line(); line[0] != '\0'; read_line())
            if ((stored = ok())) break;
    } else {
        // One read a pass, tested against every control.
        for (;;) {
            const DialogInput input = dialog_input(ok_x, cancel_x, bm, field, line);
            if (input == DialogInput::cancel) break;
            if (input == DialogInput::ok && (stored = ok())) break;
            if (input == DialogInput::field) read_line();
        }
    }

    saved.put_back_and_redraw(worket, pro_sts);
    return stored;
}

}  // namespace

DialogInput dialog_input(int ok_x, int cancel_x, int bm, const int (&field)[4], const char* line) {
    const int event = MouseOrKeyStatus();
    if (event == kKeyWaiting) {
        const int key = GetKey();
        if (key == kKeyEscape) return DialogInput::cancel;
        if (key == kKeyEnter && line[0] != '\0') return DialogInput::ok;
        KeyNotTaken(key);
        return DialogInput::nothing;
    }
    if (event != 1) return DialogInput::nothing;
    if (on_push_button(ok_x, bm)) return DialogInput::ok;
    if (on_push_button(cancel_x, bm)) return DialogInput::cancel;
    if (mouseon(field[0], field[1], field[2], field[3])) return DialogInput::field;
    return DialogInput::nothing;
}

SavedScreen::SavedScreen(int left, int top, int right, int bottom) : left_(left), top_(top) {
    const unsigned size = imagesize(left, top, right, bottom);
    if (size != 0) pixels_.reset(new (std::nothrow) unsigned char[size]);
    if (pixels_) getimage(left, top, right, bottom, pixels_.get());
}

void SavedScreen::put_back() const {
    if (pixels_) putimage(left_, top_, pixels_.get(), COPY_PUT);
}

void SavedScreen::put_back_and_redraw(Grid worket, PRO_STATUES* pro_sts) const {
    MouseHide();
    put_back();
    tetolk(pro_sts->head.get(), worket, pro_sts->tabley);
    reflash(worket, pro_sts);
    MouseShow();
}

void field_window(int lt, int tp, int rt, int bm, const char* caption, const char* label) {
    dialog_frame(lt, tp, rt, bm);
    outhzxy(static_cast<std::int16_t>(lt + 4), static_cast<std::int16_t>(tp + 4), caption, 0,
            YELLOW);
    outhzxy(static_cast<std::int16_t>(lt + 25), static_cast<std::int16_t>(tp + 30), label, 0,
            BLACK);
    setfillstyle(SOLID_FILL, WHITE);
    bar(lt + 70, tp + 28, rt - 20, tp + 44);
}

bool on_push_button(int cx, int bm) {
    return mouseon(cx - 25, cx + 25, bm - 40, bm - 20) == 1;
}

void dialog_frame(int lt, int tp, int rt, int bm) {
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    setcolor(DARKGRAY);
    bar3d(lt, tp, rt, bm, 3, 1);
    setfillstyle(SOLID_FILL, BLUE);
    bar(lt + 1, tp, rt - 1, tp + 15);
}

void push_button(int cx, int bm, const char* label) {
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(DARKGRAY);
    rectangle(cx - 25, bm - 40, cx + 25, bm - 20);
    setlinestyle(DOTTED_LINE, 0, NORM_WIDTH);
    rectangle(cx - 23, bm - 38, cx + 23, bm - 22);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    outhzxy(static_cast<std::int16_t>(cx - 12), static_cast<std::int16_t>(bm - 35), label, 0,
            BLACK);
}

void Msgbox(std::int16_t lt, std::int16_t tp, const char* caption, const char* msg,
            std::int16_t msgc, std::int16_t lang) {
    const int rt = lt + 250;
    const int bm = tp + 100;
    const int centre = lt + (rt - lt) / 2;

    MouseHide();
    const SavedScreen saved(lt - 4, tp - 4, rt + 4, bm + 4);
    dialog_frame(lt, tp, rt, bm);
    setcolor(YELLOW);
    outtextxy(lt + 4, tp + 4, caption);
    push_button(centre, bm, text::kOk.gb2312);
    if (lang == 1) {
        setcolor(DARKGRAY);
        outtextxy(centre - 8 * msgc, tp + 30, msg);
    } else {
        outhzxy(static_cast<std::int16_t>(centre - 8 * msgc), static_cast<std::int16_t>(tp + 30),
                msg, 0, WHITE);
    }
    MouseShow();

    for (;;) {
        const int event = MouseOrKeyStatus();
        if (event == 1 && on_push_button(centre, bm)) break;
        if (event == kKeyWaiting) {
            const int key = GetKey();
            if (key == kKeyEnter || key == kKeyEscape) break;
            KeyNotTaken(key);
        }
    }

    MouseHide();
    saved.put_back();
    MouseShow();
}

bool Et_Cs_In(int id, std::int16_t lt, std::int16_t tp, Grid worket, PRO_STATUES* pro_sts) {
    return element_dialog(id, lt, tp, worket, pro_sts, kOperandHints, true);
}

bool Et_Cs_In2(int id, std::int16_t lt, std::int16_t tp, Grid worket, PRO_STATUES* pro_sts) {
    return element_dialog(id, lt, tp, worket, pro_sts, kBoxHints, false);
}

void fillstr(int id, const char* name, const char* canshu, Grid worket, PRO_STATUES* pro_sts) {
    const int row = pro_sts->cur_y;
    const ElementId element = palette_element(id);
    // The dialogs place contacts, coils and boxes, in the selected cell.
    LADDER_EXPECT(element >= ID_CONTACT_NO && element <= ID_BOX);
    LADDER_EXPECT(pro_sts->cur_x >= 0 && pro_sts->cur_x < kGridColumns && row >= 0 &&
                  row < kGridRows);
    if (element == ID_COIL || element == ID_BOX) {
        // A run of wires from the first empty cell of the row up to the output column.
        int x = 0;
        while (x < kOutputColumn && element_id(worket[x][row].id) != ID_EMPTY) ++x;
        for (; x < kOutputColumn; ++x) worket[x][row].id = ID_WIRE;
        WORKET& output = worket[kOutputColumn][row];
        output.id = element;
        set_field_text(output.name, name);
        set_field_text(output.canshu, canshu);
        return;
    }
    // A contact keeps a vertical link the cell already carries.
    WORKET& cell = worket[pro_sts->cur_x][row];
    set_field_text(cell.name, name);
    set_field_text(cell.canshu, canshu);
    cell.id = static_cast<std::int16_t>(has_link(cell.id) ? with_link(element) : element);
}
