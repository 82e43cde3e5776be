// The window front end: the surface shown in an SDL window, the window's
// pointer and keys fed to the mouse driver and the keyboard. It waits in
// SDL's event wait, so an idle program costs no CPU and an event is seen the
// moment it arrives.
#include "platform/frontend_window.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/frontend_window_keys.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/picture_fit.h"
#include "platform/surface.h"
#include "platform/wait.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// The picture reaches the window either through an accelerated renderer or,
// where the only renderer is software OpenGL (a display without a GPU), by
// writing the scaled pixels straight into SDL's window surface: the software
// GL path cost most of a core while the pointer moved.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;  // null when drawing into the window surface
    SDL_Texture* texture = nullptr;
    Clock::duration frame{};
    Clock::time_point last_present{};
    std::uint64_t presented_changes = 0;
    std::uint64_t shown_title_changes = 0;
    bool shown = false;       // between open_window and close_window
    bool must_redraw = true;  // the window lost its picture (shown, resized, exposed)
    bool drop_next_text = false;
};

Window win;
const Clock::time_point kClockStart = Clock::now();
std::int64_t wake_time = -1;

std::int64_t read_clock() {
    using std::chrono::milliseconds;
    return std::chrono::duration_cast<milliseconds>(Clock::now() - kClockStart).count();
}

Clock::duration display_frame() {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(win.window);
    const int hz =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
            ? mode.refresh_rate
            : 60;
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / hz));
}

bool picture_stale() {
    return win.must_redraw || surface_changes() != win.presented_changes;
}

// The palette as pixel values of a format.
std::array<std::uint32_t, 16> palette_in(const SDL_PixelFormat* format) {
    std::array<std::uint32_t, 16> values{};
    for (int i = 0; i < 16; ++i)
        values[i] = SDL_MapRGB(format, kPalette[i].r, kPalette[i].g, kPalette[i].b);
    return values;
}

// The surface scaled into `picture` of a 32-bit target, nearest pixel; rows
// that repeat a source row are copied whole.
void draw_scaled(std::uint8_t* target, int pitch, const window::Rect& picture,
                 const std::array<std::uint32_t, 16>& colours) {
    std::vector<int> source_x(static_cast<std::size_t>(picture.w));
    for (int x = 0; x < picture.w; ++x) source_x[x] = x * kWidth / picture.w;
    const std::uint8_t* pixels = surface_pixels();
    int previous_y = -1;
    for (int y = 0; y < picture.h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(target + std::ptrdiff_t{picture.y + y} * pitch) +
            picture.x;
        const int sy = y * kHeight / picture.h;
        if (sy == previous_y) {
            std::memcpy(row, reinterpret_cast<const std::uint8_t*>(row) - pitch,
                        sizeof(std::uint32_t) * static_cast<std::size_t>(picture.w));
            continue;
        }
        const std::uint8_t* source = pixels + std::ptrdiff_t{sy} * kWidth;
        for (int x = 0; x < picture.w; ++x) row[x] = colours[source[source_x[x]] & 15];
        previous_y = sy;
    }
}

void present_to_window_surface() {
    SDL_Surface* target = SDL_GetWindowSurface(win.window);
    if (target == nullptr || target->format->BytesPerPixel != 4) return;
    const window::Rect picture = window::fit_picture(target->w, target->h);
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    if (SDL_LockSurface(target) == 0) {
        draw_scaled(static_cast<std::uint8_t*>(target->pixels), target->pitch, picture,
                    palette_in(target->format));
        SDL_UnlockSurface(target);
    }
    SDL_UpdateWindowSurface(win.window);
}

