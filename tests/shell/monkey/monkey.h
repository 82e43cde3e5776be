// Monkey sessions: the whole editor (welcome screen, main loop, every handler
// and dialog) on the scripted front end, fed a long random stream of events
// (events.h), its state checked after every single event (invariants.h).
// Exit and the close button end the program; the session starts it again and
// goes on counting. A session runs in a fresh temporary folder of its own,
// where Save writes and Open reads, so a seed always replays the same run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace monkey {

struct Failure {
    std::uint64_t event;  // 1-based: the program broke while handling this event
    std::string what;
};

struct Report {
    std::uint64_t seed = 0;
    std::uint64_t events = 0;      // events fed, over all starts of the program
    std::uint64_t restarts = 0;    // times the program ended and was started again
    std::uint64_t saves = 0;       // files written, each compared with the program held
    std::uint64_t opens = 0;       // files opened, each compared with the program read
    std::uint64_t runs = 0;        // runs of run mode, each held against the simulator
    std::uint64_t scans = 0;       // their scans, each state compared
    std::uint64_t run_clicks = 0;  // clicks on operands while running
    std::optional<Failure> failure;
};

// Feeds `events` events drawn from `seed`, or fewer when the state breaks,
// a Save or an Open disagrees with the program held, or run mode's scans
// disagree with the simulator's after the same clicks (run_watch.h). A crash or a
// sanitizer report ends the process, and so does a hang (no event for 30 s:
// the watchdog reports it); the caller says which seed runs before it runs.
Report run(std::uint64_t seed, std::uint64_t events);

// One line: the seed, the events fed, the restarts, the saves and opens
// compared, the runs and scans held against the simulator, and the failure if any.
std::string describe(const Report& report);

}  // namespace monkey
