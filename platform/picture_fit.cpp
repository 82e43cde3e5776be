/*
 * Centres the picture in a window area and maps window points back to surface pixels. to_surface
 * needs the rectangle that fit_picture gave for the same area.
 */
#include "platform/picture_fit.h"

#include <algorithm>
#include <cstdint>

#include "platform/surface.h"

namespace platform::window {

int whole_scale(int area_w, int area_h) {
    return std::max(1, std::min(area_w / kWidth, area_h / kHeight));
}

Rect fit_picture(int w, int h) {
    int picture_w = kWidth * whole_scale(w, h);
    int picture_h = kHeight * whole_scale(w, h);
    if (picture_w > w || picture_h > h) {
        // Smaller than the picture itself: the side that is shortest relative to it decides.
        if (std::int64_t{w} * kHeight <= std::int64_t{h} * kWidth) {
            // In an area of 320 x 400 the width decides: the picture is 320 x 240, with bars of 80
            // above and below.
            picture_w = w;
            picture_h = static_cast<int>(std::int64_t{w} * kHeight / kWidth);
        } else {
            picture_h = h;
            picture_w = static_cast<int>(std::int64_t{h} * kWidth / kHeight);
        }
        // to_surface divides by these sides, so they must not be 0 even when the area is empty.
        picture_w = std::max(picture_w, 1);
        picture_h = std::max(picture_h, 1);
    }
    return {(w - picture_w) / 2, (h - picture_h) / 2, picture_w, picture_h};
}

Point to_surface(const Rect& picture, int x, int y) {
    const auto scale = [](int offset, int size, int surface_size) {
        // Points in the left or top bar go to pixel 0; past the far edge, offset 1280 of 1280
        // scales to 640 and is held to 639.
        if (offset < 0) return 0;
        return static_cast<int>(
            std::min<std::int64_t>(std::int64_t{offset} * surface_size / size, surface_size - 1));
    };
    return {scale(x - picture.x, picture.w, kWidth), scale(y - picture.y, picture.h, kHeight)};
}

}  // namespace platform::window
