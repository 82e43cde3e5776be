// A PNG read back for comparison: any PNG, whatever its encoding, as 8-bit
// RGB, or as RGBA where its transparency matters.
#pragma once

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace png_picture {

struct RgbPicture {
    static constexpr png_uint_32 kFormat = PNG_FORMAT_RGB;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // row-major, three bytes a pixel
    std::vector<std::uint8_t>& bytes() { return rgb; }
};

struct RgbaPicture {
    static constexpr png_uint_32 kFormat = PNG_FORMAT_RGBA;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // row-major, four bytes a pixel, alpha last
    std::vector<std::uint8_t>& bytes() { return rgba; }
};

// False when the file is no readable PNG; then `error` (if given) says why.
template <typename Picture>
bool load(const std::string& path, Picture* picture, std::string* error = nullptr) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    bool read = png_image_begin_read_from_file(&image, path.c_str()) != 0;
    if (read) {
        image.format = Picture::kFormat;
        picture->width = static_cast<int>(image.width);
        picture->height = static_cast<int>(image.height);
        picture->bytes().resize(PNG_IMAGE_SIZE(image));
        read = png_image_finish_read(&image, nullptr, picture->bytes().data(), 0, nullptr) != 0;
    }
    if (!read && error != nullptr) *error = image.message;
    png_image_free(&image);
    return read;
}

}  // namespace png_picture
