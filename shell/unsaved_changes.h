// Whether the editor's program still is what its file holds, the window
// title that shows it, and the question asked before unsaved changes go.
#pragma once

#include <string>

#include "console/line_input.h"
#include "model/program.h"
#include "shell/editor_state.h"

namespace shell {

// While one lives, the title, the close request and the functions below
// follow its program, which counts as saved as it is at the start.
class FollowedProgram {
  public:
    FollowedProgram(model::Grid grid, EditorState* editor_state);
    ~FollowedProgram();
    FollowedProgram(const FollowedProgram&) = delete;
    FollowedProgram& operator=(const FollowedProgram&) = delete;
};
// The followed program, as it is now, is what its file holds (after an open
// or a save) or what a program without a file starts as (after a new one).
void mark_program_saved();
// True when the followed program differs from what was last marked saved.
// Rows left empty at the end count for nothing: a save writes them, but they
// change no meaning.
bool has_unsaved_changes();
// The window title for a file name: "NAME — ladder", "*" before it while
// changes are unsaved, "ladder" alone for a program without a file.
std::string window_title(const char* filename, bool unsaved);
// True when the followed program may be let go: nothing is unsaved, or the
// user chose 确定 in the box that asks whether to discard the changes.
bool may_discard_changes();
// Ends the editor unless the user keeps unsaved changes: the close button,
// 退出 and Alt+F4.
void exit_unless_kept();
// The desktop's close request, which comes while the front end waits, where
// no question can wait for an answer: it ends the editor at once when nothing
// is unsaved, and otherwise becomes the key Alt+F4, which asks.
void close_requested();

// A question from outside the editor's loops (the web page asks it before
// Upload and the folder list's Open). It comes as the key kDiscardQuestionKey,
// which no keyboard gives, so it waits wherever keys wait: the editing screen
// and run mode ask it at their next read, a box or dialog keeps it until it
// has closed. There it is asked as 打开 asks it, and the answer goes to
// `answer`: true for 确定, false for 取消. A request made while the box is open
// gets that box's answer. One dropped while a text field or pull-down takes
// the keys is lost; asking again makes a new one.
void ask_whether_to_discard_changes(void (*answer)(bool discard));
inline constexpr int kDiscardQuestionKey = console::kScanKey + 0xFF;
// What that key does where it is read: asks, when a request is waiting.
void answer_discard_question();

}  // namespace shell
