// Drives the whole editor (run_editor_on on the scripted front end) with pointer
// moves, clicks of both buttons and key bytes decoded from the input, until
// the script runs out or the program ends. After every event, and once more
// at the end, it checks what must hold whatever the user does:
//  - rows numbered 0..n-1 in list order, at most 32768 of them;
//  - cur_x and cur_y in 0..9, top_row >= 0, next_instruction in 0..99;
//  - every text field terminated (cells of the list, the grid, the undo grid
//    and the clipboard; file name, search text, instruction lines);
//  - every cell holding an id in 0..26, until a file with foreign ids has
//    been opened;
//  - after a Save, the file written holds the program held; after an Open,
//    the program held is the file read (tests/support/program_file_watch.h);
//  - in run mode, the state its scans leave is the simulator's after the
//    same clicks on contacts and coils (tests/support/run_watch.h);
// and after the run, in the folder the editor saved into: only names a user
// can type (no temporary file left), every file written a whole program.
//
// The run happens in a folder of its own that holds, afresh for every input:
//   A  a program of 23 rows whose ids are 0..26, each of them somewhere;
//   B  12 rows of foreign ids (27, 32767, -1 ...) and text fields without NUL;
//   C  419 bytes, refused as cut short;
//   D  a folder, which can be neither opened nor saved onto;
//   R  a program the checker accepts, with contacts and coils of every letter,
//      a timer and a counter, for run mode.
// The name tokens type these names (the field upper-cases them) and E.
//
// Input: a sequence of events; each is an opcode byte and its operands
// (missing bytes read as 0). At most kMaxEvents events are taken. They are
// played through the scenario harness, so a click is a press and a release
// after the pointer has wiggled on the target long enough for the main loop
// and the handler to come round, repeated while nothing reacts, as a user
// clicks again; the raw events give the handlers every other timing.
//   op % 15: 0..3 left click on a target; 4 right click on a target;
//            5 move onto a target; 6 a name or operand token; 7 one to four
//            raw key bytes; 8 a bare press of the left button; 9 a bare
//            release; 10 both buttons pressed and released; 11 one bare move
//            to a point anywhere; 12 one press and release where the pointer
//            is; 13 a run mode key (F5, F6, F7, a paging key); 14 the clock
//            moved on by 10..600 ms, then a move onto the status bar.
//   A target is three bytes: a kind of spot (menu labels and items, palette
//   and toolbar buttons, cells, dialog and message box buttons, fields, the
//   title bar and its close button, gaps, beside the grid, anywhere), which
//   one, and a jitter byte: an offset of -3..4 pixels in each direction (for
//   a cell, -29..34 across it) and the direction the pointer wiggles in.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "il/instruction_list.h"
#include "model/program.h"
#include "platform/scripted.h"
#include "shell/editor_state.h"
#include "tests/support/editor_session.h"
#include "tests/support/program_file_watch.h"
#include "tests/support/run_watch.h"

using namespace model;
using namespace shell;
using namespace il;

namespace {

namespace fs = std::filesystem;

constexpr int kMaxEvents = 256;

std::string g_home;    // the folder the fuzzer was started in
std::string g_folder;  // the folder the editor runs in

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    if (!g_home.empty() && ::chdir(g_home.c_str()) != 0) std::perror("chdir");
    std::abort();
}

void check(bool ok, const char* what) {
    if (!ok) fail(what);
}

class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// ---------------------------------------------------------------- seed files

// One 42-byte cell record with its text fields taken byte for byte, so a
// field may be left without a terminator.
void put_cell(std::string& file, std::int16_t id, std::string_view name, std::string_view parameter,
              std::string_view spare_text) {
    const auto bits = static_cast<std::uint16_t>(id);
    file += static_cast<char>(bits & 0xFF);
    file += static_cast<char>(bits >> 8);
    for (const auto& [text, width] : {std::pair{name, 10u}, {parameter, 10u}, {spare_text, 20u}}) {
        std::string field(text.substr(0, width));
        field.resize(width, '\0');
        file += field;
    }
}

std::string valid_program() {
    static constexpr std::string_view kNames[] = {"X1", "Y0", "M8255", "T5", "C255", "S999", "SET"};
    std::string file;
    for (int row = 0; row < 23; ++row) {
        for (int column = 0; column < 10; ++column) {
            const int id = (row * 7 + column * 3) % 27;
            put_cell(file, static_cast<std::int16_t>(id), id == 0 ? "" : kNames[(row + column) % 7],
                     column == 9 ? "K10" : "", "");
        }
    }
    return file;
}

std::string foreign_program() {
    static constexpr std::int16_t kIds[] = {27, 32767, -1, -32768, 100, 13, 26, 1, 9, 10, 14, -13};
    std::string file;
    for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 10; ++column)
            put_cell(file, kIds[(row + column) % 12], "X123456789", "K123456789",
                     "MMMMMMMMMMMMMMMMMMMM");
    }
    return file;
}

