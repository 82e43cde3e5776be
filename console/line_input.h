// The one-line text field of the dialogs.
#pragma once

#include <cstdint>

namespace console {

// Clears the field at (x, y), reads keys into entered_text (max_chars + 1 bytes) until
// Enter (after a character), Esc (empty result) or max_chars characters. The
// field takes letters (in upper case), digits, blanks and the characters of
// `punctuation`.
void read_text_field(std::int16_t x, std::int16_t y, char* entered_text, std::int16_t max_chars,
                     const char* punctuation = "");
// What a file name takes besides letters, digits and blanks.
inline constexpr const char* kFileNamePunctuation = ".-_";

// One key as a code: a plain byte as it is (Enter 13, Ctrl+S 19, 'a' 97),
// a special key (0 or 0xE0, then its scan code) as kScanKey + the scan code.
constexpr int kScanKey = 0x100;
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
// Reads one whole key from the keyboard, waiting for it when none is typed.
int read_key_code();
// Puts a key code behind the keys typed so far, as if it had been typed.
void push_key_code(int code);

}  // namespace console
