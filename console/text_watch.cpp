/*
 * Passes each reported string to the one installed watch. The platform's own text hook is set only
 * while a watch is, and its strings arrive marked as small.
 */
#include "console/text_watch.h"

#include "platform/surface.h"

namespace console {

namespace {

TextWatch current_watch = nullptr;

void report_small_text(const char* text) {
    report_drawn_text(text, TextFont::small);
}

}  // namespace

void watch_drawn_text(TextWatch watch) {
    current_watch = watch;
    platform::watch_outtext(watch ? report_small_text : nullptr);
}

void report_drawn_text(const char* text, TextFont font) {
    if (current_watch) current_watch(text, font);
}

}  // namespace console
