// The records' fixed text fields: a field of N bytes holds a text of at most
// N - 1 characters, ended by a zero byte.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace model {

// The text of a field: at most N - 1 characters, so a field whose terminator
// is missing is never read past.
template <std::size_t N>
std::string_view field_text(const char (&field)[N]) {
    return {field, strnlen(field, N - 1)};
}

// Writes at most width - 1 characters of `text` into the `width` bytes at
// `out`, terminated, every byte after the text zero.
inline void put_field(void* out, std::size_t width, std::string_view text) {
    const std::size_t length = std::min(text.size(), width - 1);
    std::memcpy(out, text.data(), length);
    std::memset(static_cast<char*>(out) + length, 0, width - length);
}

template <std::size_t N>
void set_field_text(char (&field)[N], std::string_view text) {
    put_field(field, N, text);
}

}  // namespace model
