// The editor in a web page: `ladder --lang en|zh [FILE]` on the browser front
// end. The page passes the language it chose and FILE (Module.arguments) for
// ?open=NAME and for an uploaded file, asks which file the program is saved
// under (Download), whether it has unsaved changes, has the editor ask in its
// own box whether they may go (Upload, Open), and asks for the saved
// program's exports (Export ST, Export PLCopen XML). The page fetches only
// the glyphs the editor draws (hzk16.subset); they become the font file hzk16
// beside the program.
#include <emscripten.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <string>
#include <variant>

#include "console/chinese_text.h"
#include "console/font_subset.h"
#include "platform/frontend_browser.h"
#include "shell/editor_exit.h"
#include "shell/language.h"
#include "shell/main_loop.h"
#include "shell/start_screens.h"
#include "shell/unsaved_changes.h"
#include "sim/iec_names.h"
#include "sim/plcopen_xml.h"
#include "sim/program.h"
#include "sim/structured_text.h"

namespace {
model::Grid grid;
shell::EditorState editor_state{};

// The font file beside the program, from the subset the page fetched there.
void expand_font_beside_program() {
    char program[4096];
    const ssize_t length = ::readlink("/proc/self/exe", program, sizeof program - 1);
    if (length <= 0) return;
    const std::string path(program, static_cast<std::size_t>(length));
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    console::expand_font_subset(folder + "hzk16.subset", folder + "hzk16");
}
std::string exported;      // the last export, kept for the page to read
std::string export_error;  // why the last export gave nothing
}  // namespace

// The name Save writes under, relative to the working folder; "" before any.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ladder_program_file() {
    return editor_state.filename;
}

// 1 while the program differs from its file: the page's leave-page guard,
// Upload, Open and Download ask first then.
extern "C" EMSCRIPTEN_KEEPALIVE int ladder_has_unsaved_changes() {
    return shell::has_unsaved_changes() ? 1 : 0;
}

namespace {
// The page's field is reached by its quoted name, which the optimiser of ladder.js keeps.
// clang-format off
EM_JS(void, tell_page_discard_answer, (int discard), {
    if (Module['onDiscardAnswer']) Module['onDiscardAnswer'](discard !== 0);
});
// clang-format on

void answer_page(bool discard) {
    tell_page_discard_answer(discard ? 1 : 0);
}
}  // namespace

// The editor asks on its picture, in its own box as 打开 does, whether the
// unsaved changes may go; Module.onDiscardAnswer(true) follows for 确定,
// (false) for 取消. Upload and the folder list's Open ask this.
extern "C" EMSCRIPTEN_KEEPALIVE void ladder_ask_to_discard_changes() {
    shell::ask_whether_to_discard_changes(answer_page);
    platform::browser::wake_for_input();
}

// The saved program as a PLCopen XML project, or "" with the reason in
// ladder_export_error(): no program saved yet, or one the simulator refuses.
namespace {

// The saved program, read back as the exports take it; null, with the
// reason kept for the page, when there is none yet.
model::RowList saved_program() {
    model::ReadFailure failure;
    const int fd = editor_state.filename[0] == '\0'
                       ? -1
                       : model::open_regular_file(editor_state.filename, &failure);
    model::RowList head = fd < 0 ? nullptr : model::read_program(fd, &failure);
    if (fd >= 0) ::close(fd);
    if (!head) export_error = "Save the program first (文件 → 保存), then export it.";
    return head;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* ladder_export_plcopen() {
    exported.clear();
    const model::RowList head = saved_program();
    if (!head) return exported.c_str();
    const std::variant<std::string, sim::Refusal> project = sim::export_plcopen_xml(
        head.get(), {sim::iec_program_name_of_file(editor_state.filename), sim::kDefaultScanMs,
                     sim::xml_date_time(std::time(nullptr))});
    if (const sim::Refusal* refusal = std::get_if<sim::Refusal>(&project)) {
        export_error = "Not exported: " + sim::describe(*refusal);
        return exported.c_str();
    }
    exported = std::get<std::string>(project);
    return exported.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* ladder_export_st() {
    exported.clear();
    const model::RowList head = saved_program();
    if (!head) return exported.c_str();
    const std::variant<sim::Program, sim::Refusal> compiled = sim::compile(head.get());
    if (const sim::Refusal* refusal = std::get_if<sim::Refusal>(&compiled)) {
        export_error = "Not exported: " + sim::describe(*refusal);
        return exported.c_str();
    }
    exported = sim::export_structured_text(
        head.get(), std::get<sim::Program>(compiled),
        {sim::iec_program_name_of_file(editor_state.filename), sim::kDefaultScanMs});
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
    platform::install_front_end(platform::browser::kFrontEnd);
    int first_file = 1;
    if (argc > 2 && std::strcmp(argv[1], "--lang") == 0) {
        shell::set_language(shell::language_named(argv[2]).value_or(shell::Language::chinese));
        first_file = 3;
    }
    expand_font_beside_program();
    if (!console::choose_hzk16("ladder")) return 1;
    shell::start_editor();
    shell::run_editor_on(grid, &editor_state, argc > first_file ? argv[first_file] : nullptr);
    shell::exit_editor();
}
