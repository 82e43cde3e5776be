// The benchmarks on the scripted front end.
#include <benchmark/benchmark.h>

#include "platform/scripted.h"

// Runs the registered benchmarks with the scripted front end installed beforehand; an unrecognized
// argument ends it with status 1.
int main(int argc, char** argv) {
    platform::install_front_end(platform::scripted::kFrontEnd);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
