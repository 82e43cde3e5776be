// The browser front end: the surface drawn into the page's canvas through
// the palette, the canvas's pointer and keys fed to the mouse driver and the
// keyboard. Waiting hands the thread back to the browser (Asyncify unwinds
// the program's stack and rewinds it on the next event), so an idle page
// runs nothing at all. The picture is drawn from the browser's animation
// frame callback: only when the surface changed, at most once a frame.
#include "platform/frontend_browser.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <cstring>

#include "platform/frontend_browser_keys.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/picture_fit.h"
#include "platform/surface.h"
#include "platform/wait.h"

namespace {

constexpr const char* kCanvas = "#screen";

// The bodies are JavaScript. The page's fields and the program's exports are
// reached by quoted names, which the optimiser of ladder.js keeps.
// clang-format off
// Ends when an event handler calls Module.ladderWake (new input), or after
// timeout_ms unless that is negative.
EM_ASYNC_JS(void, sleep_until_input, (int timeout_ms), {
    await new Promise(resolve => {
        const timer = timeout_ms >= 0 ? setTimeout(resolve, timeout_ms) : 0;
        Module.ladderWake = () => { clearTimeout(timer); resolve(); };
    });
    Module.ladderWake = null;
});

EM_JS(void, wake_program, (), {
    if (Module.ladderWake) Module.ladderWake();
});

// Asks for one call of ladder_browser_present at the next animation frame.
EM_JS(void, request_frame, (), {
    if (Module.ladderFrameRequested) return;
    Module.ladderFrameRequested = true;
    requestAnimationFrame(() => {
        Module.ladderFrameRequested = false;
        Module['_ladder_browser_present']();
    });
});

// Draws rows first_row .. first_row + rows - 1 of the picture `rgba`.
EM_JS(void, draw_rgba, (const std::uint8_t* rgba, int width, int height, int first_row, int rows), {
    const canvas = document.querySelector('#screen');
    const context = canvas.getContext('2d');
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    context.putImageData(new ImageData(pixels, width, height), 0, 0, 0, first_row, width, rows);
});

EM_JS(void, toggle_full_screen, (), {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.querySelector('#screen').parentElement.requestFullscreen();
});

EM_JS(void, show_title, (const char* title), {
    if (HEAPU8[title] !== 0) document.title = UTF8ToString(title);
});

EM_JS(void, tell_page_ended, (int status), {
    if (Module['onEditorEnded']) Module['onEditorEnded'](status);
});
// clang-format on

}  // namespace

