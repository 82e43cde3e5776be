// A long simulated run as the user sees it: its progress on standard error
// when that is a terminal and the run has taken more than a second, and an
// interrupt (Ctrl+C, SIGINT) that ends it after the scan it arrives in.
#pragma once

#include <signal.h>

#include <chrono>
#include <cstdint>

#include "sim/state.h"

namespace cli {

// Thrown out of the run by scan() once SIGINT has arrived.
struct RunInterrupted {
    std::int64_t reached_ms;
};

// Says on stderr where the run was interrupted and, when given, the output
// file it left unwritten; the exit status of an interrupted run.
int report_interrupted(const RunInterrupted& stop, const char* unwritten = nullptr);

class RunProgress {
  public:
    // For a run up to end_ms; SIGINT is caught from now on.
    explicit RunProgress(std::int64_t end_ms);
    // The progress line cleared, SIGINT's handling as it was.
    ~RunProgress();
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;

    // After every scan: shows the progress now and then; throws
    // RunInterrupted after an interrupt.
    void scan(const sim::State& state);

  private:
    std::int64_t end_ms_;
    bool to_terminal_;
    std::chrono::steady_clock::time_point started_, shown_;
    bool shown_once_ = false;
    unsigned scans_ = 0;
    struct sigaction previous_ {};
};

}  // namespace cli
