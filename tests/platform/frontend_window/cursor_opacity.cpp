// Prints how many pixels of the X pointer's current image are not fully
// transparent: 0 while a window hides the system pointer.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("cursor_opacity: cannot open the display\n", stderr);
        return 1;
    }
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr) {
        std::fputs("cursor_opacity: no cursor image\n", stderr);
        return 1;
    }
    int opaque = 0;
    for (int i = 0; i < image->width * image->height; ++i)
        opaque += (image->pixels[i] >> 24 & 0xFF) != 0;
    std::printf("%d\n", opaque);
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
