// Feeds key bytes to read_text_field and checks that the text is what the keys
// should give (a plain reading of the keys written here, expected_input),
// that read_text_field read the keys up to the one that ended the input and no
// further, that the text ends inside the buffer, and that nothing is drawn
// outside the field.
//
// Input layout (missing bytes read as 0):
//   max_chars (1 + byte % 24), field x and y (int16 each, taken as -24..663 and
//   -24..503, so the field may hang over any edge), pointer x and y (int16
//   each), then the key bytes. Enter and Esc follow the key bytes, so the
//   input always ends: Enter closes a field with text, Esc an empty one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "console/line_input.h"
#include "console/mouse_cursor.h"
#include "console/screen_session.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/scripted.h"
#include "platform/surface.h"

using namespace console;

namespace {

class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    int int16() {
        const unsigned low = byte();
        return static_cast<std::int16_t>(low | (static_cast<unsigned>(byte()) << 8));
    }
    const std::uint8_t* rest(std::size_t* length) const {
        *length = size_ - at_;
        return data_ + at_;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void require(bool condition) {
    if (!condition) std::abort();
}

int wrap(int value, int low, int high) {
    const int span = high - low + 1;
    return low + ((value - low) % span + span) % span;
}

// The character a key byte types into the field, or 0 when the field
// ignores the byte: blanks and digits as typed, letters in upper case, but a
// letter only when typed as such, never as the scan code that follows a key
// prefix. (Esc, Enter and Backspace are handled before this is asked.)
char typed_character(std::uint8_t byte, bool scan_code) {
    if (byte == ' ' || (byte >= '0' && byte <= '9')) return static_cast<char>(byte);
    if (byte >= 'a' && byte <= 'z' && !scan_code) return static_cast<char>(byte - 'a' + 'A');
    if (byte >= 'A' && byte <= 'Z' && !scan_code) return static_cast<char>(byte);
    return 0;
}

// A special key comes as two bytes: a prefix, then its scan code.
bool is_key_prefix(std::uint8_t byte) {
    return byte == 0 || byte == 0xE0;
}

struct Expected {
    std::string text;
    std::size_t keys_read;
};

// What a field of max_chars characters holds after the keys, and how many of
// them it reads: Esc ends with an empty text, Enter ends once the field
// holds a character, Backspace takes the last character back, and the
// field ends by itself when it is full. A scan code is never itself a
// prefix.
Expected expected_input(const std::vector<std::uint8_t>& keys, std::size_t max_chars) {
    constexpr std::uint8_t kEsc = 27, kEnter = 13, kBackspace = 8;
    Expected expected{{}, 0};
    std::string& text = expected.text;
    bool after_prefix = false;
    while (text.size() < max_chars && expected.keys_read < keys.size()) {
        const std::uint8_t byte = keys[expected.keys_read++];
        const bool scan_code = after_prefix;
        after_prefix = is_key_prefix(byte) && !scan_code;
        if (byte == kEsc) {
            text.clear();
            break;
        }
        if (byte == kEnter && !text.empty()) break;
        if (byte == kBackspace) {
            if (!text.empty()) text.pop_back();
        } else if (const char c = typed_character(byte, scan_code)) {
            text += c;
        }
    }
    return expected;
}

// The picture is kept in a colour the field never uses, so that any stray
// pixel, white or black, shows. Full-surface work is costly under coverage
// instrumentation: the picture is painted once and after each run only the
// field is painted over again.
constexpr int kBackground = CYAN;

void paint(int left, int top, int right, int bottom) {
    setfillstyle(SOLID_FILL, kBackground);
    bar(left, top, right, bottom);
}

bool background(const std::uint8_t* pixels, int count) {
    static const std::vector<std::uint8_t> row(platform::kWidth, kBackground);
    return count <= 0 || std::memcmp(pixels, row.data(), static_cast<std::size_t>(count)) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool started = [] {
        platform::install_front_end(platform::scripted::kFrontEnd);
        start_graphics("");
        paint(0, 0, getmaxx(), getmaxy());
        init_cursor();
        return true;
    }();
    (void)started;

    Reader in(data, size);
    const int max_chars = 1 + in.byte() % 24;
    const int x = wrap(in.int16(), -24, 663);
    const int y = wrap(in.int16(), -24, 503);
    const int pointer_x = in.int16();
    const int pointer_y = in.int16();
    const int right = x + 8 * max_chars + 4;
    const int bottom = y + 16;

    platform::scripted::set_script({});
    platform::mouse_feed_position(pointer_x, pointer_y);
    note_pointer_position();
    draw_cursor_at(noted_pointer().x, noted_pointer().y);

    std::size_t typed = 0;
    const std::uint8_t* typed_keys = in.rest(&typed);
    std::vector<std::uint8_t> keys(typed_keys, typed_keys + typed);
    keys.push_back('\r');
    keys.push_back(27);
    platform::keyboard_reset();
    for (const std::uint8_t key : keys) platform::keyboard_push(key);

    // Exactly max_chars + 1 bytes on the heap, so a write past them is caught.
    const std::unique_ptr<char[]> text(new char[max_chars + 1]);
    std::memset(text.get(), 'q', max_chars + 1);
    read_text_field(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), text.get(),
                    static_cast<std::int16_t>(max_chars));
    erase_cursor();  // the cursor read_text_field put back; only the field may differ now

    const std::size_t length = strnlen(text.get(), max_chars + 1);
    require(length <= static_cast<std::size_t>(max_chars));
    std::size_t keys_left = 0;
    for (; !platform::keyboard_empty(); ++keys_left) getch();
    const Expected expected = expected_input(keys, static_cast<std::size_t>(max_chars));
    if (std::string(text.get(), length) != expected.text ||
        keys.size() - keys_left != expected.keys_read) {
        std::fprintf(stderr,
                     "GetData gave \"%.*s\" after %zu of %zu keys; expected \"%s\" after %zu\n",
                     static_cast<int>(length), text.get(), keys.size() - keys_left, keys.size(),
                     expected.text.c_str(), expected.keys_read);
        std::abort();
    }

    const int first = std::clamp(x, 0, platform::kWidth);
    const int after_field = std::clamp(right + 1, 0, platform::kWidth);
    for (int row = 0; row < platform::kHeight; ++row) {
        const std::uint8_t* pixels = platform::surface_pixels() + row * platform::kWidth;
        if (row < y || row > bottom) {
            require(background(pixels, platform::kWidth));
        } else {
            require(background(pixels, first));
            require(background(pixels + after_field, platform::kWidth - after_field));
        }
    }
    paint(x, y, right, bottom);
    return 0;
}
