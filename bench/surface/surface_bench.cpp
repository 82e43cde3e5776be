// A full-surface filled bar against a memset of as many bytes (640 x 480),
// the bound the bar is held to: at most 20 times the memset.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/graphics.h"
#include "platform/surface.h"

namespace {

constexpr std::size_t kSurfaceBytes = std::size_t{platform::kWidth} * platform::kHeight;

void BM_MemsetOfTheSurfaceSize(benchmark::State& state) {
    std::vector<std::uint8_t> buffer(kSurfaceBytes);
    std::uint8_t value = 1;
    for (auto _ : state) {
        std::memset(buffer.data(), value, buffer.size());
        value ^= 3;
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSurfaceBytes));
}
BENCHMARK(BM_MemsetOfTheSurfaceSize);

// Alternating colours: every pixel changes on every bar.
void BM_FullSurfaceBar(benchmark::State& state) {
    platform::surface_reset();
    int colour = BLUE;
    for (auto _ : state) {
        setfillstyle(SOLID_FILL, colour);
        bar(0, 0, getmaxx(), getmaxy());
        colour ^= BLUE ^ GREEN;
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSurfaceBytes));
}
BENCHMARK(BM_FullSurfaceBar);

// The same colour again: no pixel changes, the surface is only compared.
void BM_FullSurfaceBarUnchanged(benchmark::State& state) {
    platform::surface_reset();
    setfillstyle(SOLID_FILL, BLUE);
    for (auto _ : state) {
        bar(0, 0, getmaxx(), getmaxy());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSurfaceBytes));
}
BENCHMARK(BM_FullSurfaceBarUnchanged);

}  // namespace
