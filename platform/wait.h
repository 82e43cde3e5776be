// Waiting without spinning. The program's loops poll; the polling ends here.
// Every driver query counts; while fewer than kQueriesBeforeWait queries have
// been made since the last new input, queries answer at once. After that a
// query makes the front end present the surface (if it changed) and wait for
// the next input. A keyboard read with nothing buffered waits at once.
#pragma once

#include <cstdint>

namespace platform {

constexpr int kQueriesBeforeWait = 16;

// Called by every driver query.
void note_query();
// Called by the feeders when something new arrived.
void note_input();
// How many times new input has been noted; a front end waits until it grows.
std::uint64_t inputs_noted();
// Forgets the queries counted so far, as at start.
void wait_reset();

}  // namespace platform
