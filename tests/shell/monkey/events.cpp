#include "tests/shell/monkey/events.h"

#include <algorithm>
#include <iterator>

namespace monkey {
namespace sc = platform::scripted;
namespace {

// Operand texts as a user types them: valid names of every kind, names just
// past their ranges, parameters, words that are no operand, corrections with
// Backspace and Esc, a line longer than the field.
const std::string kOperands[] = {
    "x0",   "x1",    "x7",    "x10",   "x377",  "x400",   "y0",
    "y3",   "y17",   "m0",    "m99",   "m8255", "m8256",  "s0",
    "s999", "s1000", "t0 10", "t5 k3", "c0 5",  "c255 1", "x1 2 3",
    "q3",   "x",     "12",    "x1\b2", "y\x1b", "  ",     "x01234567890123456789012",
};
const std::string kBoxWords[] = {"end", "pls y0", "plf m2", "set s1", "ret s1", "rst m1", "x1"};
// Few enough that Open often finds what Save wrote.
const std::string kFileNames[] = {"a", "b1", "1 2"};
// Special keys come as two bytes; bytes from 0x80 up are no key a field takes.
const std::string kStrayKeys[] = {
    "\r",    "\x1b",  "\b",   " ",   std::string("\0H", 2), std::string("\0P", 2),
    "\xe0K", "\xe0M", "\x80", "\xff"};
constexpr int kFieldChars = 19;
// Run mode's keys, and the keys that move its view or are refused there.
const std::string kF5("\0\x3f", 2), kF6("\0\x40", 2), kF7("\0\x41", 2);
const std::string kRunModeKeys[] = {std::string("\0I", 2),
                                    std::string("\0Q", 2),
                                    std::string("\0H", 2),
                                    std::string("\0P", 2),
                                    "a",
                                    "\x18",
                                    std::string("\0\x42", 2),
                                    "\r"};
// A rung typed by keys: contacts, then a coil, words the parameter dialog takes.
const std::string kRungContacts[] = {"x0", "x1", "x2", "y0", "m1", "t0", "c0", "s2"};
const std::string kRungCoils[] = {"y0", "y1", "m1", "s2", "t0 k3", "c0 k2"};
const char kContactKeys[] = {'a', 'b', 'p', 'f'};

// ---------------------------------------------------------------- places
constexpr Rect kScreen{0, 0, 639, 479};
constexpr Rect kTitleBar{8, 8, 632, 21};
constexpr Rect kCloseButton{620, 9, 630, 19};
constexpr Rect kMenuLabels{11, 28, 239, 36};
constexpr Rect kPalette{8, 46, 631, 67};
constexpr Rect kWorkArea{11, 101, 628, 449};
// Insert, cut, copy, paste, delete, then previous page, next page, up, down.
constexpr Rect kToolButtons[] = {
    {11, 74, 39, 82},   {46, 74, 74, 82},   {81, 74, 109, 82},
    {116, 74, 144, 82}, {151, 74, 179, 82}, {461, 74, 489, 82},
    {511, 74, 539, 82}, {571, 74, 599, 82}, {606, 74, 634, 82},
};
constexpr int kEditingButtons = 5;

// The menu bar: label i at x 10 + 40 i; its pull-down holds these many
// items, 20 pixels high from y 45 and 70 wide.
constexpr int kMenuItems[] = {5, 5, 3, 3, 3, 1};
constexpr int kFileMenu = 0, kOpen = 1, kSave = 2, kSaveAs = 3, kExit = 4;
constexpr int kFindMenu = 3, kFindElement = 2;
constexpr Rect menu_label(int menu) {
    return {11 + 40 * menu, 28, 39 + 40 * menu, 36};
}
constexpr Rect menu_item(int menu, int item) {
    return {11 + 40 * menu, 46 + 20 * item, 79 + 40 * menu, 64 + 20 * item};
}

constexpr Rect cell(int column, int row) {
    return {21 + 60 * column, 101 + 35 * row, 79 + 60 * column, 134 + 35 * row};
}
// Button index 14 stands for the empty end of the palette.
constexpr int kLinkButton = 12, kUnlinkButton = 13, kPaletteEnd = 14;
constexpr Rect palette_button(int index) {
    return {std::max(8, 35 * index - 1), 48, index == kPaletteEnd ? 631 : 35 * index + 33, 63};
}

// The modal windows open at (200, 150): the element dialogs 165 high; the
// file name and find dialogs and the message box 100 high. OK is centred
// 125 pixels right of the left edge, Cancel 187, both from 40 to 20 pixels
// above the bottom; the text field is the same in all.
constexpr int kElementDialogBottom = 150 + 165;
constexpr int kLineDialogBottom = 150 + 100;
constexpr Rect kField{271, 179, 429, 193};
constexpr Rect push_button(int centre, int frame_bottom) {
    return {centre - 24, frame_bottom - 39, centre + 24, frame_bottom - 21};
}
constexpr Rect ok_button(int frame_bottom) {
    return push_button(325, frame_bottom);
}
constexpr Rect cancel_button(int frame_bottom) {
    return push_button(387, frame_bottom);
}

struct Target {
    Rect place;
    int weight;
};
// Where a lone click goes, and how often.
constexpr Target kLoneClickTargets[] = {
    {kTitleBar, 3},
    {kCloseButton, 1},
    {kMenuLabels, 10},
    {kPalette, 15},
    {kToolButtons[0], 2},
    {kToolButtons[1], 2},
    {kToolButtons[2], 2},
    {kToolButtons[3], 2},
    {kToolButtons[4], 2},
    {kToolButtons[5], 2},
    {kToolButtons[6], 2},
    {kToolButtons[7], 2},
    {kToolButtons[8], 2},
    {kWorkArea, 20},
    {{11, 101, 19, 449}, 1},    // left of the grid
    {{620, 101, 628, 449}, 2},  // right of the grid
    {kField, 4},
    {ok_button(kElementDialogBottom), 3},
    {cancel_button(kElementDialogBottom), 2},
    {ok_button(kLineDialogBottom), 6},
    {cancel_button(kLineDialogBottom), 2},
    {{8, 23, 631, 26}, 1},  // the gaps between the areas
    {{8, 44, 631, 44}, 1},
    {{8, 69, 631, 72}, 1},
    {{8, 94, 631, 99}, 1},
    {{0, 451, 639, 479}, 2},  // the status bar and below
    {kScreen, 5},
};

}  // namespace

sc::Step EventSource::next() {
    while (pending_.empty()) plan();
    sc::Step step = std::move(pending_.front());
    pending_.pop_front();
    return step;
}

void EventSource::restart() {
    pending_.clear();
}

void EventSource::plan() {
    const int roll = below(100);
    if (roll < 24)
        click_somewhere();
    else if (roll < 38)
        any_menu_command();
    else if (roll < 52)
        name_a_file_or_search();
    else if (roll < 66)
        place_element();
    else if (roll < 72)
        dialog_line(chance(0.5) ? kElementDialogBottom : kLineDialogBottom,
                    word(static_cast<Words>(below(3))));
    else if (roll < 80)
        type(kStrayKeys[below(std::size(kStrayKeys))]);
    else if (roll < 86)
        stray_moves();
    else if (roll < 89)
        drag();
    else if (roll < 90)
        close_message_box();
    else
        run_mode_session();
}

int EventSource::below(int n) {
    return static_cast<int>(random_() % static_cast<std::uint64_t>(n));
}

bool EventSource::chance(double p) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < p;
}

