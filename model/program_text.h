// The program as text, one line a row: the row number, then the row's ten
// cells as id:name:parameter, all separated by single blanks. The texts are
// escaped (model/text_escape.h) with the blank and the colon as \x20 and
// \x3A, so every line splits into exactly its fields whatever a cell holds,
// and the lines read back into the same program.
#pragma once

#include <string>
#include <string_view>

#include "model/program.h"

namespace model {

// One cell as id:name:parameter; the id as the signed 16-bit value stored.
std::string cell_text(const Cell& cell);
// One row's line, without its newline.
std::string row_text(const Row& row);

// Reads the lines of a program's text one at a time into rows. Lines are
// numbered from 1; the first bad one stops the reading, and finish() then
// gives no program.
class ProgramTextReader {
  public:
    // No line of a program's text comes near this length.
    static constexpr std::size_t kLongestLine = 4096;

    // Takes one line without its newline; false when it is refused.
    bool add_line(std::string_view line);
    // The program read, or null when a line was refused or none was given.
    RowList finish();

    int error_line() const { return error_line_; }  // 0 while none was refused
    const std::string& error() const { return error_; }

  private:
    bool refuse(std::string reason);

    RowList head_;
    Row* last_ = nullptr;
    int lines_ = 0;
    int error_line_ = 0;
    std::string error_;
};

}  // namespace model
