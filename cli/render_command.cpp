// ladder-cli render FILE OUT.png [--il | --check]: the editor's screen right
// after opening FILE, or at the instruction list or the ladder check, drawn by
// the editor's own code on the scripted front end and written as PNG.
//
// The mouse cursor is not drawn: MouseMath never runs here, so the cursor
// image stays empty and MouseOn and MouseOff paint nothing.
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/commands.h"
#include "console/GRAPH.h"
#include "console/HANZI.h"
#include "platform/scripted.h"
#include "shell/MENUCMD.h"
#include "shell/ONSTART.h"
#include "shell/REFLASH.h"
#include "shell/TEXTS.h"

namespace {

namespace sc = platform::scripted;

enum class Moment { opened, instruction_list, check };

bool read_moment(const char* option, Moment* moment) {
    if (option == nullptr) {
        *moment = Moment::opened;
    } else if (std::strcmp(option, "--il") == 0) {
        *moment = Moment::instruction_list;
    } else if (std::strcmp(option, "--check") == 0) {
        *moment = Moment::check;
    } else {
        return false;
    }
    return true;
}


// The editing screen with the program in view as the Open command leaves it
// (row 0 at the top, no cell selected) once its pull-down has closed.
void draw_opened(Grid worket, PRO_STATUES* state) {
    start_graphics(text::kTitle);
    MainWin2();
    state->tabley = 0;
    lktote(state->head.get(), worket, state->tabley);
    reflash(worket, state);
}

// Runs the View command, which waits for a key or a click once its picture is
// up; the picture is written in that wait, and the empty script ends the run.
bool write_when_waiting(void (*command)(Grid, PRO_STATUES*), Grid worket, PRO_STATUES* state,
                        const char* png) {
    bool written = false;
    sc::set_script({sc::call([&] { written = sc::write_png(png); })});
    try {
        command(worket, state);
    } catch (const sc::ScriptEnded&) {
    }
    return written;
}

int run_render(char* const* operands) {
    const char* png = operands[1];
    Moment moment;
    if (!read_moment(operands[2], &moment)) {
        std::fprintf(stderr, "ladder-cli: render takes --il or --check, not '%s'\n", operands[2]);
        return kExitFailure;
    }
    PRO_STATUES state{};
    state.head = load_program(operands[0]);
    if (!state.head) return kExitFailure;
    // A picture with blank labels would pass for the editor's screen.
    if (!choose_hzk16("ladder-cli")) return kExitFailure;

    Grid worket;
    draw_opened(worket, &state);
    bool written = false;
    switch (moment) {
        case Moment::opened:
            written = sc::write_png(png);
            break;
        case Moment::instruction_list:
            written = write_when_waiting(ViewZiling, worket, &state, png);
            break;
        case Moment::check:
            written = write_when_waiting(ViewTixin, worket, &state, png);
            break;
    }
    if (!written) {
        std::fprintf(stderr, "ladder-cli: cannot write '%s'\n", png);
        return kExitFailure;
    }
    return kExitDone;
}

}  // namespace

const Command kRenderCommand = {
    .name = "render",
    .operands = "FILE OUT.png [--il|--check]",
    .operand_count = 2,
    .summary = "draw the editor's screen with FILE open as PNG (no mouse cursor)",
    .run = run_render,
    .optional_operands = 1,
};
