/*
 * Links Ctrl+C to a running simulation through a flag that the signal handler sets and scan()
 * polls. The constructor installs the handler, scan() throws RunInterrupted once it sees the flag,
 * and the destructor puts the former handling back, also while that exception unwinds. The flag is
 * one for the whole process and each constructor clears it, so runs must follow each other and not
 * overlap.
 */
#include "cli/run_progress.h"

#include <unistd.h>

#include <cstdio>

#include "cli/commands.h"
#include "model/text_escape.h"

namespace cli {

namespace {

volatile sig_atomic_t g_interrupted = 0;

// Sets a flag and no more, since neither printing nor throwing is allowed inside a signal handler.
void note_interrupt(int) {
    g_interrupted = 1;
}

// The clock is read once in this many scans: a scan takes well under a
// microsecond, so the run still answers within a millisecond.
constexpr unsigned kScansBetweenLooks = 1024;
constexpr auto kQuietStart = std::chrono::seconds(1);
constexpr auto kBetweenLines = std::chrono::milliseconds(250);

}  // namespace

int report_interrupted(const RunInterrupted& stop, const char* unwritten) {
    std::fprintf(stderr, "ladder-cli: run interrupted at %lld ms%s%s\n",
                 static_cast<long long>(stop.reached_ms),
                 unwritten != nullptr ? "; not written: " : "",
                 unwritten != nullptr ? model::escape_file_name(unwritten).c_str() : "");
    return kExitInterrupted;
}

RunProgress::RunProgress(std::int64_t end_ms)
    : end_ms_(end_ms),
      to_terminal_(::isatty(STDERR_FILENO) != 0),
      started_(std::chrono::steady_clock::now()),
      shown_(started_) {
    // Cleared before the handler goes in, so an interrupt left over from an earlier run does not
    // end this one.
    g_interrupted = 0;
    struct sigaction catching {};
    catching.sa_handler = note_interrupt;
    catching.sa_flags = SA_RESTART;  // a line being printed is not cut
    sigemptyset(&catching.sa_mask);
    ::sigaction(SIGINT, &catching, &previous_);
}

RunProgress::~RunProgress() {
    ::sigaction(SIGINT, &previous_, nullptr);
    if (shown_once_) std::fputs("\r\x1B[K", stderr);
}

void RunProgress::scan(const sim::State& state) {
    // The state's time is already the end of the scan just run, so one scan is taken off: at 50 ms
    // with 10 ms scans it reports 40.
    if (g_interrupted != 0) throw RunInterrupted{state.time_ms() - state.scan_ms};
    if (!to_terminal_ || ++scans_ % kScansBetweenLooks != 0) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - started_ < kQuietStart || now - shown_ < kBetweenLines) return;
    shown_ = now;
    shown_once_ = true;
    const auto reached = static_cast<long long>(state.time_ms());
    // The carriage return rewrites the same line. A run of length 0 shows 100% rather than
    // dividing by zero.
    std::fprintf(stderr, "\rladder-cli: run at %lld of %lld ms (%lld%%)", reached,
                 static_cast<long long>(end_ms_),
                 end_ms_ > 0 ? reached * 100 / static_cast<long long>(end_ms_) : 100LL);
    std::fflush(stderr);
}

}  // namespace cli
