// The shortcut table and the reads of the editing loops that use it.
// Each shortcut calls what its mouse path calls and then repaints as that
// path does: the toolbar and the menus repaint the work area and every cell;
// a cursor move is a click on the cell it reaches.
#include "shell/shortcuts.h"

#include <utility>

#include "console/line_input.h"
#include "console/mouse_cursor.h"
#include "platform/scan_codes.h"
#include "shell/cell_drawing.h"
#include "shell/edit_toolbar.h"
#include "shell/element_palette.h"
#include "shell/menu_commands.h"
#include "shell/run_mode.h"
#include "shell/screen_frame.h"
#include "shell/unsaved_changes.h"
#include "shell/work_area.h"

namespace shell {

namespace {

using Action = void (*)(model::Grid, EditorState*);

constexpr int kLastColumn = model::kGridColumns - 1;
constexpr int kLastRow = model::kGridRows - 1;
constexpr int kLastContactColumn = model::kOutputColumn - 1;

namespace sc = platform::scan_code;

constexpr int scan(int code) {
    return console::kScanKey + code;
}
constexpr int ctrl(char letter) {
    return letter - 'a' + 1;
}
// Ctrl+Shift+letter: the control byte with bit 7 set (platform/pc_keys.h).
constexpr int ctrl_shift(char letter) {
    return 0x80 | ctrl(letter);
}

bool shortcut_running = false;
int kept_key = -1;  // an F5 a window did not take, for the editing screen

struct RunningShortcut {
    RunningShortcut() : outer(shortcut_running) { shortcut_running = true; }
    ~RunningShortcut() { shortcut_running = outer; }
    RunningShortcut(const RunningShortcut&) = delete;
    RunningShortcut& operator=(const RunningShortcut&) = delete;
    const bool outer;
};

// What the toolbar and the menus do after their command: the work area and
// every cell drawn afresh, here with the cursor off, since the pointer may
// rest over the work area.
void repaint_work_area(model::Grid grid, EditorState* editor_state) {
    console::hide_cursor();
    draw_work_area();
    draw_grid(grid, editor_state);
    draw_kept_selection(grid, editor_state);
    console::show_cursor();
}

void command_then_repaint(Action command, model::Grid grid, EditorState* editor_state) {
    command(grid, editor_state);
    repaint_work_area(grid, editor_state);
}

// A toolbar button or a menu item.
template <Action command>
void command_path(model::Grid grid, EditorState* editor_state) {
    command_then_repaint(command, grid, editor_state);
}

// On the edge row the view moves as 向上 / 向下 do; the cursor stays on that
// row, highlighted.
void step_or_scroll(int column, int row, Action scroll, model::Grid grid,
                    EditorState* editor_state) {
    if (row < 0 || row > kLastRow) {
        command_then_repaint(scroll, grid, editor_state);
        row = row < 0 ? 0 : kLastRow;
    }
    select_cell(column, row, grid, editor_state);
}

void cursor_up(model::Grid grid, EditorState* editor_state) {
    step_or_scroll(editor_state->cur_x, editor_state->cur_y - 1, scroll_up, grid, editor_state);
}
void cursor_down(model::Grid grid, EditorState* editor_state) {
    step_or_scroll(editor_state->cur_x, editor_state->cur_y + 1, scroll_down, grid, editor_state);
}
void cursor_left(model::Grid grid, EditorState* editor_state) {
    select_cell(editor_state->cur_x > 0 ? editor_state->cur_x - 1 : 0, editor_state->cur_y, grid,
                editor_state);
}
void cursor_right(model::Grid grid, EditorState* editor_state) {
    select_cell(editor_state->cur_x < kLastColumn ? editor_state->cur_x + 1 : kLastColumn,
                editor_state->cur_y, grid, editor_state);
}
void row_start(model::Grid grid, EditorState* editor_state) {
    select_cell(0, editor_state->cur_y, grid, editor_state);
}
void row_end(model::Grid grid, EditorState* editor_state) {
    select_cell(kLastColumn, editor_state->cur_y, grid, editor_state);
}

// A palette button on the selected cell. Once the element is placed the
// cursor moves on: to the next column after a contact, wire or inverter (it
// stops at column 8, the last before the output column), to column 0 of the
// next row after a coil or box.
template <int button>
void palette(model::Grid grid, EditorState* editor_state) {
    const int column = editor_state->cur_x;
    const int row = editor_state->cur_y;
    if (!press_palette_button(button, grid, editor_state)) return;
    if (button == kLinkButton || button == kUnlinkButton) return;
    const model::ElementId placed = palette_element(button);
    if (model::is_output(placed))
        step_or_scroll(0, row + 1, scroll_down, grid, editor_state);
    else
        select_cell(column < kLastContactColumn ? column + 1 : column, row, grid, editor_state);
}

void close_window(model::Grid, EditorState*) {
    exit_unless_kept();
}

template <model::ElementId element>
void place(model::Grid grid, EditorState* editor_state) {
    palette<palette_button(element)>(grid, editor_state);
}

constexpr Shortcut kShortcuts[] = {
    // The cursor cell.
    {scan(sc::kUp), cursor_up},
    {scan(sc::kDown), cursor_down},
    {scan(sc::kLeft), cursor_left},
    {scan(sc::kRight), cursor_right},
    {scan(sc::kHome), row_start},
    {scan(sc::kEnd), row_end},
    {scan(sc::kPageUp), command_path<previous_page>},  // 上一页
    {scan(sc::kPageDown), command_path<next_page>},    // 下一页
    {scan(sc::kCtrlHome), command_path<go_to_top>},    // 到顶
    {scan(sc::kCtrlEnd), command_path<go_to_bottom>},  // 到底
    // The palette.
    {'a', place<model::kContactNo>},
    {'A', place<model::kContactNoParallel>},
    {'b', place<model::kContactNc>},
    {'B', place<model::kContactNcParallel>},
    {'p', place<model::kContactRise>},
    {'P', place<model::kContactRiseParallel>},
    {'f', place<model::kContactFall>},
    {'F', place<model::kContactFallParallel>},
    {'o', place<model::kOutputCoil>},
    {'i', place<model::kInstructionBox>},
    {'w', place<model::kHorizontalWire>},
    {'n', place<model::kPowerInverter>},
    {'l', palette<kLinkButton>},
    {'L', palette<kUnlinkButton>},
    // The commands.
    {scan(sc::kInsert), command_path<insert_at_cursor>},   // 插入
    {scan(sc::kDelete), command_path<delete_at_cursor>},   // 删除
    {ctrl('x'), command_path<cut_at_cursor>},              // 剪切
    {ctrl('c'), command_path<copy_at_cursor>},             // 复制
    {ctrl('v'), command_path<paste_at_cursor>},            // 粘贴
    {ctrl('z'), command_path<undo_edit>},                  // 还原
    {ctrl('n'), command_path<start_new_program>},          // 新建
    {ctrl('o'), command_path<open_program>},               // 打开
    {ctrl('s'), command_path<save_program>},               // 保存
    {ctrl_shift('s'), command_path<save_program_as>},      // 另存为
    {ctrl('f'), command_path<find_and_select>},            // 元件查找
    {scan(sc::kF7), command_path<show_ladder_check>},      // 梯形图
    {scan(sc::kF8), command_path<show_instruction_list>},  // 指令表
    {scan(sc::kF5), run_mode},         // run mode puts the screen back as it was
    {scan(sc::kAltF4), close_window},  // the desktop's close, while changes are unsaved
};

constexpr Shortcut kViewShortcuts[] = {
    {scan(sc::kUp), scroll_up},         {scan(sc::kDown), scroll_down},
    {scan(sc::kPageUp), previous_page}, {scan(sc::kPageDown), next_page},
    {scan(sc::kCtrlHome), go_to_top},   {scan(sc::kCtrlEnd), go_to_bottom},
};

// One read: a key goes to `on_key`, a click is tested against the rectangle
// at the position read once, which goes to (x, y) when given.
template <typename OnKey>
int click_in(int xl, int xr, int yt, int yb, OnKey on_key, std::int16_t* x = nullptr,
             std::int16_t* y = nullptr) {
    const int event = console::wait_for_mouse_or_key();
    if (event == console::kKeyWaiting) {
        on_key(console::read_key_code());
        return 0;
    }
    if (event != 1) return 0;
    std::int16_t px = 0, py = 0;
    console::read_pointer(&px, &py);
    if (x != nullptr) *x = px;
    if (y != nullptr) *y = py;
    if (xl < px && px < xr && yt < py && py < yb) return 1;
    console::keep_click();
    return 0;
}

}  // namespace

std::span<const Shortcut> shortcuts() {
    return kShortcuts;
}

const Shortcut* find_shortcut(int key) {
    for (const Shortcut& shortcut : kShortcuts)
        if (shortcut.key == key) return &shortcut;
    return nullptr;
}

const Shortcut* find_view_shortcut(int key) {
    for (const Shortcut& shortcut : kViewShortcuts)
        if (shortcut.key == key) return &shortcut;
    return nullptr;
}

void run_key(int key, model::Grid grid, EditorState* editor_state) {
    if (key == kDiscardQuestionKey) {
        answer_discard_question();
        return;
    }
    const Shortcut* shortcut = find_shortcut(key);
    if (shortcut == nullptr) return;
    const RunningShortcut running;
    shortcut->run(grid, editor_state);
}

bool opened_by_key() {
    return shortcut_running;
}

void forget_kept_key() {
    kept_key = -1;
}

void key_not_taken(int key) {
    if (key == scan(sc::kF5) || key == scan(sc::kAltF4) || key == kDiscardQuestionKey)
        kept_key = key;
}

int editor_click_in(int xl, int xr, int yt, int yb, model::Grid grid, EditorState* editor_state,
                    std::int16_t* x, std::int16_t* y) {
    if (kept_key >= 0) {
        run_key(std::exchange(kept_key, -1), grid, editor_state);
        return 0;
    }
    return click_in(
        xl, xr, yt, yb, [&](int key) { run_key(key, grid, editor_state); }, x, y);
}

int click_in_dropping_keys(int xl, int xr, int yt, int yb, std::int16_t* x, std::int16_t* y) {
    return click_in(
        xl, xr, yt, yb, [](int) {}, x, y);
}

void wait_between_areas(model::Grid grid, EditorState* editor_state) {
    if (kept_key >= 0)
        run_key(std::exchange(kept_key, -1), grid, editor_state);
    else if (console::wait_for_mouse_or_key() == console::kKeyWaiting)
        run_key(console::read_key_code(), grid, editor_state);
}

}  // namespace shell
