/*
 * Unpacks a list of characters into a full-size glyph file: the list is read whole, each record is
 * checked and copied to the offset its two code bytes give, and the file is written only after the
 * last record has passed.
 */
#include "console/font_subset.h"

#include <string_view>

#include "model/input_file.h"
#include "model/output_file.h"

namespace console {

namespace {

constexpr std::size_t kGlyphBytes = 32;
constexpr std::size_t kRecordBytes = 2 + kGlyphBytes;
constexpr std::size_t kCharacters = std::size_t{87} * 94;  // zones 1..87
constexpr std::size_t kFontBytes = kCharacters * kGlyphBytes;

}  // namespace

bool expand_font_subset(const std::string& subset, const std::string& font) {
    // Records, not lines: the whole file may be one "line".
    constexpr std::size_t kMostSubsetBytes = kCharacters * kRecordBytes;
    const model::InputResult in =
        model::read_input_file(subset, {kMostSubsetBytes, kMostSubsetBytes});
    const std::string& records = in.content;
    if (!in.ok() || records.empty() || records.size() % kRecordBytes != 0) return false;
    std::string glyphs(kFontBytes, '\0');
    for (std::size_t at = 0; at < records.size(); at += kRecordBytes) {
        // A byte below 0xA0 wraps to a huge unsigned value, so the upper bounds below refuse it
        // too.
        const unsigned zone = static_cast<unsigned char>(records[at]) - 0xA0u;
        const unsigned position = static_cast<unsigned char>(records[at + 1]) - 0xA0u;
        if (zone < 1 || zone > 87 || position < 1 || position > 94) return false;
        // Bytes 0xD2 0xBB are zone 50, position 27: (49 * 94 + 26) * 32 = 148224.
        const std::size_t offset = ((zone - 1) * 94 + (position - 1)) * kGlyphBytes;
        records.copy(glyphs.data() + offset, kGlyphBytes, at + 2);
    }
    return model::write_output_file(font, std::string_view(glyphs)).ok();
}

}  // namespace console