const std::string& EventSource::word(Words words) {
    switch (words) {
        case Words::operands:
            return kOperands[below(std::size(kOperands))];
        case Words::box_words:
            return kBoxWords[below(std::size(kBoxWords))];
        case Words::file_names:
            break;
    }
    return kFileNames[below(std::size(kFileNames))];
}

// Mostly inside the target; one aim in ten may land up to two pixels off its
// edges, where the strict inside tests decide.
Point EventSource::somewhere_in(Rect r) {
    if (chance(0.1)) r = {r.left - 2, r.top - 2, r.right + 2, r.bottom + 2};
    return {r.left + below(r.right - r.left + 1), r.top + below(r.bottom - r.top + 1)};
}

// 0 left, 1 right, 2 both at once.
int EventSource::button_for_click() {
    const int roll = below(100);
    return roll < 88 ? 0 : roll < 97 ? 1 : 2;
}

void EventSource::press(int button) {
    if (button == 2) {
        press(0);
        press(1);
        return;
    }
    pending_.push_back(sc::press_button(button));
}

void EventSource::release(int button) {
    if (button == 2) {
        release(0);
        release(1);
        return;
    }
    pending_.push_back(sc::release_button(button));
}

void EventSource::click_somewhere() {
    int total = 0;
    for (const Target& t : kLoneClickTargets) total += t.weight;
    int roll = below(total);
    for (const Target& t : kLoneClickTargets) {
        if (roll < t.weight) {
            aim_and_click(t.place, button_for_click());
            return;
        }
        roll -= t.weight;
    }
}

