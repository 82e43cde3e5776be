/*
 * Compares the drawing surface with a PNG kept as reference and describes the first difference in
 * words. surface_matches rewrites the PNG first if asked to, then loads it and passes it to
 * difference together with a copy of the surface. Both sides are 8-bit RGB, so palette indices
 * become colours before the comparison. Success deletes the picture of an earlier failure; a
 * mismatch or an unreadable reference writes a new one.
 */
#include "tests/support/golden.h"

#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <vector>

#include "platform/scripted.h"
#include "platform/surface.h"
#include "tests/support/png_picture.h"

namespace golden {
namespace {

using png_picture::RgbPicture;

bool update_requested() {
    const char* value = std::getenv("LADDER_UPDATE_GOLDENS");
    // Only the exact text "1" asks for an update; an unset variable, "0" or "yes" does not.
    return value != nullptr && std::strcmp(value, "1") == 0;
}

RgbPicture surface_picture() {
    RgbPicture picture{platform::kWidth, platform::kHeight, {}};
    const std::uint8_t* pixels = platform::surface_pixels();
    picture.rgb.reserve(static_cast<std::size_t>(platform::kWidth) * platform::kHeight * 3);
    for (int i = 0; i < platform::kWidth * platform::kHeight; ++i) {
        // The mask keeps the index inside the sixteen palette entries: a pixel value of 17 reads
        // entry 1.
        const platform::Rgb& c = platform::kPalette[pixels[i] & 15];
        picture.rgb.insert(picture.rgb.end(), {c.r, c.g, c.b});
    }
    return picture;
}

std::string colour_text(const std::uint8_t* rgb) {
    std::ostringstream out;
    out << "rgb(" << int{rgb[0]} << ", " << int{rgb[1]} << ", " << int{rgb[2]} << ")";
    for (int i = 0; i < 16; ++i) {
        const platform::Rgb& c = platform::kPalette[i];
        // A colour outside the palette matches no entry and is reported by its rgb values alone.
        if (c.r == rgb[0] && c.g == rgb[1] && c.b == rgb[2]) out << " = colour " << i;
    }
    return out.str();
}

// Empty when the two agree; otherwise how they differ.
std::string difference(const RgbPicture& want, const RgbPicture& got) {
    std::ostringstream out;
    // Sizes must agree before the loop below, which indexes both pictures by the surface's size
    // and would read past the end of a smaller golden.
    if (want.width != got.width || want.height != got.height) {
        out << "the golden is " << want.width << "x" << want.height << ", the surface " << got.width
            << "x" << got.height;
        return out.str();
    }
    long differing = 0;
    int first = -1;
    for (int i = 0; i < got.width * got.height; ++i) {
        if (std::memcmp(&want.rgb[3 * i], &got.rgb[3 * i], 3) != 0) {
            if (first < 0) first = i;
            ++differing;
        }
    }
    if (differing == 0) return {};
    // The index is row-major, so at width 640 a first difference at 1290 is reported as (10, 2).
    out << differing << " pixels differ; the first at (" << first % got.width << ", "
        << first / got.width << "): golden " << colour_text(&want.rgb[3 * first]) << ", got "
        << colour_text(&got.rgb[3 * first]);
    return out.str();
}

}  // namespace

::testing::AssertionResult surface_matches(const std::string& folder, const std::string& name) {
    const std::string golden_path = folder + "/" + name + ".png";
    // A rewritten golden still goes through the load and comparison below, so an update run also
    // proves that the file reads back equal.
    if (update_requested() && !platform::scripted::write_png(golden_path))
        return ::testing::AssertionFailure() << "cannot write the golden " << golden_path;

    const std::filesystem::path actual =
        std::filesystem::absolute(std::filesystem::current_path() / (name + "-ACTUAL.png"));
    std::string problem;
    RgbPicture want;
    std::string load_error;
    if (!png_picture::load(golden_path, &want, &load_error)) {
        problem = "cannot read the golden " + golden_path + " (" + load_error +
                  "); LADDER_UPDATE_GOLDENS=1 writes it";
    } else {
        problem = difference(want, surface_picture());
        if (problem.empty()) {
            std::error_code ignored;  // a picture of an earlier failure would mislead
            std::filesystem::remove(actual, ignored);
            return ::testing::AssertionSuccess();
        }
        problem = "the surface differs from " + golden_path + ": " + problem;
    }

    if (platform::scripted::write_png(actual.string()))
        problem += "; the picture got is " + actual.string();
    else
        problem += "; could not write the picture got to " + actual.string();
    return ::testing::AssertionFailure() << problem;
}

}  // namespace golden
