// Where the 640x480 picture sits in the window, and where a point of the
// window lies on the picture. Pure arithmetic, shared by drawing and pointer.
#pragma once

namespace platform::window {

struct Rect {
    int x, y, w, h;
    bool operator==(const Rect&) const = default;
};
struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
};

// The largest whole factor by which the picture fits into an area; at least 1.
int whole_scale(int area_w, int area_h);
// The picture centred in an area of w x h, black bars around it: scaled by the
// largest whole factor that fits, or shrunk keeping its aspect when even the
// picture's own size does not fit.
Rect fit_picture(int w, int h);
// The surface pixel under a point of the area, clamped into the surface.
Point to_surface(const Rect& picture, int x, int y);

}  // namespace platform::window
