// The adapter to the graphics surface and the keyboard.
#pragma once

// Starts graphics with adapter detection, the picture titled `title`. When no
// picture can be opened (no display) it says so in one line on stderr and ends
// the program with status 1.
void start_graphics(const char* title);
void close_graphics();
// Ends the program with `status`, graphics closed before.
[[noreturn]] void end_program(int status);
// Reads one key without echo and returns its byte.
int read_key();
