// A fresh, empty current folder for each test, so the font lookup sees only
// what the test puts there.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace font_folder {

using Glyph = std::array<std::uint8_t, 32>;

inline void set_bit(Glyph& glyph, int row, int column) {
    glyph[2 * row + column / 8] |= static_cast<std::uint8_t>(0x80 >> (column % 8));
}

inline bool bit(const Glyph& glyph, int row, int column) {
    return glyph[2 * row + column / 8] & (0x80 >> (column % 8));
}

inline void write_file(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class InEmptyFolder : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "console-font-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

private:
    std::filesystem::path previous_, folder_;
};

}  // namespace font_folder
