// The window tests' eyes: takes the X screen in one XGetImage call and answers
// questions about pictures, where a screenshot tool and an image converter
// took a tenth of a second a call.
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
//   screen_pixels place WINDOW                  LEFT TOP SCALE of the picture
//                                              on the screen
//   screen_pixels serve                         the commands above read from
//                                              standard input, each its words
//                                              ended by NUL and itself by an
//                                              empty word; each answered by
//                                              its output, then "= STATUS"
//
// Status 2 for unusable arguments, an unreadable file or no display. Serving,
// one process keeps its connection to the display and the last picture it
// wrote, so that a test's many questions cost no process start each.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/png_picture.h"

namespace {

constexpr int kPictureWidth = 640, kPictureHeight = 480;

// A command that cannot be done: status 2, the reason on standard error.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void refuse(const std::string& why) {
    throw Refusal(why);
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

// The picture last written, and the file as it was then: read again from
// memory while the file is unchanged.
struct KeptPicture {
    std::string path;
    struct stat written {};
    png_picture::RgbPicture picture;
};
KeptPicture kept;

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

png_picture::RgbPicture load(const std::string& path) {
    struct stat now {};
    if (path == kept.path && stat(path.c_str(), &now) == 0 && same_file(now, kept.written))
        return kept.picture;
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

using Arguments = std::vector<std::string>;

int x_error_handler(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

// The display, connected at the first need and kept; a request about a window
// that is gone fails where it is made instead of ending the process.
Display* display() {
    static Display* connection = nullptr;
    if (connection == nullptr) {
        connection = XOpenDisplay(nullptr);
        if (connection == nullptr) refuse("cannot open the display");
        XSetErrorHandler(x_error_handler);
    }
    return connection;
}

int shoot(const Arguments& args) {
    if (args.size() != 2 && args.size() != 3) refuse("usage: shoot FILE [WINDOW]");
    const Place place = args.size() == 2 ? whole_screen(display())
                                         : picture_place(display(), window_id(args[2].c_str()));
    png_picture::RgbPicture picture = grab(display(), place);
    save(picture, args[1]);
    kept = {.path = args[1], .written = {}, .picture = std::move(picture)};
    if (stat(args[1].c_str(), &kept.written) != 0) kept.path.clear();
    return 0;
}

int at(const Arguments& args) {
    if (args.size() < 4 || args.size() % 2 != 0) refuse("usage: at FILE X Y [X Y ...]");
    const png_picture::RgbPicture picture = load(args[1]);
    std::string colours;
    for (std::size_t i = 2; i < args.size(); i += 2) {
        char colour[8];
        std::snprintf(colour, sizeof colour, "%06X",
                      colour_at(picture, number(args[i].c_str()), number(args[i + 1].c_str())));
        colours += (i == 2 ? "" : " ") + std::string(colour);
    }
    std::printf("%s\n", colours.c_str());
    return 0;
}

int has(const Arguments& args) {
    if (args.size() != 7) refuse("usage: has FILE LEFT TOP RIGHT BOTTOM RRGGBB");
    const png_picture::RgbPicture picture = load(args[1]);
    auto wanted = static_cast<std::uint32_t>(std::strtoul(args[6].c_str(), nullptr, 16));
    const int left = number(args[2].c_str()), top = number(args[3].c_str()),
              right = number(args[4].c_str()), bottom = number(args[5].c_str());
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (colour_at(picture, x, y) == wanted) return 0;
    return 1;
}

int differ(const Arguments& args) {
    if (args.size() != 3 && args.size() != 7)
        refuse("usage: differ FILE_A FILE_B [LEFT TOP RIGHT BOTTOM]");
    const png_picture::RgbPicture a = load(args[1]), b = load(args[2]);
    if (a.width != b.width || a.height != b.height) refuse("the pictures differ in size");
    int left = 0, top = 0, right = a.width - 1, bottom = a.height - 1;
    if (args.size() == 7) {
        left = number(args[3].c_str()), top = number(args[4].c_str()),
        right = number(args[5].c_str()), bottom = number(args[6].c_str());
    }
    long differing = 0;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) differing += colour_at(a, x, y) != colour_at(b, x, y);
    std::printf("%ld\n", differing);
    return 0;
}

int size(const Arguments& args) {
    if (args.size() != 2) refuse("usage: size FILE");
    const png_picture::RgbPicture picture = load(args[1]);
    std::printf("%dx%d\n", picture.width, picture.height);
    return 0;
}

int place(const Arguments& args) {
    if (args.size() != 2) refuse("usage: place WINDOW");
    const Place where = picture_place(display(), window_id(args[1].c_str()));
    std::printf("%d %d %d\n", where.left, where.top, where.scale);
    return 0;
}

// The status of one command; a refusal is said on standard error.
int run(const Arguments& args) {
    const std::string command = args.empty() ? "" : args[0];
    try {
        if (command == "shoot") return shoot(args);
        if (command == "at") return at(args);
        if (command == "has") return has(args);
        if (command == "differ") return differ(args);
        if (command == "size") return size(args);
        if (command == "place") return place(args);
        refuse("usage: screen_pixels shoot|at|has|differ|size|place|serve ...");
    } catch (const Refusal& refusal) {
        std::fprintf(stderr, "screen_pixels: %s\n", refusal.what());
        return 2;
    }
}

// The next command of standard input; false at its end.
bool read_command(Arguments* args) {
    args->clear();
    std::string word;
    for (int c = std::getchar(); c != EOF; c = std::getchar()) {
        if (c != '\0') {
            word += static_cast<char>(c);
        } else if (word.empty()) {
            return true;
        } else {
            args->push_back(std::move(word));
            word.clear();
        }
    }
    return false;
}

int serve() {
    Arguments args;
    while (read_command(&args)) {
        const int status = run(args);
        std::printf("= %d\n", status);
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "serve") return serve();
    return run(Arguments(argv + 1, argv + argc));
}
