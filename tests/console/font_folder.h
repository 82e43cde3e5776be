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

#include "tests/support/temp_folder.h"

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
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

class InEmptyFolder : public ::testing::Test {
  private:
    test_support::TempFolder folder_{test_support::TempFolder::Enter::yes};
};

}  // namespace font_folder
