// Names in the IEC 61131-3 programs the exporters write: which texts are
// identifiers, and which are taken by the language, the compiler's standard
// library or the names an exported program declares itself.
#pragma once

#include <string>
#include <string_view>

namespace sim {

// A letter or an underscore, then letters, digits and single underscores,
// not ending in an underscore.
bool is_iec_identifier(std::string_view text);

// Whether `name` (any case) is a keyword, an elementary type, a standard
// function or function block, or has the form of a name an exported program
// declares (an operand such as X0 or T3_ms, an edge memory, a power node, the
// configuration's own names); a program of that name would not compile.
bool is_reserved_iec_name(std::string_view name);

// A program name made from `text` (a file's base name): every run of bytes
// other than ASCII letters and digits becomes one underscore, those at the
// ends are dropped; "ladder" when nothing is left, "ladder_" put in front
// of a name that starts with a digit or is reserved.
std::string iec_program_name(std::string_view text);
// The program name of a file: its base name without the extension, as
// iec_program_name makes it.
std::string iec_program_name_of_file(std::string_view path);

}  // namespace sim