// Rows 0..4: X0 and M1 in series driving Y0 with Y0 in parallel to X0; X1
// driving T0 K3; T0 normally closed driving M1; the rise of X2 counting C0
// K2; C0 driving S3. Every cell an id the checker accepts where it stands.
std::string runnable_program() {
    struct Placed {
        int row, column, id;
        const char* name;
        const char* parameter;
    };
    static constexpr Placed kCells[] = {
        {0, 0, 1, "X0", ""}, {0, 1, 1, "M1", ""},   {0, 9, 9, "Y0", ""}, {1, 0, 2, "Y0", ""},
        {2, 0, 1, "X1", ""}, {2, 9, 9, "T0", "K3"}, {3, 0, 3, "T0", ""}, {3, 9, 9, "M1", ""},
        {4, 0, 7, "X2", ""}, {4, 9, 9, "C0", "K2"}, {5, 0, 1, "C0", ""}, {5, 9, 9, "S3", ""},
    };
    std::string file;
    for (int row = 0; row < 10; ++row) {
        for (int column = 0; column < 10; ++column) {
            const Placed* placed = nullptr;
            for (const Placed& cell : kCells)
                if (cell.row == row && cell.column == column) placed = &cell;
            const bool wire =
                row != 1 && row <= 5 && column > 0 && column < 9 && !(row == 0 && column == 1);
            if (placed != nullptr)
                put_cell(file, static_cast<std::int16_t>(placed->id), placed->name,
                         placed->parameter, "");
            else
                put_cell(file, wire ? kHorizontalWire : kEmptyCell, "", "", "");
        }
    }
    return file;
}

struct Seed {
    const char* name;
    std::string bytes;
};

const std::vector<Seed>& seeds() {
    static const std::vector<Seed> files = {{"A", valid_program()},
                                            {"B", foreign_program()},
                                            {"C", std::string(419, '\0')},
                                            {"R", runnable_program()}};
    return files;
}

void write_file(const std::string& name, const std::string& bytes) {
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    check(fd >= 0, "cannot create a seed file");
    check(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
          "cannot write a seed file");
    ::close(fd);
}

// Empties the folder and lays out the seeds again.
void prepare_folder() {
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
        fs::remove_all(entry.path());
    for (const Seed& seed : seeds()) write_file(seed.name, seed.bytes);
    check(::mkdir("D", 0755) == 0, "cannot make the folder seed");
}

std::string read_file(const fs::path& path) {
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    check(fd >= 0, "cannot read a saved file");
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

bool is_seed(const std::string& name, const fs::path& path) {
    for (const Seed& seed : seeds())
        if (name == seed.name) return read_file(path) == seed.bytes;
    return false;
}

// What the file dialog lets a user type: capitals, digits, blanks, '.', '-'
// and '_', with Save As's ".lad" after a name typed without a dot.
bool user_could_name(std::string name) {
    if (name.size() > 4 && name.ends_with(".lad")) name.resize(name.size() - 4);
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return c == ' ' || c == '.' || c == '-' || c == '_' || std::isdigit(c) || std::isupper(c);
    });
}

// Only what a user can name is left, and every file written is a program.
void check_folder() {
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
        const std::string name = entry.path().filename().string();
        check(user_could_name(name), "a file the user did not name is left in the folder");
        if (entry.is_directory()) {
            check(name == "D" && fs::is_empty(entry.path()), "the folder seed was changed");
            continue;
        }
        check(entry.is_regular_file(), "a saved name is not an ordinary file");
        if (is_seed(name, entry.path())) continue;
        const auto bytes = entry.file_size();
        check(bytes > 0 && bytes % kRowRecordBytes == 0 &&
                  bytes / kRowRecordBytes <= static_cast<std::uintmax_t>(kMaxRows),
              "a saved file is not a whole program");
    }
}

// ---------------------------------------------------------------- invariants

template <std::size_t N>
bool terminated(const char (&field)[N]) {
    return std::memchr(field, '\0', N) != nullptr;
}

void check_cell(const Cell& cell, bool ids_checked) {
    check(terminated(cell.name) && terminated(cell.parameter) && terminated(cell.spare_text),
          "a cell's text is not terminated");
    if (ids_checked) check(cell.id >= 0 && cell.id <= kMaxElementId, "a cell holds a foreign id");
}

void check_grid(const Grid grid, bool ids_checked) {
    for (int x = 0; x < kGridColumns; ++x)
        for (int y = 0; y < kGridRows; ++y) check_cell(grid[x][y], ids_checked);
}

class Checker {
  public:
    explicit Checker(const scenario::EditorSession& session)
        : session_(session), runs_(session.grid, session.editor_state) {}

