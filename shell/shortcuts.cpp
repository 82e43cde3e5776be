// KEYS: the shortcut table and the reads of the editing loops that use it.
// Each shortcut calls what its mouse path calls and then repaints as that
// path does: the toolbar and the menus repaint the work area and every cell;
// a cursor move is a click on the cell it reaches.
#include "shell/shortcuts.h"

#include <utility>

#include "console/line_input.h"
#include "console/mouse_cursor.h"
#include "shell/edit_toolbar.h"
#include "shell/element_palette.h"
#include "shell/menu_commands.h"
#include "shell/cell_drawing.h"
#include "shell/work_area.h"
#include "shell/screen_frame.h"
#include "shell/run_mode.h"

namespace {

using Action = void (*)(Grid, PRO_STATUES*);

constexpr int kLastColumn = kGridColumns - 1;
constexpr int kLastRow = kGridRows - 1;
constexpr int kLastContactColumn = kLastColumn - 1;  // column 9 is the output column

// PC scan codes of the special keys the table knows.
enum ScanCode : int {
    kF5 = kKeyF5,
    kF7 = kKeyF7,
    kF8 = 66,
    kHome = 71,
    kUp = 72,
    kPageUp = 73,
    kLeft = 75,
    kRight = 77,
    kEnd = 79,
    kDown = 80,
    kPageDown = 81,
    kInsert = 82,
    kDelete = 83,
    kCtrlEnd = 117,
    kCtrlHome = 119,
};

constexpr int scan(ScanCode code) {
    return kScanKey + code;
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
void repaint_work_area(Grid worket, PRO_STATUES* pro_sts) {
    MouseHide();
    WorkPlace();
    reflash(worket, pro_sts);
    MouseShow();
}

void command_then_repaint(Action command, Grid worket, PRO_STATUES* pro_sts) {
    command(worket, pro_sts);
    repaint_work_area(worket, pro_sts);
}

// A toolbar button or a menu item.
template <Action command>
void command_path(Grid worket, PRO_STATUES* pro_sts) {
    command_then_repaint(command, worket, pro_sts);
}

// On the edge row the view moves as 向上 / 向下 do; the cursor stays on that
// row, highlighted.
void step_or_scroll(int column, int row, Action scroll, Grid worket, PRO_STATUES* pro_sts) {
    if (row < 0 || row > kLastRow) {
        command_then_repaint(scroll, worket, pro_sts);
        row = row < 0 ? 0 : kLastRow;
    }
    SelectCell(column, row, worket, pro_sts);
}

void cursor_up(Grid worket, PRO_STATUES* pro_sts) {
    step_or_scroll(pro_sts->cur_x, pro_sts->cur_y - 1, Ed_Up, worket, pro_sts);
}
void cursor_down(Grid worket, PRO_STATUES* pro_sts) {
    step_or_scroll(pro_sts->cur_x, pro_sts->cur_y + 1, Ed_Dn, worket, pro_sts);
}
void cursor_left(Grid worket, PRO_STATUES* pro_sts) {
    SelectCell(pro_sts->cur_x > 0 ? pro_sts->cur_x - 1 : 0, pro_sts->cur_y, worket, pro_sts);
}
void cursor_right(Grid worket, PRO_STATUES* pro_sts) {
    SelectCell(pro_sts->cur_x < kLastColumn ? pro_sts->cur_x + 1 : kLastColumn, pro_sts->cur_y,
               worket, pro_sts);
}
void row_start(Grid worket, PRO_STATUES* pro_sts) {
    SelectCell(0, pro_sts->cur_y, worket, pro_sts);
}
void row_end(Grid worket, PRO_STATUES* pro_sts) {
    SelectCell(kLastColumn, pro_sts->cur_y, worket, pro_sts);
}

// A palette button on the selected cell. Once the element is placed the
// cursor moves on: to the next column after a contact, wire or inverter (it
// stops at column 8, the last before the output column), to column 0 of the
// next row after a coil or box.
template <int button>
void palette(Grid worket, PRO_STATUES* pro_sts) {
    const int column = pro_sts->cur_x;
    const int row = pro_sts->cur_y;
    if (!ElementButton(button, worket, pro_sts)) return;
    if (button == kLinkButton || button == kUnlinkButton) return;
    const ElementId placed = palette_element(button);
    if (placed == ID_COIL || placed == ID_BOX)
        step_or_scroll(0, row + 1, Ed_Dn, worket, pro_sts);
    else
        SelectCell(column < kLastContactColumn ? column + 1 : column, row, worket, pro_sts);
}

template <ElementId element>
void place(Grid worket, PRO_STATUES* pro_sts) {
    palette<palette_button(element)>(worket, pro_sts);
}

constexpr Shortcut kShortcuts[] = {
    // The cursor cell.
    {scan(kUp), cursor_up},
    {scan(kDown), cursor_down},
    {scan(kLeft), cursor_left},
    {scan(kRight), cursor_right},
    {scan(kHome), row_start},
    {scan(kEnd), row_end},
    {scan(kPageUp), command_path<Ed_UpPe>},    // 上一页
    {scan(kPageDown), command_path<Ed_DnPe>},  // 下一页
    {scan(kCtrlHome), command_path<FindTp>},   // 到顶
    {scan(kCtrlEnd), command_path<FindBm>},    // 到底
    // The palette.
    {'a', place<ID_CONTACT_NO>},
    {'A', place<ID_CONTACT_NO_PAR>},
    {'b', place<ID_CONTACT_NC>},
    {'B', place<ID_CONTACT_NC_PAR>},
    {'p', place<ID_CONTACT_RISE>},
    {'P', place<ID_CONTACT_RISE_PAR>},
    {'f', place<ID_CONTACT_FALL>},
    {'F', place<ID_CONTACT_FALL_PAR>},
    {'o', place<ID_COIL>},
    {'i', place<ID_BOX>},
    {'w', place<ID_WIRE>},
    {'n', place<ID_INVERTER>},
    {'l', palette<kLinkButton>},
    {'L', palette<kUnlinkButton>},
    // The commands.
    {scan(kInsert), command_path<Ed_Edit>},     // 插入
    {scan(kDelete), command_path<Ed_Del>},      // 删除
    {ctrl('x'), command_path<Ed_Cut>},          // 剪切
    {ctrl('c'), command_path<Ed_Copy>},         // 复制
    {ctrl('v'), command_path<Ed_Paste>},        // 粘贴
    {ctrl('z'), command_path<ToolUndo>},        // 还原
    {ctrl('n'), command_path<FileNew>},         // 新建
    {ctrl('o'), command_path<FileOpen>},        // 打开
    {ctrl('s'), command_path<FileSave>},        // 保存
    {ctrl_shift('s'), command_path<FileSaas>},  // 另存为
    {ctrl('f'), command_path<FindFind>},        // 元件查找
    {scan(kF7), command_path<ViewTixin>},       // 梯形图
    {scan(kF8), command_path<ViewZiling>},      // 指令表
    {scan(kF5), RunMode},                       // run mode puts the screen back as it was
};

// One read: a key goes to `on_key`, a click is tested against the rectangle
// at the position read once, which goes to (x, y) when given.
template <typename OnKey>
int click_in(int xl, int xr, int yt, int yb, OnKey on_key, std::int16_t* x = nullptr,
             std::int16_t* y = nullptr) {
    const int event = MouseOrKeyStatus();
    if (event == kKeyWaiting) {
        on_key(GetKey());
        return 0;
    }
    if (event != 1) return 0;
    std::int16_t px = 0, py = 0;
    MouseGetxy(&px, &py);
    if (x != nullptr) *x = px;
    if (y != nullptr) *y = py;
    if (xl < px && px < xr && yt < py && py < yb) return 1;
    MouseKeepClick();
    return 0;
}

}  // namespace

std::span<const Shortcut> Shortcuts() {
    return kShortcuts;
}

const Shortcut* FindShortcut(int key) {
    for (const Shortcut& shortcut : kShortcuts)
        if (shortcut.key == key) return &shortcut;
    return nullptr;
}

void RunKey(int key, Grid worket, PRO_STATUES* pro_sts) {
    const Shortcut* shortcut = FindShortcut(key);
    if (shortcut == nullptr) return;
    const RunningShortcut running;
    shortcut->run(worket, pro_sts);
}

bool OpenedByKey() {
    return shortcut_running;
}

void KeyNotTaken(int key) {
    if (key == scan(kF5)) kept_key = key;
}

int EditorClickIn(int xl, int xr, int yt, int yb, Grid worket, PRO_STATUES* pro_sts,
                  std::int16_t* x, std::int16_t* y) {
    if (kept_key >= 0) {
        RunKey(std::exchange(kept_key, -1), worket, pro_sts);
        return 0;
    }
    return click_in(
        xl, xr, yt, yb, [&](int key) { RunKey(key, worket, pro_sts); }, x, y);
}

int ClickInDroppingKeys(int xl, int xr, int yt, int yb, std::int16_t* x, std::int16_t* y) {
    return click_in(
        xl, xr, yt, yb, [](int) {}, x, y);
}

void EditorWait(Grid worket, PRO_STATUES* pro_sts) {
    if (kept_key >= 0)
        RunKey(std::exchange(kept_key, -1), worket, pro_sts);
    else if (MouseOrKeyStatus() == kKeyWaiting)
        RunKey(GetKey(), worket, pro_sts);
}
