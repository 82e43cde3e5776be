// Linked into the editor (its own main, unchanged) with the linker's
// --wrap=SDL_RenderPresent and --wrap=SDL_UpdateWindowSurface (the two ways
// the front end shows a picture), for window_timing: every present and every input
// event SDL takes from the display is written to standard output with the
// monotonic clock in nanoseconds,
//   display NS REFRESH_HZ    (once, before the first present; 0: unknown)
//   presenting NS CHANGES    (SDL_RenderPresent called; CHANGES: the
//   present NS CHANGES        surface's pixel change count shown; returned)
//   input NS SDL_EVENT_TYPE
// The window front end itself is the one the editor ships.
#include <SDL.h>

#include <cstdio>
#include <ctime>

#include "platform/surface.h"

extern "C" void __real_SDL_RenderPresent(SDL_Renderer* renderer);
extern "C" int __real_SDL_UpdateWindowSurface(SDL_Window* window);

namespace {

long long now_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

// Runs as SDL queues the event, inside the front end's wait.
int log_input(void*, SDL_Event* event) {
    switch (event->type) {
        case SDL_KEYDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            std::printf("input %lld %u\n", now_ns(), event->type);
            std::fflush(stdout);
            break;
        default:
            break;
    }
    return 0;
}

// The first present comes right after SDL has started its events.
void start_watching(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    const int hz =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    std::printf("display %lld %d\n", now_ns(), hz);
    SDL_AddEventWatch(log_input, nullptr);
}

void log_present(const char* kind) {
    std::printf("%s %lld %llu\n", kind, now_ns(),
                static_cast<unsigned long long>(platform::surface_changes()));
    std::fflush(stdout);
}

// Logs around one present of the window's picture.
template <typename Present>
void logged(SDL_Window* window, Present present) {
    static const bool watching = (start_watching(window), true);
    (void)watching;
    log_present("presenting");
    present();
    log_present("present");
}

}  // namespace

extern "C" void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
    logged(SDL_RenderGetWindow(renderer), [&] { __real_SDL_RenderPresent(renderer); });
}

extern "C" int __wrap_SDL_UpdateWindowSurface(SDL_Window* window) {
    int result = 0;
    logged(window, [&] { result = __real_SDL_UpdateWindowSurface(window); });
    return result;
}
