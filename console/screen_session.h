// The adapter to the graphics surface and the keyboard.
#pragma once

#include <cstdint>

namespace console {

// Starts graphics with adapter detection, the picture titled `title`. When no
// picture can be opened (no display) it says so in one line on stderr and ends
// the program with status 1.
void start_graphics(const char* title);
void close_graphics();
// The picture's title from now on; an open picture shows it from the next wait.
void set_title(const char* title);
// Runs at the start of every wait for input (null: nothing), for what the
// program keeps current while the user looks.
void run_before_each_wait(void (*hook)());
// Ends the program with `status`, graphics closed before.
[[noreturn]] void end_program(int status);
// Reads one key without echo and returns its byte.
int read_key();
// The next key byte when one is buffered, else -1: never waits.
int read_key_now();
// The front end's clock in milliseconds (the script's moves only when the
// script moves it).
std::int64_t clock_ms();
// A wait still waiting at clock_ms() == ms ends then, as if input had come;
// -1 sets none.
void wake_at(std::int64_t ms);

}  // namespace console