// The program's loops advance only while the pointer moves, one area or
// button test a move: small moves around p until its handler runs.
void EventSource::wiggle_at(Point p) {
    static constexpr Point kNudges[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    pending_.push_back(sc::move(p.x, p.y));
    for (int i = 1 + below(10); i > 0; --i) {
        const Point d = kNudges[below(4)];
        pending_.push_back(sc::move(p.x + d.x, p.y + d.y));
        pending_.push_back(sc::move(p.x, p.y));
    }
}

void EventSource::aim_and_click(Rect target, int button) {
    const Point p = somewhere_in(target);
    wiggle_at(p);
    press(button);
    if (chance(0.15)) {  // a shaky hand
        pending_.push_back(sc::move(p.x + 1, p.y));
        pending_.push_back(sc::move(p.x, p.y));
    }
    release(button);
}

// Half the time one burst, as a fast typist gives it, otherwise byte by byte.
void EventSource::type(const std::string& bytes) {
    if (chance(0.5)) {
        pending_.push_back(sc::keys(bytes));
        return;
    }
    for (const char byte : bytes) pending_.push_back(sc::keys(std::string(1, byte)));
}

// A key in one burst, as the keyboard gives a special key's two bytes.
void EventSource::key(const std::string& bytes) {
    pending_.push_back(sc::keys(bytes));
}

void EventSource::stray_moves() {
    for (int i = 1 + below(8); i > 0; --i)
        pending_.push_back(sc::move(below(kScreen.right + 1), below(kScreen.bottom + 1)));
}

// Pressed in one place, moved about, released somewhere else.
void EventSource::drag() {
    const int button = below(2);
    wiggle_at(somewhere_in(kScreen));
    press(button);
    stray_moves();
    release(button);
}

void EventSource::menu_command(int menu, int item) {
    aim_and_click(menu_label(menu), 0);
    aim_and_click(menu_item(menu, item), button_for_click());
    if (chance(0.5)) wiggle_at(somewhere_in(kWorkArea));  // away, which closes the pull-down
}

// Any item; the exit only now and then, as it ends the program.
void EventSource::any_menu_command() {
    const int menu = below(std::size(kMenuItems));
    int item = below(kMenuItems[menu]);
    if (menu == kFileMenu && item == kExit && !chance(0.2)) item = below(kExit);
    menu_command(menu, item);
}

// Save or Save As a name, then Open it, or either alone, or Find; with the
// message that may follow each.
void EventSource::name_a_file_or_search() {
    const int roll = below(10);
    if (roll < 2) {
        menu_command(kFindMenu, kFindElement);
        dialog_line(kLineDialogBottom, word(Words::operands));
        return;
    }
    const std::string& name = word(Words::file_names);
    if (roll < 7) {
        menu_command(kFileMenu, chance(0.5) ? kSave : kSaveAs);
        dialog_line(kLineDialogBottom, name);
        close_message_box();
    }
    if (roll >= 5) {
        menu_command(kFileMenu, kOpen);
        dialog_line(kLineDialogBottom, name);
        if (chance(0.5)) close_message_box();
    }
}

// Into the field of the window at (200, 150), the line (half the time after
// clearing what the field may hold), mostly Enter, then OK or Cancel.
void EventSource::dialog_line(int frame_bottom, const std::string& line) {
    aim_and_click(kField, 0);
    const std::string cleared = chance(0.5) ? std::string(kFieldChars, '\b') : "";
    type(cleared + (chance(0.92) ? line + "\r" : line));
    aim_and_click(chance(0.8) ? ok_button(frame_bottom) : cancel_button(frame_bottom), 0);
}

// A cell, one or two palette buttons, then now and then an editing button on
// the same cell. Wires, inverters and links are taken only on the first rows
// of a program, so the top rows come up more often, and a link is often
// taken off again at once.
void EventSource::place_element() {
    aim_and_click(cell(below(10), chance(0.4) ? below(2) : below(10)), 0);
    const int first = below(kPaletteEnd + 1);
    use_palette_button(first);
    if (first == kLinkButton && chance(0.6))
        use_palette_button(kUnlinkButton);
    else if (chance(0.35))
        use_palette_button(below(kPaletteEnd + 1));
    if (chance(0.3)) {
        aim_and_click(kToolButtons[below(kEditingButtons)], 0);
        if (chance(0.3)) close_message_box();
    }
}

// The button, and for a contact, coil or box its dialog; now and then the
// message box a refusal shows is closed.
void EventSource::use_palette_button(int index) {
    aim_and_click(palette_button(index), 0);
    if (index <= 9)
        dialog_line(kElementDialogBottom, word(index == 9 ? Words::box_words : Words::operands));
    if (chance(0.3)) close_message_box();
}

void EventSource::close_message_box() {
    aim_and_click(ok_button(kLineDialogBottom), 0);
}

// The clock moved on, then a move where nothing reacts to it (the status
// bar), so that the scans due have run before the next event.
void EventSource::wait_ms(int ms) {
    pending_.push_back(sc::call([ms] { sc::advance_clock(ms); }));
    pending_.push_back(sc::move(100 + below(400), 465));
}

// One row: a contact or three, then a coil, all by keys, from column 0.
void EventSource::type_rung() {
    aim_and_click(cell(0, below(4)), 0);
    for (int i = 1 + below(3); i > 0; --i) {
        type(std::string(1, kContactKeys[below(std::size(kContactKeys))]));
        type(kRungContacts[below(std::size(kRungContacts))] + "\r");
    }
    type("o");
    type(kRungCoils[below(std::size(kRungCoils))] + "\r");
}

// Often on a new program with a rung or two typed first: F5, clicks on
// cells (contacts and coils among them), waits, pauses and steps, the
// paging keys and refused ones, the toolbar's paging, 视图's third item, and
// mostly F5 back to editing.
void EventSource::run_mode_session() {
    // Whatever window is open closes on Escape; a pull-down once the pointer leaves it.
    key("\x1b");
    key("\x1b");
    pending_.push_back(sc::move(600 + below(20), 25));
    if (chance(0.6)) {
        type("\x0e");  // Ctrl+N: 新建
        for (int i = 1 + below(3); i > 0; --i) type_rung();
    }
    key(kF5);
    for (int i = 1 + below(24); i > 0; --i) {
        const int roll = below(100);
        if (roll < 40)  // mostly where the typed rungs have their contacts and coils
            aim_and_click(cell(chance(0.7)   ? below(3)
                               : chance(0.7) ? 9
                                             : below(10),
                               below(4)),
                          button_for_click());
        else if (roll < 65)
            wait_ms(10 * (1 + below(60)));
        else if (roll < 77)
            key(kF6);
        else if (roll < 84)
            key(kF7);
        else if (roll < 92)
            key(kRunModeKeys[below(std::size(kRunModeKeys))]);
        else if (roll < 96)
            aim_and_click(kToolButtons[kEditingButtons + below(4)], 0);
        else
            menu_command(4, 2);  // 视图: 运行 or 停止
    }
    if (chance(0.9)) key(kF5);
}

}  // namespace monkey