    // Inside the wait before a left press is fed.
    void before_press() { runs_.before_press(); }

    void operator()() {
        const EditorState& s = session_.editor_state;
        // Foreign ids come in only by opening B; once that name is seen the
        // ids are no longer checked in this run.
        if (std::strcmp(s.filename, "B") == 0) foreign_ids_opened_ = true;
        const bool ids_checked = !foreign_ids_opened_;

        int rows = 0;
        for (const Row* row = s.head.get(); row != nullptr; row = row->next, ++rows) {
            check(row->row_number == rows, "rows are not numbered 0..n-1 in order");
            check(rows < kMaxRows, "more than 32768 rows");
            for (const Cell& cell : row->cells) check_cell(cell, ids_checked);
        }
        check(rows >= 1, "the row list is empty");
        check(s.cur_x >= 0 && s.cur_x < kGridColumns, "cur_x outside 0..9");
        check(s.cur_y >= 0 && s.cur_y < kGridRows, "cur_y outside 0..9");
        check(s.top_row >= 0, "tabley is negative");
        check(s.next_instruction >= 0 && s.next_instruction < kInstructionLines,
              "cmdtey outside 0..99");
        check(terminated(s.filename) && terminated(s.search_text),
              "file name or search text not terminated");
        for (const auto& line : s.instructions)
            check(std::memchr(line, '\0', kInstructionLineBytes) != nullptr,
                  "an instruction line is not terminated");
        check_grid(session_.grid, ids_checked);
        check_grid(s.undo_grid, ids_checked);
        check_cell(s.clipboard, ids_checked);
        if (const std::string what = files_.look(session_.grid, s); !what.empty())
            fail(what.c_str());
        if (const std::string what = runs_.look(); !what.empty()) fail(what.c_str());
    }

  private:
    const scenario::EditorSession& session_;
    scenario::ProgramFileWatch files_;  // the seeds as laid out count as seen
    scenario::RunWatch runs_;
    bool foreign_ids_opened_ = false;
};

// ---------------------------------------------------------------- events

using scenario::Point;

Point spot(std::uint8_t kind, std::uint8_t which) {
    switch (kind % 16) {
        case 0:
            return scenario::menu_label(static_cast<scenario::Menu>(which % 6));
        case 1:
        case 2:
            return scenario::menu_item(static_cast<scenario::Menu>(which % 6), which / 6 % 5);
        case 3:
            return scenario::palette_button(which % 15);  // 14: no button
        case 4:
            return scenario::tool(static_cast<scenario::Tool>(which % 9));
        case 5:
        case 6:
            return scenario::cell_centre(which % 10, which / 10 % 10);
        case 7: {  // parameter dialogs
            static constexpr Point kControls[] = {scenario::kDialogOk, scenario::kDialogCancel,
                                                  scenario::kDialogField};
            return kControls[which % 3];
        }
        case 8: {  // name dialogs (their field is the same) and the message box
            static constexpr Point kControls[] = {scenario::kMsgboxOk, {387, 220}};
            return kControls[which % 2];
        }
        case 9:
            return which % 2 ? Point{625, 14} : Point{20 + which, 14};  // title bar
        case 10: {                                                      // gaps
            static constexpr Point kGaps[] = {
                scenario::kPark, {300, 96}, {300, 463}, {5, 5}, {300, 44}};
            return kGaps[which % 5];
        }
        case 11:
            return {which % 2 ? 624 : 15, 101 + which % 349};  // beside the grid
        default:
            return {which * 640 / 256, (which * 37) % 480};  // anywhere
    }
}

struct Target {
    Point at;
    Point wiggle;
};