void present_through_renderer() {
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(win.texture, nullptr, &locked, &pitch) == 0) {
        static const std::array<std::uint32_t, 16> kArgb = [] {
            SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
            const std::array<std::uint32_t, 16> values = palette_in(format);
            SDL_FreeFormat(format);
            return values;
        }();
        draw_scaled(static_cast<std::uint8_t*>(locked), pitch, {0, 0, kWidth, kHeight}, kArgb);
        SDL_UnlockTexture(win.texture);
    }
    int out_w = 0, out_h = 0;
    SDL_GetRendererOutputSize(win.renderer, &out_w, &out_h);
    const window::Rect picture = window::fit_picture(out_w, out_h);
    const SDL_Rect target{picture.x, picture.y, picture.w, picture.h};
    SDL_SetRenderDrawColor(win.renderer, 0, 0, 0, 255);
    SDL_RenderClear(win.renderer);
    SDL_RenderCopy(win.renderer, win.texture, nullptr, &target);
    SDL_RenderPresent(win.renderer);
}

void present() {
    if (win.renderer != nullptr)
        present_through_renderer();
    else
        present_to_window_surface();
    win.presented_changes = surface_changes();
    win.last_present = Clock::now();
    win.must_redraw = false;
}

// Pointer coordinates are in window units, which differ from the renderer's
// pixels on high-density screens.
void feed_pointer(int x, int y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(win.window, &w, &h);
    const window::Point at = window::to_surface(window::fit_picture(w, h), x, y);
    mouse_feed_position(at.x, at.y);
}

int driver_button(Uint8 sdl_button) {
    switch (sdl_button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        default:
            return -1;
    }
}

void push_bytes(const std::string& bytes) {
    for (const char byte : bytes) keyboard_push(static_cast<std::uint8_t>(byte));
}

