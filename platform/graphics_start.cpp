// Start and close of the graphics surface. Kept apart from the drawing so that
// whatever draws without opening a picture (tests, tools) needs no front end.
#include <string>

#include "platform/front_end.h"
#include "platform/graphics.h"
#include "platform/surface.h"

namespace {
int last_result = grOk;
std::string title;
std::uint64_t title_changes = 0;
}  // namespace

void platform::set_picture_title(const char* new_title) {
    title = new_title;
    ++title_changes;
}

const char* platform::picture_title() {
    return title.c_str();
}

std::uint64_t platform::picture_title_changes() {
    return title_changes;
}

// Driver and mode need no detection: there is one surface of one mode.
void initgraph(int* /*graphdriver*/, int* /*graphmode*/, const char* /*pathtodriver*/) {
    platform::surface_reset();
    last_result = platform::front_end_open() ? grOk : grNotDetected;
}

int graphresult() {
    return last_result;
}

void closegraph() {
    platform::front_end_close();
}
