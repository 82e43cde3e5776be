// Linked into the editor (its own main, unchanged) with the linker's
// --wrap=SDL_RenderPresent and --wrap=SDL_UpdateWindowSurface: the process
// ends right after the first present of a drawn picture (the welcome
// screen), so that the time of the whole process is the time to its first
// picture. A present of the untouched, black surface is let through.
#include <SDL.h>

#include <cstdlib>

#include "platform/surface.h"

extern "C" void __real_SDL_RenderPresent(SDL_Renderer* renderer);
extern "C" int __real_SDL_UpdateWindowSurface(SDL_Window* window);

namespace {
void end_after_a_picture() {
    if (platform::surface_changes() != 0) std::_Exit(0);
}
}  // namespace

extern "C" void __wrap_SDL_RenderPresent(SDL_Renderer* renderer) {
    __real_SDL_RenderPresent(renderer);
    end_after_a_picture();
}

extern "C" int __wrap_SDL_UpdateWindowSurface(SDL_Window* window) {
    const int result = __real_SDL_UpdateWindowSurface(window);
    end_after_a_picture();
    return result;
}
