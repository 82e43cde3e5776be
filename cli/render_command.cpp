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

// The flag given, if any: --il or --check.
Moment moment_of(const char* flag) {
    if (flag == nullptr) return Moment::opened;
    return std::strcmp(flag, "--il") == 0 ? Moment::instruction_list : Moment::check;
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

// Writes the screen as it is now to `png` ("-": standard output).
bool write_screen(const char* png) {
    return write_output(png, [](std::FILE* out) { return sc::write_png(out); });
}

// Runs the View command, which waits for a key or a click once its picture is
// up; the picture is written in that wait, and the empty script ends the run.
bool write_when_waiting(void (*command)(Grid, PRO_STATUES*), Grid worket, PRO_STATUES* state,
                        const char* png) {
    bool written = false;
    sc::set_script({sc::call([&] { written = write_screen(png); })});
    try {
        command(worket, state);
    } catch (const sc::ScriptEnded&) {
    }
    return written;
}

int run_render(char* const* operands) {
    const char* png = operands[1];
    const Moment moment = moment_of(operands[2]);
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
            written = write_screen(png);
            break;
        case Moment::instruction_list:
            written = write_when_waiting(ViewZiling, worket, &state, png);
            break;
        case Moment::check:
            written = write_when_waiting(ViewTixin, worket, &state, png);
            break;
    }
    return written ? kExitDone : kExitFailure;
}

}  // namespace

const Command kRenderCommand = {
    .name = "render",
    .operands = "FILE OUT.png [--il|--check]",
    .operand_count = 2,
    .summary = "draw the editor's screen with FILE open as PNG (no mouse cursor)",
    .run = run_render,
    .optional_operands = 1,
    .details =
        "--il: at the instruction list; --check: while the check's message is open.\n"
        "Needs the font file hzk16, looked up as the editor looks it up.\n",
};
