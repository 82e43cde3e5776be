// Draws a picture with the surface's own primitives from commands read on
// standard input and writes it as a 640x480 PNG, so that a screenshot of the
// editor can be compared with what a part of its screen must look like.
// Usage: reference_picture OUT.png < COMMANDS
//
// One command a line, coordinates in surface pixels, colours as palette numbers:
//   bar LEFT TOP RIGHT BOTTOM COLOUR    solid filled bar
//   line X1 Y1 X2 Y2 COLOUR             solid one-pixel line
//   text X Y COLOUR TEXT                8x8 text; TEXT is the rest of the line, blanks kept
// Everything not drawn stays black.
#include <cstdio>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/graphics.h"
#include "platform/scripted.h"

namespace {

bool draw(const std::string& command_line) {
    std::istringstream in(command_line);
    std::string command;
    in >> command;
    int a = 0, b = 0, c = 0, d = 0, colour = 0;
    if (command == "bar" && in >> a >> b >> c >> d >> colour) {
        setfillstyle(SOLID_FILL, colour);
        bar(a, b, c, d);
    } else if (command == "line" && in >> a >> b >> c >> d >> colour) {
        setcolor(colour);
        line(a, b, c, d);
    } else if (command == "text" && in >> a >> b >> colour && in.get() == ' ') {
        std::string text;
        std::getline(in, text);
        setcolor(colour);
        outtextxy(a, b, text.c_str());
    } else {
        return command.empty();
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: reference_picture OUT.png < COMMANDS\n", stderr);
        return 2;
    }
    platform::install_front_end(platform::scripted::kFrontEnd);
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    std::string command_line;
    for (int number = 1; std::getline(std::cin, command_line); ++number) {
        if (!draw(command_line)) {
            std::fprintf(stderr, "reference_picture: line %d: cannot draw '%s'\n", number,
                         command_line.c_str());
            return 2;
        }
    }
    if (!platform::scripted::write_png(argv[1])) {
        std::fprintf(stderr, "reference_picture: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
