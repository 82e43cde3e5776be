// One way of showing stored bytes as text, for a terminal and for the
// program's text form alike: printable ASCII stays as it is, a backslash
// becomes \\ and every other byte \xHH (two upper-case hex digits), so no
// byte that a terminal acts on is ever printed raw and the text reads back.
#pragma once

#include <string>
#include <string_view>

namespace model {

// `text` escaped; the printable bytes listed in `separators` (the ones a
// caller splits its lines on) are shown as \xHH too.
std::string escape_text(std::string_view text, std::string_view separators = {});

// The bytes escape_text was given: \\ and \xHH (hex digits of either case)
// stand for their byte, every other byte for itself. False, with the reason
// in *why, on a backslash that starts neither form.
bool unescape_text(std::string_view text, std::string* bytes, std::string* why);

// Bytes of an input as a message quotes them: escaped as escape_text does,
// and cut to at most 40 characters (never inside an escape), "..." after a
// cut, so neither a terminal nor a huge token reaches the screen raw.
std::string shown_input(std::string_view bytes);
constexpr std::size_t kShownInputLength = 40;

// A file name as a message shows it: printable UTF-8 stays readable (a
// Chinese name reads as typed); C0 controls, DEL, C1 controls and bytes that
// are not valid UTF-8 are shown as \xHH, a backslash as \\.
std::string escape_file_name(std::string_view name);

}  // namespace model
