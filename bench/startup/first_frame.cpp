// The floor of the editor's start-up: a trivial SDL program that opens a
// 640x480 window as the window front end does on X11 (the same hints, hidden
// until its drawing is set, the picture written into the window surface),
// presents one frame and ends at once, as editor_first_picture ends after
// the editor's first present.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

int main(int, char**) {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window =
        SDL_CreateWindow("QV/TAL-C", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (window == nullptr) return 1;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_ShowWindow(window);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr || SDL_LockSurface(surface) != 0) return 1;
    // A blue picture, written pixel row by pixel row as the editor's is.
    for (int y = 0; y < surface->h; ++y) {
        auto* row = static_cast<Uint32*>(surface->pixels) + y * (surface->pitch / 4);
        for (int x = 0; x < surface->w; ++x) row[x] = SDL_MapRGB(surface->format, 0, 0, 0xAA);
    }
    SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(window);
    std::_Exit(0);
}