Target target(Reader& in) {
    const std::uint8_t kind = in.byte();
    const std::uint8_t which = in.byte();
    const std::uint8_t jitter = in.byte();
    static constexpr Point kWiggles[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    const Point p = spot(kind, which);
    // A cell is clicked anywhere along its width, as run mode's clicks are.
    if (kind % 16 == 5 || kind % 16 == 6)
        return {{p.x + (jitter & 63) - 29, p.y}, kWiggles[jitter >> 6]};
    return {{p.x + (jitter & 7) - 3, p.y + ((jitter >> 3) & 7) - 3}, kWiggles[jitter >> 6]};
}

constexpr const char* kTokens[] = {
    // file names: the seeds and one new name
    "a\r",
    "b\r",
    "c\r",
    "d\r",
    "e\r",
    // operands for the parameter dialog, accepted and refused
    "x1\r",
    "y0\r",
    "m8255\r",
    "t5 k100\r",
    "c255\r",
    "s999\r",
    "t256\r",
    "x8\r",
    "q1\r",
    // instruction boxes
    "set y0\r",
    "end\r",
    "pls m1\r",
    // line editing
    "\x1b",
    "\r",
    "\b",
    "1234567890123456789",
    "x0000000001 k12345678\r",
    // the runnable seed
    "r\r",
};

// F5, F6, F7, then Page Up, Page Down, up, down.
const std::string kRunModeKeys[] = {std::string("\0\x3f", 2), std::string("\0\x40", 2),
                                    std::string("\0\x41", 2), std::string("\0I", 2),
                                    std::string("\0Q", 2),    std::string("\0H", 2),
                                    std::string("\0P", 2)};

void add_event(scenario::Script& script, Reader& in, Checker& checker) {
    namespace sc = platform::scripted;
    // Every left press is read by the run watch first.
    const auto watched_press = [&checker] {
        return std::vector<sc::Step>{sc::call([&checker] { checker.before_press(); }),
                                     sc::press_button(0)};
    };
    const auto left_click = [&] {
        std::vector<sc::Step> steps = watched_press();
        steps.push_back(sc::release_button(0));
        script.raw(steps);
    };
    switch (in.byte() % 15) {
        case 0:
        case 1:
        case 2:
        case 3: {
            const Target t = target(in);
            script.move_to(t.at, t.wiggle);
            left_click();
            break;
        }
        case 4: {
            const Target t = target(in);
            script.click(t.at, t.wiggle, 1);
            break;
        }
        case 5: {
            const Target t = target(in);
            script.move_to(t.at, t.wiggle);
            break;
        }
        case 6:
            script.type(kTokens[in.byte() % std::size(kTokens)]);
            break;
        case 7: {
            std::string bytes;
            for (int n = 1 + in.byte() % 4; n > 0; --n) bytes += static_cast<char>(in.byte());
            script.type(bytes);
            break;
        }
        case 8:
            script.raw(watched_press());
            break;
        case 9:
            script.raw({sc::release_button(0)});
            break;
        case 10: {
            std::vector<sc::Step> steps = watched_press();
            steps.insert(steps.end(),
                         {sc::press_button(1), sc::release_button(1), sc::release_button(0)});
            script.raw(steps);
            break;
        }
        case 11: {
            const int x = in.byte() * 640 / 256;
            const int y = in.byte() * 480 / 256;
            script.raw({sc::move(x, y)});
            break;
        }
        case 12:
            left_click();
            break;
        case 13:
            script.type(kRunModeKeys[in.byte() % std::size(kRunModeKeys)]);
            break;
        default: {
            const int ms = 10 * (1 + in.byte() % 60);
            script.then([ms] { sc::advance_clock(ms); });
            script.raw({sc::move(100 + in.byte(), 465)});
            break;
        }
    }
}

// Working folders are named after their process. A process that does not end
// by itself (a fuzzing job stopped at the end of its time) leaves its folder;
// the next start removes every folder whose process is gone.
const std::string kFolderPrefix = "fuzz-editor-";

void remove_abandoned_folders(const fs::path& base) {
    for (const fs::directory_entry& entry : fs::directory_iterator(base)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(kFolderPrefix)) continue;
        const char* digits = name.c_str() + kFolderPrefix.size();
        char* end = nullptr;
        const long pid = std::strtol(digits, &end, 10);
        if (end == digits || *end != '\0' || pid <= 0) continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) fs::remove_all(entry.path());
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    platform::install_front_end(platform::scripted::kFrontEnd);
    g_home = fs::current_path().string();
    const fs::path base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    remove_abandoned_folders(base);
    g_folder = (base / (kFolderPrefix + std::to_string(::getpid()))).string();
    fs::remove_all(g_folder);  // left by an earlier process of the same number
    check(::mkdir(g_folder.c_str(), 0700) == 0, "cannot make the working folder");
    std::atexit([] { fs::remove_all(g_folder); });

    // The run changes into the working folder: crash files must still land
    // where the fuzzer was started, unless a place was given.
    static std::vector<char*> arguments(*argv, *argv + *argc);
    const bool has_prefix = std::any_of(arguments.begin(), arguments.end(), [](const char* a) {
        return std::string_view(a).starts_with("-artifact_prefix=");
    });
    if (!has_prefix) {
        static std::string prefix = "-artifact_prefix=" + g_home + "/";
        arguments.insert(arguments.begin() + 1, prefix.data());
        arguments.push_back(nullptr);
        *argc += 1;
        *argv = arguments.data();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(::chdir(g_folder.c_str()) == 0, "cannot enter the working folder");
    prepare_folder();

    const auto session = std::make_unique<scenario::EditorSession>();
    Checker checker(*session);
    scenario::Script script;
    Reader in(data, size);
    for (int events = 0; events < kMaxEvents && !in.done(); ++events) {
        add_event(script, in, checker);
        script.then([&checker] { checker(); });
    }
    session->run(script);
    checker();
    check_folder();

    check(::chdir(g_home.c_str()) == 0, "cannot go back to the starting folder");
    return 0;
}
