// Escaping stored bytes for a terminal and for the program's text form.
#include "model/text_escape.h"

namespace model {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool printable_ascii(unsigned char c) {
    return c >= 0x20 && c < 0x7F;
}

// The unsigned parameter keeps both indexes within 0..15: 0xE9 picks digits 14 and 9.
void append_hex(std::string& out, unsigned char c) {
    out += "\\x";
    out += kHexDigits[c >> 4];
    out += kHexDigits[c & 0xF];
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool continuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence of two or more bytes starting at
// text[at], or 0: no overlong forms, no surrogates, nothing above U+10FFFF,
// and no C1 control (U+0080..U+009F), which a terminal acts on.
std::size_t utf8_sequence(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        if (lead == 0xC2) low = 0xA0;  // C2 80..C2 9F are the C1 controls
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 with a second byte below A0 would be overlong; ED with one above 9F would encode a
        // surrogate (ED A0 80 is U+D800).
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 below 90 is overlong too, and F4 above 8F passes the limit: F4 90 80 80 would be
        // U+110000.
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before byte(1) and later bytes are read, as those reads check no bounds; a
    // sequence cut off by the end of the text is invalid.
    if (at + length > text.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (!continuation(byte(k))) return 0;
    }
    return length;
}

}  // namespace

std::string escape_text(std::string_view text, std::string_view separators) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Tested before the separators, so a backslash is doubled even when listed there.
        if (c == '\\') {
            out += "\\\\";
        } else if (!printable_ascii(byte) || separators.find(c) != std::string_view::npos) {
            append_hex(out, byte);
        } else {
            out += c;
        }
    }
    return out;
}

bool unescape_text(std::string_view text, std::string* bytes, std::string* why) {
    // Emptied before the input is read, so text must not be a view into *bytes.
    bytes->clear();
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] != '\\') {
            *bytes += text[k];
            continue;
        }
        if (k + 1 < text.size() && text[k + 1] == '\\') {
            *bytes += '\\';
            ++k;
            continue;
        }
        // Each failed test leaves -1, so checking low alone covers a missing x, a bad digit and a
        // text that ends early. For \x3A high is 3 and low 10, giving 58, the colon.
        const int high = k + 3 < text.size() && text[k + 1] == 'x' ? hex_value(text[k + 2]) : -1;
        const int low = high >= 0 ? hex_value(text[k + 3]) : -1;
        if (low < 0) {
            *why = "bad escape '" + escape_text(text.substr(k, 4)) +
                   "' (a backslash starts \\\\ or \\xHH)";
            return false;
        }
        *bytes += static_cast<char>(high * 16 + low);
        k += 3;
    }
    return true;
}

std::string shown_input(std::string_view bytes) {
    std::string out;
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        const std::string one = escape_text(bytes.substr(k, 1));
        // A byte's one, two or four characters are added whole or not at all: after 38, a \xHH
        // would make 42, so the cut comes there.
        if (out.size() + one.size() > kShownInputLength) return out + "...";
        out += one;
    }
    return out;
}

std::string escape_file_name(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t k = 0; k < name.size();) {
        const auto byte = static_cast<unsigned char>(name[k]);
        if (byte >= 0x80) {
            // An invalid sequence is escaped one byte at a time, and reading resumes at the very
            // next byte: E4 B8 before a letter shows as \xE4\xB8 and the letter.
            if (const std::size_t length = utf8_sequence(name, k)) {
                out.append(name.substr(k, length));
                k += length;
                continue;
            }
        }
        out += escape_text(name.substr(k, 1));
        ++k;
    }
    return out;
}

}  // namespace model
