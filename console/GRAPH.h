// The adapter to the graphics surface and the keyboard.
#pragma once

// Starts graphics with adapter detection. When no picture can be opened (no
// display) it says so in one line on stderr and ends the program with status 1.
void start_graphics();
void close_graphics();
// Reads one key without echo and returns its byte.
int read_key();
