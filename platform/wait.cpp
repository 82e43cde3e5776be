#include "platform/wait.h"

#include "platform/front_end.h"

namespace platform {
namespace {

// Queries made since the last new input, counting the one that waited.
int queries_since_input = 0;
std::uint64_t inputs = 0;
// Queries made by code the front end runs while it waits (a script's call
// step, the window's close handler) answer at once instead of waiting again.
bool waiting = false;

struct WaitingScope {
    WaitingScope() { waiting = true; }
    ~WaitingScope() { waiting = false; }
};

}  // namespace

void note_query() {
    if (queries_since_input == kQueriesBeforeWait && !waiting) {
        const WaitingScope scope;
        front_end_wait();
    }
    if (queries_since_input < kQueriesBeforeWait) ++queries_since_input;
}

void note_input() {
    queries_since_input = 0;
    ++inputs;
}

std::uint64_t inputs_noted() {
    return inputs;
}

void wait_reset() {
    queries_since_input = 0;
}

}  // namespace platform
