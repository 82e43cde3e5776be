// The scripted front end: no picture, input from a list of steps. A step is
// applied only when the program waits, that is when its loops have seen
// everything fed so far, so a press and the following release always reach
// the program as two separate events.
#include <png.h>
#include <zlib.h>

#include <array>
#include <bit>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <utility>

#include "platform/front_end.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/scripted.h"
#include "platform/surface.h"
#include "platform/wait.h"

namespace platform::scripted {
namespace {

std::deque<Step> pending;
std::int64_t clock = 0;

void apply(const Step& step) {
    switch (step.kind) {
        case Step::Kind::move:
            mouse_feed_position(step.x, step.y);
            break;
        case Step::Kind::button_down:
            mouse_feed_button(step.button, true);
            break;
        case Step::Kind::button_up:
            mouse_feed_button(step.button, false);
            break;
        case Step::Kind::keys:
            for (const char byte : step.bytes) keyboard_push(static_cast<std::uint8_t>(byte));
            break;
        case Step::Kind::call:
            step.run();
            break;
    }
}

}  // namespace

Step move(int x, int y) {
    Step step{};
    step.kind = Step::Kind::move;
    step.x = x;
    step.y = y;
    return step;
}

Step press_button(int button) {
    Step step{};
    step.kind = Step::Kind::button_down;
    step.button = button;
    return step;
}

Step release_button(int button) {
    Step step{};
    step.kind = Step::Kind::button_up;
    step.button = button;
    return step;
}

Step keys(std::string bytes) {
    Step step{};
    step.kind = Step::Kind::keys;
    step.bytes = std::move(bytes);
    return step;
}

Step key(pc_keys::Key key, bool ctrl) {
    return keys(ctrl ? pc_keys::with_ctrl(key) : pc_keys::bytes(key));
}

Step ctrl(char letter, bool shift) {
    return keys(pc_keys::ctrl_letter(letter, shift));
}

Step call(std::function<void()> run) {
    Step step{};
    step.kind = Step::Kind::call;
    step.run = std::move(run);
    return step;
}

std::vector<Step> click(int x, int y, int button) {
    return {move(x, y), press_button(button), release_button(button)};
}

void set_script(std::vector<Step> steps) {
    pending.assign(std::make_move_iterator(steps.begin()), std::make_move_iterator(steps.end()));
    mouse_reset();
    keyboard_reset();
    wait_reset();
    clock = 0;
}

void advance_clock(std::int64_t ms) {
    clock += ms;
    note_input();
}

void append(std::vector<Step> steps) {
    pending.insert(pending.end(), std::make_move_iterator(steps.begin()),
                   std::make_move_iterator(steps.end()));
}

std::size_t steps_left() {
    return pending.size();
}

bool write_png(const std::string& path) {
    return write_png(path, 0, 0, kWidth, kHeight, 1);
}

namespace {

// libpng reports a failure by jumping back to its caller's setjmp; the
// failure itself is the caller's to report.
[[noreturn]] void end_quietly(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void ignore_warning(png_structp, png_const_charp) {}

// Eight palette indices, read as one little-endian word, as the four bytes
// a 4-bit row holds them in, the first of each pair in the high half.
void pack_eight(const std::uint8_t* index, png_byte* out) {
    std::uint64_t x;
    std::memcpy(&x, index, sizeof x);
    x &= 0x0F0F0F0F0F0F0F0F;
    x = (x << 4 | x >> 8) & 0x00FF00FF00FF00FF;  // byte 2k: index 2k high, 2k + 1 low
    x = (x | x >> 8) & 0x0000FFFF0000FFFF;
    const auto four = static_cast<std::uint32_t>(x | x >> 16);
    std::memcpy(out, &four, sizeof four);
}

// A row of the surface from `pixel` as the file holds it: each pixel `scale`
// times, two palette indices to a byte. `line` holds the scaled row and one
// index more, so that an odd last pixel pairs with a zero.
void pack_row(const std::uint8_t* pixel, int scale, std::vector<std::uint8_t>& line,
              std::vector<png_byte>& packed) {
    const std::size_t columns = line.size() - 1;
    if (scale == 1) {
        std::memcpy(line.data(), pixel, columns);
    } else {
        for (std::size_t x = 0; x < columns; ++x) line[x] = pixel[x / scale];
    }
    std::size_t pair = 0;
    if constexpr (std::endian::native == std::endian::little)
        for (; 2 * pair + 8 <= line.size(); pair += 4) pack_eight(&line[2 * pair], &packed[pair]);
    for (; pair < packed.size(); ++pair)
        packed[pair] =
            static_cast<png_byte>((line[2 * pair] & 15) << 4 | (line[2 * pair + 1] & 15));
}

// The rectangle as a 4-bit palette PNG of the 16 colours: the palette
// indices two to a byte as the file holds them, so libpng only compresses,
// unfiltered (filters gain nothing on a palette). The screen's long runs of
// one colour compress well at a fast level in a small window, whose few
// pages are most of the compressor's cost at this size.
bool write_palette_png(std::FILE* to, int left, int top, int width, int height, int scale,
                       int transparent) {
    const int columns = width * scale;
    std::vector<std::uint8_t> line(static_cast<std::size_t>(columns) + 1);
    std::vector<png_byte> packed(static_cast<std::size_t>((columns + 1) / 2));
    std::array<png_color, 16> colours{};
    std::array<png_byte, 16> opacity{};
    for (int colour = 0; colour < 16; ++colour) {
        colours[colour] = {kPalette[colour].r, kPalette[colour].g, kPalette[colour].b};
        opacity[colour] = colour == transparent ? 0 : 255;
    }

    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, end_quietly, ignore_warning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // Nothing below owns memory that a jump back here would leak.
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, to);
    png_set_IHDR(png, info, static_cast<png_uint_32>(columns),
                 static_cast<png_uint_32>(height * scale), 4, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    if (transparent != kOpaque)
        png_set_tRNS(png, info, opacity.data(), static_cast<int>(opacity.size()), nullptr);
    png_set_filter(png, PNG_FILTER_TYPE_DEFAULT, PNG_FILTER_NONE);
    png_set_compression_level(png, 3);
    png_set_compression_mem_level(png, 4);
    png_set_compression_window_bits(png, 12);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = surface_pixels() + static_cast<std::ptrdiff_t>(top + y) * kWidth;
        pack_row(row + left, scale, line, packed);
        for (int repeat = 0; repeat < scale; ++repeat) png_write_row(png, packed.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_png(const std::string& path, int left, int top, int width, int height, int scale,
               int transparent) {
    std::FILE* to = std::fopen(path.c_str(), "wb");
    if (to == nullptr) return false;
    const bool written = write_palette_png(to, left, top, width, height, scale, transparent);
    return std::fclose(to) == 0 && written;
}

bool write_png(std::FILE* to) {
    return write_png(to, 0, 0, kWidth, kHeight, 1);
}

bool write_png(std::FILE* to, int left, int top, int width, int height, int scale,
               int transparent) {
    return write_palette_png(to, left, top, width, height, scale, transparent);
}

namespace {

bool open_nothing() {
    return true;
}

void close_nothing() {}

// Applies the next step that feeds something; call steps on the way run
// first, as they feed nothing themselves.
void apply_next_step() {
    for (;;) {
        if (pending.empty()) throw ScriptEnded{};
        const Step step = std::move(pending.front());
        pending.pop_front();
        apply(step);
        if (step.kind != Step::Kind::call) return;
    }
}

[[noreturn]] void end_run(int status) {
    throw ProgramEnded{status};
}

std::int64_t read_clock() {
    return clock;
}

// The script's clock stands still while the program waits; only the script
// moves it, so a run is the same whatever the machine's speed.
void wake_at_nothing(std::int64_t) {}

}  // namespace

const FrontEnd kFrontEnd{open_nothing, close_nothing, apply_next_step,
                         end_run,      read_clock,    wake_at_nothing};

}  // namespace platform::scripted