void toggle_full_screen() {
    const bool full = (SDL_GetWindowFlags(win.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(win.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    win.must_redraw = true;
}

void on_close_request() {
    close_requested();
    // The handler closed graphics but did not end the run: nothing is left to wait on.
    if (!win.shown) end_program(0);
}

// Takes the motion events queued right behind this one: the program wants
// where the pointer is, not every point it passed. Other events keep their order.
SDL_MouseMotionEvent latest_motion(SDL_MouseMotionEvent motion) {
    SDL_Event next;
    while (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
           next.type == SDL_MOUSEMOTION) {
        SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
        motion = next.motion;
    }
    return motion;
}

void handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent motion = latest_motion(event.motion);
            feed_pointer(motion.x, motion.y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            feed_pointer(event.button.x, event.button.y);
            mouse_feed_button(driver_button(event.button.button),
                              event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_KEYDOWN: {
            win.drop_next_text = false;
            if (event.key.keysym.sym == SDLK_F11) {
                if (event.key.repeat == 0) toggle_full_screen();
                break;
            }
            const window::KeyPress press =
                window::translate_key_down(event.key.keysym.sym, event.key.keysym.mod);
            win.drop_next_text = !press.keeps_its_text;
            push_bytes(press.bytes);
            break;
        }
        case SDL_TEXTINPUT:
            if (win.drop_next_text)
                win.drop_next_text = false;
            else
                push_bytes(window::translate_text(event.text.text));
            break;
        case SDL_WINDOWEVENT:
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            win.must_redraw = true;
            break;
        case SDL_QUIT:
            on_close_request();
            break;
        default:
            break;
    }
}

// Without a display SDL falls back to drivers that show nothing; the
// program must then learn that no window can be opened rather than draw into
// nothing. A driver named in SDL_VIDEODRIVER is used as it is.
bool shows_a_picture(std::string_view driver) {
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") return false;
    // Probing Wayland without a compositor makes its library complain on stderr.
    if (driver == "wayland") return SDL_getenv("WAYLAND_DISPLAY") != nullptr;
    return true;
}

// A renderer that draws with the processor: SDL's own software renderer, or
// OpenGL served by a software rasterizer.
bool draws_in_software(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0)
        return true;
    if (std::string_view(info.name).substr(0, 6) != "opengl") return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get_string != nullptr ? get_string(kGlRenderer) : nullptr;
    if (name == nullptr) return true;
    const std::string_view gl(reinterpret_cast<const char*>(name));
    for (std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (gl.find(software) != std::string_view::npos) return true;
    return false;
}

// On X11 the picture goes straight into the window surface, which SDL
// shows through shared memory: no renderer is ever tried there, because
// trying the OpenGL one now and then made the editor die of an X error
// (BadWindow) when it closed. Elsewhere an accelerated renderer is taken,
// unless it draws in software; then the window surface.
void choose_drawing() {
    const bool x11 = std::string_view(SDL_GetCurrentVideoDriver()) == "x11";
    if (!x11) win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_ACCELERATED);
    if (win.renderer != nullptr && !draws_in_software(win.renderer))
        win.texture = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight);
    if (win.texture == nullptr && win.renderer != nullptr) {
        SDL_DestroyRenderer(win.renderer);
        win.renderer = nullptr;
    }
    // Left to itself SDL would back an X11 window surface with a renderer.
    if (x11) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

bool init_video() {
    if (SDL_getenv("SDL_VIDEODRIVER") != nullptr) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (!shows_a_picture(driver)) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    return false;
}

// Everything SDL was given; only when the window could not be made.
void destroy_window() {
    if (win.texture != nullptr) SDL_DestroyTexture(win.texture);
    if (win.renderer != nullptr) SDL_DestroyRenderer(win.renderer);
    if (win.window != nullptr) SDL_DestroyWindow(win.window);
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_Quit();
    win = Window{};
}

bool open_window() {
    if (win.window != nullptr) {
        if (!win.shown) SDL_ShowWindow(win.window);
        win.shown = true;
        win.must_redraw = true;
        return true;
    }
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (!init_video()) {
        SDL_Quit();
        return false;
    }

    SDL_Rect usable{0, 0, kWidth, kHeight};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int scale = window::whole_scale(usable.w, usable.h);
    // Hidden until the drawing is chosen: trying an OpenGL renderer makes SDL
    // replace the window.
    win.window = SDL_CreateWindow(
        picture_title(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth * scale,
        kHeight * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    win.shown_title_changes = picture_title_changes();
    if (win.window != nullptr) choose_drawing();
    if (win.window == nullptr ||
        (win.renderer == nullptr && SDL_GetWindowSurface(win.window) == nullptr)) {
        destroy_window();
        return false;
    }
    SDL_ShowWindow(win.window);
    win.shown = true;
    win.frame = display_frame();
    win.must_redraw = true;
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    // No frame yet: the first present is the first picture drawn, at once
    // (a black frame here made it wait out a display frame).
    return true;
}

// The picture goes at once; the window itself goes with the process. SDL
// wakes its own event wait by a message that a second X connection sends to
// the window, and a window destroyed right after the click that closed it
// could be gone before that message arrived: the X error then ended the
// program with status 1.
void close_window() {
    if (win.shown) SDL_HideWindow(win.window);
    win.shown = false;
}

void wait_for_input() {
    if (!win.shown) {
        std::fputs("waiting for input without a window\n", stderr);
        end_program(1);
    }
    if (win.shown_title_changes != picture_title_changes()) {
        SDL_SetWindowTitle(win.window, picture_title());
        win.shown_title_changes = picture_title_changes();
    }
    const std::uint64_t inputs_before = inputs_noted();
    while (inputs_noted() == inputs_before) {
        // A changed picture is shown at once, unless a frame has not passed
        // since the last present: then the wait ends when it has.
        int timeout_ms = -1;
        if (picture_stale()) {
            const Clock::duration since = Clock::now() - win.last_present;
            if (since >= win.frame) {
                present();
            } else {
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(win.frame - since);
                timeout_ms = static_cast<int>(std::max<std::int64_t>(left.count(), 1));
            }
        }
        if (wake_time >= 0) {
            const std::int64_t left = wake_time - read_clock();
            if (left <= 0) {
                wake_time = -1;
                note_input();
                break;
            }
            timeout_ms = timeout_ms < 0 ? static_cast<int>(left)
                                        : std::min(timeout_ms, static_cast<int>(left));
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, timeout_ms) == 1) handle(event);
    }
}

void set_wake_time(std::int64_t ms) {
    wake_time = ms;
}

[[noreturn]] void end_run(int status) {
    close_window();
    std::exit(status);
}

}  // namespace

namespace window {
const FrontEnd kFrontEnd{open_window, close_window, wait_for_input,
                         end_run,     read_clock,   set_wake_time};
}

}  // namespace platform
