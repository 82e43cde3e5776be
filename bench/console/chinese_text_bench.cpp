// draw_chinese_text against the file work it cannot avoid: one open, a seek and a
// 32-byte read per character, one close. Compare the two medians; the pixel
// work should not dominate (at most three times the file work).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "console/chinese_text.h"
#include "platform/graphics.h"

using namespace console;

namespace {

// "请输入元件参数", the status-bar prompt: seven characters.
const char kText[] = "\xC7\xEB\xCA\xE4\xC8\xEB\xD4\xAA\xBC\xFE\xB2\xCE\xCA\xFD";
constexpr int kCharacters = (sizeof kText - 1) / 2;

void BM_outhzxy_seven_characters_style0(benchmark::State& state) {
    if (!std::filesystem::exists(hzk16_path())) state.SkipWithError("no hzk16 font");
    for (auto _ : state) benchmark::DoNotOptimize(draw_chinese_text(10, 455, kText, 0, BLACK));
}
BENCHMARK(BM_outhzxy_seven_characters_style0);

void BM_font_file_open_seven_reads_close(benchmark::State& state) {
    const std::string path = hzk16_path();
    long offsets[kCharacters];
    for (int c = 0; c < kCharacters; ++c) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(kText + 2 * c);
        offsets[c] = ((bytes[0] - 0xA1) * 94 + (bytes[1] - 0xA1)) * 32L;
    }
    for (auto _ : state) {
        std::FILE* font = std::fopen(path.c_str(), "rb");
        if (font == nullptr) {
            state.SkipWithError("no hzk16 font");
            break;
        }
        unsigned char glyph[32];
        for (const long offset : offsets) {
            std::fseek(font, offset, SEEK_SET);
            benchmark::DoNotOptimize(std::fread(glyph, 1, sizeof glyph, font));
        }
        std::fclose(font);
    }
}
BENCHMARK(BM_font_file_open_seven_reads_close);

}  // namespace
