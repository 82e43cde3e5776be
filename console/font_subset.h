// The subset of hzk16 that a web page ships instead of the whole font: records
// of two GB2312 bytes and the character's 32 glyph bytes (tools/font_subset).
#pragma once

#include <string>

namespace console {

// Writes at `font` the hzk16 file that holds the glyphs of `subset` at their
// places and nothing elsewhere, which look_up_hzk16 then accepts when the
// subset holds "一". False, with nothing left at `font`, when the subset
// cannot be read or is not such a list, or the font cannot be written.
bool expand_font_subset(const std::string& subset, const std::string& font);

}  // namespace console