namespace platform::browser {
namespace {

struct Page {
    bool open = false;
    std::int64_t wake_time = -1;  // wake_at's time, -1 for none
    std::uint64_t presented_changes = 0;
    bool presented = false;
    std::uint64_t shown_title_changes = 0;
    std::uint8_t shown[kWidth * kHeight];  // the palette indices of the canvas's picture
    std::uint8_t rgba[kWidth * kHeight * 4];
};
Page page;

bool picture_stale() {
    return !page.presented || surface_changes() != page.presented_changes;
}

bool row_shown(const std::uint8_t* pixels, int row) {
    const std::ptrdiff_t at = std::ptrdiff_t{row} * kWidth;
    return std::memcmp(pixels + at, page.shown + at, kWidth) == 0;
}

// Only the rows that differ from the canvas's picture are converted and
// drawn: in run mode most pictures change the status line alone.
void present() {
    const std::uint8_t* pixels = surface_pixels();
    int first = 0, last = kHeight - 1;
    if (page.presented) {
        while (first <= last && row_shown(pixels, first)) ++first;
        while (last >= first && row_shown(pixels, last)) --last;
    }
    const std::ptrdiff_t begin = std::ptrdiff_t{first} * kWidth,
                         end = std::ptrdiff_t{last + 1} * kWidth;
    for (std::ptrdiff_t i = begin; i < end; ++i) {
        const Rgb colour = kPalette[pixels[i] & 15];
        std::uint8_t* out = page.rgba + i * 4;
        out[0] = colour.r;
        out[1] = colour.g;
        out[2] = colour.b;
        out[3] = 255;
    }
    if (first <= last) {
        std::memcpy(page.shown + begin, pixels + begin, static_cast<std::size_t>(end - begin));
        draw_rgba(page.rgba, kWidth, kHeight, first, last - first + 1);
    }
    page.presented_changes = surface_changes();
    page.presented = true;
}

// The surface pixel under a point of the canvas, whatever size the page gives it.
window::Point surface_point(const EmscriptenMouseEvent& event) {
    double css_w = 0, css_h = 0;
    emscripten_get_element_css_size(kCanvas, &css_w, &css_h);
    const window::Rect canvas{0, 0, static_cast<int>(css_w), static_cast<int>(css_h)};
    return window::to_surface(canvas, static_cast<int>(event.targetX),
                              static_cast<int>(event.targetY));
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* event, void*) {
    const window::Point at = surface_point(*event);
    mouse_feed_position(at.x, at.y);
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE) {
        const int button = event->button == 0 ? 0 : event->button == 2 ? 1 : -1;
        if (button >= 0) mouse_feed_button(button, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
    }
    wake_program();
    return EM_TRUE;
}

EM_BOOL on_key_down(int, const EmscriptenKeyboardEvent* event, void*) {
    const KeyDown down = translate_key_down(event->key, event->code, event->altKey != 0,
                                            event->ctrlKey != 0, event->shiftKey != 0);
    if (down.full_screen && event->repeat == 0) toggle_full_screen();
    for (const char byte : down.bytes) keyboard_push(static_cast<std::uint8_t>(byte));
    if (!down.bytes.empty()) wake_program();
    return down.editor_key ? EM_TRUE : EM_FALSE;
}

bool open_canvas() {
    if (page.open) return true;
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_FALSE, on_mouse);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, on_mouse);
    emscripten_set_mouseup_callback(kCanvas, nullptr, EM_FALSE, on_mouse);
    emscripten_set_keydown_callback(kCanvas, nullptr, EM_FALSE, on_key_down);
    show_title(picture_title());
    page.shown_title_changes = picture_title_changes();
    page.open = true;
    page.presented = false;  // the first wait shows the first picture the program drew
    return true;
}

void close_canvas() {
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_mouseup_callback(kCanvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_keydown_callback(kCanvas, nullptr, EM_FALSE, nullptr);
    page.open = false;
}

// Milliseconds since the page started.
std::int64_t read_clock() {
    return static_cast<std::int64_t>(emscripten_get_now());
}

void set_wake_time(std::int64_t ms) {
    page.wake_time = ms;
}

void wait_for_input() {
    if (page.shown_title_changes != picture_title_changes()) {
        show_title(picture_title());
        page.shown_title_changes = picture_title_changes();
    }
    const std::uint64_t inputs_before = inputs_noted();
    while (inputs_noted() == inputs_before) {
        if (picture_stale()) request_frame();
        int timeout_ms = -1;
        if (page.wake_time >= 0) {
            const std::int64_t left = page.wake_time - read_clock();
            if (left <= 0) {
                page.wake_time = -1;
                note_input();
                break;
            }
            timeout_ms = static_cast<int>(left);
        }
        sleep_until_input(timeout_ms);
    }
}

// The page offers to start again; the program sleeps until it does. Forcing
// the runtime's exit from inside a resumed wait threw its ExitStatus out of
// the browser's event handler, an uncaught error of the page.
[[noreturn]] void end_run(int status) {
    close_canvas();
    tell_page_ended(status);
    for (;;) emscripten_sleep(1 << 30);
}

}  // namespace

const FrontEnd kFrontEnd{open_canvas, close_canvas, wait_for_input,
                         end_run,     read_clock,   set_wake_time};

void wake_for_input() {
    wake_program();
}

}  // namespace platform::browser

// Called by the animation frame that request_frame asked for.
extern "C" EMSCRIPTEN_KEEPALIVE void ladder_browser_present() {
    if (platform::browser::picture_stale()) platform::browser::present();
}
