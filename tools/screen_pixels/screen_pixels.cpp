// The window tests' eyes: takes the X screen in one XGetImage call and answers
// questions about pictures in one process each, where a screenshot tool and an
// image converter took a tenth of a second a call.
//
//   screen_pixels shoot FILE [WINDOW]          the 640x480 picture the window
//                                              shows (at the largest whole
//                                              scale that fits, centred), one
//                                              PNG pixel a picture pixel;
//                                              without a window, the screen
//   screen_pixels at FILE X Y [X Y ...]         each pixel's colour as RRGGBB
//   screen_pixels has FILE LEFT TOP RIGHT BOTTOM RRGGBB
//                                              status 0 when some pixel of
//                                              the area has the colour
//   screen_pixels differ FILE_A FILE_B [LEFT TOP RIGHT BOTTOM]
//                                              the number of pixels that differ
//   screen_pixels size FILE                     WIDTHxHEIGHT
//
// Status 2 for unusable arguments, an unreadable file or no display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/png_picture.h"

namespace {

constexpr int kPictureWidth = 640, kPictureHeight = 480;

[[noreturn]] void refuse(const std::string& why) {
    std::fprintf(stderr, "screen_pixels: %s\n", why.c_str());
    std::exit(2);
}

int number(const char* text) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < -100000 || value > 100000)
        refuse(std::string("not a number: ") + text);
    return static_cast<int>(value);
}

Window window_id(const char* text) {
    char* end = nullptr;
    unsigned long id = std::strtoul(text, &end, 0);
    if (end == text || *end != '\0') refuse(std::string("not a window id: ") + text);
    return static_cast<Window>(id);
}

png_picture::RgbPicture load(const std::string& path) {
    png_picture::RgbPicture picture;
    std::string error;
    if (!png_picture::load(path, &picture, &error)) refuse(path + ": " + error);
    return picture;
}

std::uint32_t colour_at(const png_picture::RgbPicture& picture, int x, int y) {
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height)
        refuse("pixel outside the picture");
    const std::uint8_t* p = &picture.rgb[3 * (static_cast<std::size_t>(y) * picture.width + x)];
    return static_cast<std::uint32_t>(p[0]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[2];
}

// Where the picture lies on the screen: in the window at the largest whole
// scale that fits, centred.
struct Place {
    int left = 0, top = 0, width = 0, height = 0, scale = 1;
};

Place picture_place(Display* display, Window window) {
    XWindowAttributes attributes{};
    Window child = 0;
    int x = 0, y = 0;
    if (XGetWindowAttributes(display, window, &attributes) == 0 ||
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child) ==
            0)
        refuse("no such window");
    const int scale =
        std::min(attributes.width / kPictureWidth, attributes.height / kPictureHeight);
    if (scale < 1) refuse("the window is smaller than the picture");
    return {.left = x + (attributes.width - kPictureWidth * scale) / 2,
            .top = y + (attributes.height - kPictureHeight * scale) / 2,
            .width = kPictureWidth,
            .height = kPictureHeight,
            .scale = scale};
}

Place whole_screen(Display* display) {
    XWindowAttributes root{};
    XGetWindowAttributes(display, DefaultRootWindow(display), &root);
    return {.left = 0, .top = 0, .width = root.width, .height = root.height, .scale = 1};
}

