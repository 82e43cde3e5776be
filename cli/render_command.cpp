// ladder-cli render FILE OUT.png [--il | --check | --run SCRIPT --at MS]
// [--lang en|zh]: the editor's screen right after opening FILE, or at the
// instruction list, the ladder check, or in run mode at a moment of a
// scripted run, drawn by the editor's own code on the scripted front end in
// Chinese (or the language --lang names) and written as PNG.
//
// The mouse cursor is not drawn: init_cursor never runs here, so the cursor
// image stays empty and draw_cursor_at and erase_cursor paint nothing.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/run_progress.h"
#include "cli/sim_files.h"
#include "console/chinese_text.h"
#include "console/screen_session.h"
#include "platform/scripted.h"
#include "shell/cell_drawing.h"
#include "shell/language.h"
#include "shell/menu_commands.h"
#include "shell/run_draw.h"
#include "shell/run_session.h"
#include "shell/start_screens.h"
#include "shell/texts.h"

namespace cli {

namespace {

namespace sc = platform::scripted;

enum class Moment { opened, instruction_list, check, running };

// The run mode's moment: --run SCRIPT --at MS.
struct RunMoment {
    const char* script = nullptr;
    std::int64_t at_ms = 0;
};

// The moment the options ask for; false with the wrong call's message.
bool read_moment(char* const* options, Moment* moment, RunMoment* run, std::string* why) {
    *why = "render takes --il, --check or --run SCRIPT --at MS";
    const char* option = options[0];
    if (option == nullptr) {
        *moment = Moment::opened;
        return true;
    }
    if (std::strcmp(option, "--run") == 0) {
        *moment = Moment::running;
        run->script = options[1];
        if (run->script == nullptr || options[2] == nullptr ||
            std::strcmp(options[2], "--at") != 0 || options[4] != nullptr)
            return false;
        const std::optional<std::int64_t> at = read_count(options[3], sim::kLongestRunMs);
        if (!at) {
            *why = std::string("render: --at takes ") + kRunTimeRange;
            return false;
        }
        run->at_ms = *at;
        return true;
    }
    if (options[1] != nullptr) return false;
    if (std::strcmp(option, "--il") == 0) {
        *moment = Moment::instruction_list;
    } else if (std::strcmp(option, "--check") == 0) {
        *moment = Moment::check;
    } else {
        return false;
    }
    return true;
}

// Run mode at `at_ms` of the scripted run: the grid with its energized cells
// and the status bar, as the editor shows them after that moment's scan.
bool draw_running(const model::Grid grid, shell::EditorState* state, const char* program,
                  const RunMoment& run) {
    std::variant<shell::RunSession, sim::Refusal> session =
        shell::RunSession::start(state->head.get());
    if (const auto* refusal = std::get_if<sim::Refusal>(&session)) {
        report_file(program, "cannot run: " + sim::describe(*refusal));
        return false;
    }
    const std::optional<std::vector<sim::Step>> steps = load_script(run.script);
    if (!steps) return false;
    shell::RunSession& running = std::get<shell::RunSession>(session);
    RunProgress progress(run.at_ms);
    running.follow(*steps, run.at_ms, [&](const sim::State& after) { progress.scan(after); });
    shell::RunLooks drawn;
    shell::draw_run_grid(grid, state->top_row, running, drawn);
    shell::draw_run_status(running);
    return true;
}

// The editing screen with the program in view as the Open command leaves it
// (row 0 at the top, no cell selected) once its pull-down has closed.
void draw_opened(model::Grid grid, shell::EditorState* state) {
    console::start_graphics(shell::text::kTitle);
    shell::draw_editing_screen();
    state->top_row = 0;
    model::rows_to_grid(state->head.get(), grid, state->top_row);
    shell::draw_grid(grid, state);
}

// The picture and the files it is drawn from, which it may not replace.
struct Output {
    const char* png;
    std::vector<std::string> inputs;
};

// Writes the screen as it is now to the output ("-": standard output).
bool write_screen(const Output& output) {
    return write_binary_output(
        output.png, [](std::FILE* out) { return sc::write_png(out); }, output.inputs);
}

// Runs the View command, which waits for a key or a click once its picture is
// up; the picture is written in that wait, and the empty script ends the run.
bool write_when_waiting(void (*command)(model::Grid, shell::EditorState*), model::Grid grid,
                        shell::EditorState* state, const Output& output) {
    bool written = false;
    sc::set_script({sc::call([&] { written = write_screen(output); })});
    try {
        command(grid, state);
    } catch (const sc::ScriptEnded&) {
    }
    return written;
}

// Takes `--lang VALUE`, which the call lists after the moment's options, out
// of `options`; Chinese when it is not there.
bool read_language(std::vector<char*>* options, shell::Language* language) {
    *language = shell::Language::chinese;
    const auto at = std::find_if(options->begin(), options->end(), [](const char* option) {
        return option != nullptr && std::strcmp(option, "--lang") == 0;
    });
    if (at == options->end()) return true;
    if (at[1] == nullptr) return false;
    const std::optional<shell::Language> named = shell::language_named(at[1]);
    if (!named) return false;
    *language = *named;
    options->erase(at, at + 2);
    return true;
}

int run_render(char* const* operands) {
    std::vector<char*> options;
    for (char* const* option = operands + 2; *option != nullptr; ++option)
        options.push_back(*option);
    options.push_back(nullptr);
    shell::Language language;
    if (!read_language(&options, &language)) return report_wrong_call("--lang takes en or zh");
    Moment moment = Moment::opened;
    RunMoment run;
    if (std::string why; !read_moment(options.data(), &moment, &run, &why))
        return report_wrong_call(why);
    shell::set_language(language);
    Output output{operands[1], {operands[0]}};
    if (moment == Moment::running) output.inputs.emplace_back(run.script);
    shell::EditorState state{};
    state.head = load_program(operands[0]);
    if (!state.head) return kExitFailure;
    // A picture with blank labels would pass for the editor's screen.
    if (!console::choose_hzk16("ladder-cli")) return kExitFailure;

    model::Grid grid;
    draw_opened(grid, &state);
    bool written = false;
    switch (moment) {
        case Moment::opened:
            written = write_screen(output);
            break;
        case Moment::instruction_list:
            written = write_when_waiting(shell::show_instruction_list, grid, &state, output);
            break;
        case Moment::check:
            written = write_when_waiting(shell::show_ladder_check, grid, &state, output);
            break;
        case Moment::running:
            try {
                if (!draw_running(grid, &state, operands[0], run)) return kExitFailure;
            } catch (const RunInterrupted& stop) {
                return report_interrupted(stop, output.png);
            }
            written = write_screen(output);
            break;
    }
    return written ? kExitDone : kExitFailure;
}

}  // namespace

const Command kRenderCommand = {
    .name = "render",
    .operands = "FILE OUT.png [--il|--check] [--run SCRIPT] [--at MS] [--lang LANG]",
    .operand_count = 2,
    .summary = "draw the editor's screen with FILE open as PNG (no mouse cursor)",
    .run = run_render,
    .details =
        "--il: at the instruction list; --check: while the check's message is open;\n"
        "--run SCRIPT --at MS: in run mode at MS milliseconds of the simulated run of\n"
        "SCRIPT (the inputs of `ladder-cli sim`).\n"
        "--lang en|zh: the screen's texts in English or in Chinese (the default).\n"
        "Needs the font file hzk16, looked up as the editor looks it up.\n",
};

}  // namespace cli
