// The editor in a web page: `ladder [FILE]` on the browser front end. The
// page passes FILE (Module.arguments) for ?open=NAME and for an uploaded
// file, asks which file the program is saved under (Download) and for the
// saved program's exports (Export PLCopen XML).
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <variant>

#include "console/chinese_text.h"
#include "platform/frontend_browser.h"
#include "shell/editor_exit.h"
#include "shell/main_loop.h"
#include "shell/start_screens.h"
#include "sim/plcopen_xml.h"

namespace {
model::Grid grid;
model::EditorState editor_state{};
std::string exported;      // the last export, kept for the page to read
std::string export_error;  // why the last export gave nothing
}  // namespace

// The name Save writes under, relative to the working folder; "" before any.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ladder_program_file() {
    return editor_state.filename;
}

// The saved program as a PLCopen XML project, or "" with the reason in
// ladder_export_error(): no program saved yet, or one the simulator refuses.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ladder_export_plcopen() {
    exported.clear();
    model::ReadFailure failure;
    const int fd = editor_state.filename[0] == '\0'
                       ? -1
                       : model::open_regular_file(editor_state.filename, &failure);
    const model::RowList head = fd < 0 ? nullptr : model::read_program(fd, &failure);
    if (fd >= 0) ::close(fd);
    if (!head) {
        export_error = "Save the program first (文件 → 保存), then export it.";
        return exported.c_str();
    }
    const std::variant<std::string, sim::Refusal> project = sim::export_plcopen_xml(
        head.get(), {sim::program_name_of(editor_state.filename), sim::kDefaultScanMs,
                     sim::xml_date_time(std::time(nullptr))});
    if (const sim::Refusal* refusal = std::get_if<sim::Refusal>(&project)) {
        export_error = "Not exported: " + sim::describe(*refusal);
        return exported.c_str();
    }
    exported = std::get<std::string>(project);
    return exported.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* ladder_export_error() {
    return export_error.c_str();
}

int main(int argc, char** argv) {
    // The runtime starts with the file mode mask 0777, under which every file
    // the editor saves would get no permission at all and could not be
    // opened again: the mask a login gives instead.
    ::umask(022);
    platform::install_front_end(platform::browser::front_end);
    if (!console::choose_hzk16("ladder")) return 1;
    shell::start_editor();
    shell::run_editor_on(grid, &editor_state, argc > 1 ? argv[1] : nullptr);
    shell::exit_editor();
}