// The picture pixels of `place`, each the top-left screen pixel of its
// block, read in one request to the server.
png_picture::RgbPicture grab(Display* display, const Place& place) {
    const auto [left, top, width, height, scale] = place;
    XWindowAttributes root_size{};
    XGetWindowAttributes(display, DefaultRootWindow(display), &root_size);
    if (left < 0 || top < 0 || left + width * scale > root_size.width ||
        top + height * scale > root_size.height)
        refuse("the picture is not all on the screen");
    XImage* image = XGetImage(display, DefaultRootWindow(display), left, top,
                              static_cast<unsigned>(width * scale),
                              static_cast<unsigned>(height * scale), AllPlanes, ZPixmap);
    if (image == nullptr) refuse("XGetImage failed");
    png_picture::RgbPicture picture{.width = width, .height = height, .rgb = {}};
    picture.rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
                        image->green_mask == 0xFF00 && image->blue_mask == 0xFF &&
                        image->byte_order == LSBFirst;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint8_t*>(image->data) +
                          static_cast<std::ptrdiff_t>(y) * scale * image->bytes_per_line;
        for (int x = 0; x < width; ++x) {
            if (direct) {  // B, G, R, unused: the usual 24-bit TrueColor screen
                const std::uint8_t* p = row + 4 * static_cast<std::ptrdiff_t>(x) * scale;
                picture.rgb.insert(picture.rgb.end(), {p[2], p[1], p[0]});
                continue;
            }
            unsigned long pixel = XGetPixel(image, x * scale, y * scale);
            for (unsigned long mask : {image->red_mask, image->green_mask, image->blue_mask})
                picture.rgb.push_back(
                    static_cast<std::uint8_t>((pixel & mask) >> std::countr_zero(mask)));
        }
    }
    XDestroyImage(image);
    return picture;
}

void save(const png_picture::RgbPicture& picture, const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    image.flags = PNG_IMAGE_FLAG_FAST;  // written to be read back at once
    if (png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr) == 0)
        refuse(path + ": " + image.message);
}

int shoot(int argc, char** argv) {
    if (argc != 3 && argc != 4) refuse("usage: shoot FILE [WINDOW]");
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) refuse("cannot open the display");
    const Place place =
        argc == 3 ? whole_screen(display) : picture_place(display, window_id(argv[3]));
    save(grab(display, place), argv[2]);
    XCloseDisplay(display);
    return 0;
}

int at(int argc, char** argv) {
    if (argc < 5 || argc % 2 == 0) refuse("usage: at FILE X Y [X Y ...]");
    png_picture::RgbPicture picture = load(argv[2]);
    for (int i = 3; i < argc; i += 2)
        std::printf("%s%06X", i == 3 ? "" : " ",
                    colour_at(picture, number(argv[i]), number(argv[i + 1])));
    std::printf("\n");
    return 0;
}

int has(int argc, char** argv) {
    if (argc != 8) refuse("usage: has FILE LEFT TOP RIGHT BOTTOM RRGGBB");
    png_picture::RgbPicture picture = load(argv[2]);
    auto wanted = static_cast<std::uint32_t>(std::strtoul(argv[7], nullptr, 16));
    for (int y = number(argv[4]); y <= number(argv[6]); ++y)
        for (int x = number(argv[3]); x <= number(argv[5]); ++x)
            if (colour_at(picture, x, y) == wanted) return 0;
    return 1;
}

int differ(int argc, char** argv) {
    if (argc != 4 && argc != 8) refuse("usage: differ FILE_A FILE_B [LEFT TOP RIGHT BOTTOM]");
    png_picture::RgbPicture a = load(argv[2]), b = load(argv[3]);
    if (a.width != b.width || a.height != b.height) refuse("the pictures differ in size");
    int left = 0, top = 0, right = a.width - 1, bottom = a.height - 1;
    if (argc == 8) {
        left = number(argv[4]), top = number(argv[5]), right = number(argv[6]),
        bottom = number(argv[7]);
    }
    long differing = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) differing += colour_at(a, x, y) != colour_at(b, x, y);
    std::printf("%ld\n", differing);
    return 0;
}

int size(int argc, char** argv) {
    if (argc != 3) refuse("usage: size FILE");
    png_picture::RgbPicture picture = load(argv[2]);
    std::printf("%dx%d\n", picture.width, picture.height);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "shoot") return shoot(argc, argv);
    if (command == "at") return at(argc, argv);
    if (command == "has") return has(argc, argv);
    if (command == "differ") return differ(argc, argv);
    if (command == "size") return size(argc, argv);
    refuse("usage: screen_pixels shoot|at|has|differ|size ...");
}
