// The scripted front end: no picture, input from a list of steps. A step is
// applied only when the program waits, that is when its loops have seen
// everything fed so far, so a press and the following release always reach
// the program as two separate events.
#include <png.h>

#include <cstdint>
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

// Writes the rectangle through `write`, which hands the image to libpng.
template <typename Write>
bool write_rectangle(int left, int top, int width, int height, int scale, int transparent,
                     Write write) {
    const std::uint8_t* pixels = surface_pixels();
    const bool alpha = transparent != kOpaque;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(std::size_t{alpha ? 4u : 3u} * width * height * scale * scale);
    for (int y = 0; y < height * scale; ++y)
        for (int x = 0; x < width * scale; ++x) {
            const int colour = pixels[(top + y / scale) * kWidth + left + x / scale] & 15;
            const Rgb rgb = kPalette[colour];
            bytes.insert(bytes.end(), {rgb.r, rgb.g, rgb.b});
            if (alpha) bytes.push_back(colour == transparent ? 0 : 255);
        }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width * scale);
    image.height = static_cast<png_uint_32>(height * scale);
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    const bool written = write(&image, bytes.data()) != 0;
    png_image_free(&image);
    return written;
}

}  // namespace

bool write_png(const std::string& path, int left, int top, int width, int height, int scale,
               int transparent) {
    return write_rectangle(
        left, top, width, height, scale, transparent, [&](png_image* image, const void* bytes) {
            return png_image_write_to_file(image, path.c_str(), 0, bytes, 0, nullptr);
        });
}

bool write_png(std::FILE* to) {
    return write_png(to, 0, 0, kWidth, kHeight, 1);
}

bool write_png(std::FILE* to, int left, int top, int width, int height, int scale,
               int transparent) {
    return write_rectangle(left, top, width, height, scale, transparent,
                           [&](png_image* image, const void* bytes) {
                               return png_image_write_to_stdio(image, to, 0, bytes, 0, nullptr);
                           });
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
