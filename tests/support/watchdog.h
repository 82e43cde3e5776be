// Ends a run that stops answering. A monkey or fuzzing session calls alive()
// after every event; when none comes for `limit`, a thread of the watchdog
// writes "hang: WHAT: no answer for N s after step K" to standard error and
// ends the process with kHangStatus. Nothing else is possible: code stuck in
// a loop or in a blocking call cannot be unwound from outside.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace scenario {

inline constexpr int kHangStatus = 75;

class Watchdog {
  public:
    Watchdog(std::string what, std::chrono::milliseconds limit);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // The run answered: `step` events or runs are done.
    void alive(std::uint64_t step) { step_.store(step, std::memory_order_relaxed); }

  private:
    void watch();

    const std::string what_;
    const std::chrono::milliseconds limit_;
    std::atomic<std::uint64_t> step_{0};
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace scenario
