// Which strings the editor may draw: its catalogued texts (shell/texts.h) in
// the language in use, and data that no catalogue holds.
#pragma once

#include <string>
#include <string_view>

#include "console/text_watch.h"
#include "shell/language.h"

namespace scenario {

// Empty when the editor may draw `text` in `font` while `language` is in
// use; otherwise what is wrong, quoting the text. The rules:
// - the Chinese font: a catalogue text's GB2312 bytes, in Chinese only;
// - the Latin font: a catalogue text's English, in English only;
// - the 8x8 font, the same in both languages: printable ASCII, and one of
//   - a single glyph (a palette icon's piece, one typed character);
//   - a text of text::kSmallAll, its %d a number and its %s another of them;
//   - data: words of capitals and digits of at most 9 characters (operand
//     names, constants, the instruction list's mnemonics, a cell's name or
//     parameter as typed), numbers, times ("0.3s") and counts ("1/2"),
//     as the cells and the instruction table draw them;
//   - ": " and the system's or the file layer's reason, after a catalogue
//     text in the status bar;
//   - a refusal of the simulator or the checker as run mode's status bar
//     shows it ("row 3 column 9: a coil cannot drive an input 'X1'"), made
//     again from its place and text to compare;
//   - the simulator's summary of a network whose list differs from its
//     picture, "row N: the list differs; " and its advice.
std::string outside_catalogue(std::string_view text, console::TextFont font,
                              shell::Language language);

// While one lives, what is drawn is a test's own reference picture, not the
// editor's: the walk passes it by.
class ReferenceDrawing {
  public:
    ReferenceDrawing();
    ~ReferenceDrawing();
    ReferenceDrawing(const ReferenceDrawing&) = delete;
    ReferenceDrawing& operator=(const ReferenceDrawing&) = delete;
};
bool drawing_reference();

}  // namespace scenario
