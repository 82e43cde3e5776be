/*
 * Runs a thread that samples the step counter and ends the process once the counter has stood
 * still for the limit. Only a changed value counts as an answer, so alive() has to be given a new
 * step each time.
 */
#include "tests/support/watchdog.h"

#include <cstdio>
#include <cstdlib>

namespace scenario {

// thread_ is the last member declared, so everything watch uses is already built when the thread
// starts.
Watchdog::Watchdog(std::string what, std::chrono::milliseconds limit)
    : what_(std::move(what)), limit_(limit), thread_([this] { watch(); }) {}

Watchdog::~Watchdog() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex so that the waiting thread cannot miss the change between its test
        // and its wait.
        stopping_ = true;
    }
    stop_.notify_one();
    thread_.join();
}

void Watchdog::watch() {
    std::unique_lock lock(mutex_);
    std::uint64_t seen = step_.load(std::memory_order_relaxed);
    auto last_answer = std::chrono::steady_clock::now();
    // Looks a few times per limit, so a hang is reported at most a quarter
    // of the limit late.
    const auto period = limit_ / 4 + std::chrono::milliseconds(1);
    while (!stop_.wait_for(lock, period, [this] { return stopping_; })) {
        const std::uint64_t now_at = step_.load(std::memory_order_relaxed);
        const auto now = std::chrono::steady_clock::now();
        if (now_at != seen) {
            seen = now_at;
            last_answer = now;
            continue;
        }
        if (now - last_answer < limit_) continue;
        const auto seconds = std::chrono::duration<double>(now - last_answer).count();
        std::fprintf(stderr, "hang: %s: no answer for %.1f s after step %llu\n", what_.c_str(),
                     seconds, static_cast<unsigned long long>(seen));
        std::fflush(stderr);
        // Leaves without running destructors or exit handlers, which could themselves wait on the
        // stuck code.
        std::_Exit(kHangStatus);
    }
}

}  // namespace scenario
