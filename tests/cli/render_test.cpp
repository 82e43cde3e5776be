// ladder-cli render, compared pixel for pixel with the editor's own screen at
// the same moment: the editor, run on a script, opens the same file through
// the File menu and picks the same View command, and its surface, with the
// cursor taken off, is held against render's PNG. The README's pictures of
// the sample program are held against the editor's screen the same way.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "console/mouse_cursor.h"
#include "platform/scripted.h"
#include "shell/cell_drawing.h"
#include "shell/language.h"
#include "tests/cli/cli_runner.h"
#include "tests/support/editor_checks.h"
#include "tests/support/golden.h"
#include "tests/support/program_builder.h"

using namespace model;
using namespace console;
using namespace shell;

namespace {

namespace fs = std::filesystem;
using scenario::EditorSession;
using scenario::Script;
using namespace editor_checks;

enum class Moment { opened, instruction_list, check, running };

// Run mode as the latch example's script leaves it at 300 ms, made in the
// editor: F5, then X0 clicked on for the scans from 100 ms to 190 ms, the
// script's clock moved on between the clicks.
void run_latch_to_300ms(Script& s) {
    const auto advance = [&s](int ms) {
        s.then([ms] { platform::scripted::advance_clock(ms); }).park();
    };
    s.type(std::string("\0\x3f", 2)).park();
    advance(90);
    s.click_cell(0, 0);
    advance(10);
    advance(90);
    s.click_cell(0, 0);
    advance(10);
    advance(100);
}

// The values example in run mode at 1210 ms: X0 and X1 clicked on before the
// scan at 10 ms, X1 off before 100 ms and on again before 200 ms.
void run_values_to_1210ms(Script& s) {
    const auto advance = [&s](int ms) {
        s.then([ms] { platform::scripted::advance_clock(ms); }).park();
    };
    s.type(std::string("\0\x3f", 2)).park();
    s.click_cell(0, 0).click_cell(0, 1);
    advance(90);
    s.click_cell(0, 1);
    advance(100);
    s.click_cell(0, 1);
    advance(500);
    advance(520);
}

class InCliFolder : public CliTest {
  protected:
    // The editor opens `typed`, a file in the test's folder, with File > Open,
    // then runs the View command of `moment` (in run mode, the clicks of
    // `run`); `look` runs at that moment, with the cursor off the screen, back
    // in the folder the test started in, so that a NAME-ACTUAL.png written
    // there outlives the test.
    void run_editor_to(Moment moment, const std::string& typed, const std::function<void()>& look,
                       void (*run)(Script&) = run_latch_to_300ms) {
        const fs::path started_in = fs::current_path();
        fs::current_path(dir);  // the file dialog takes bare names
        EditorSession session;
        Script s;
        s.pick(kFileMenu, 1);
        s.enter_name(typed);
        if (moment == Moment::instruction_list) s.pick(kViewMenu, 1);
        if (moment == Moment::check) s.pick(kViewMenu, 0);
        if (moment == Moment::running) run(s);
        s.then([&] {
            hide_cursor();
            fs::current_path(started_in);
            look();
        });
        session.run(s);
        fs::current_path(started_in);
    }
};

// X0 and X1 in series with X2 in parallel to X0 driving Y0; X3 driving timer
// T0 with K10.
RowList right_program() {
    RowList program = make_program(
        {{kContactNo, kContactNo, kHorizontalWire, kHorizontalWire, kHorizontalWire,
          kHorizontalWire, kHorizontalWire, kHorizontalWire, kHorizontalWire, kOutputCoil},
         {kContactNoParallel},
         kRung});
    Row* head = program.get();
    set_cell(row_at(head, 0)->cells[0], kContactNo, "X0");
    set_cell(row_at(head, 0)->cells[1], kContactNo, "X1");
    set_cell(row_at(head, 0)->cells[9], kOutputCoil, "Y0");
    set_cell(row_at(head, 1)->cells[0], kContactNoParallel, "X2");
    set_cell(row_at(head, 2)->cells[0], kContactNo, "X3");
    set_cell(row_at(head, 2)->cells[9], kOutputCoil, "T0", "K10");
    return program;
}

// The same with a gap after X1, which breaks rule 5.
RowList wrong_program() {
    RowList program = right_program();
    set_cell(row_at(program.get(), 0)->cells[2], kEmptyCell);
    return program;
}

// X0, then X1 with X2 in parallel, then X3, driving Y0: the instruction list
// reads it as ((X0 X1) + X2) X3.
RowList list_differs_program() {
    RowList program = make_program(
        {{kContactNo, kContactNo, kContactNo, kHorizontalWire, kHorizontalWire, kHorizontalWire,
          kHorizontalWire, kHorizontalWire, kHorizontalWire, kOutputCoil},
         {kEmptyCell, kContactNoParallel}});
    Row* head = program.get();
    set_cell(row_at(head, 0)->cells[0], kContactNo, "X0");
    set_cell(row_at(head, 0)->cells[1], kContactNo, "X1");
    set_cell(row_at(head, 0)->cells[2], kContactNo, "X3");
    set_cell(row_at(head, 0)->cells[9], kOutputCoil, "Y0");
    set_cell(row_at(head, 1)->cells[1], kContactNoParallel, "X2");
    return program;
}

struct RenderCase {
    const char* name;
    Moment moment;
    const char* option;  // null: none
    RowList (*program)();
    bool (*editor_shows)();          // what the editor's screen holds at that moment
    const char* language = nullptr;  // --lang's value; null: no --lang, Chinese
};

void PrintTo(const RenderCase& c, std::ostream* out) {
    *out << c.name;
}

class Render : public InCliFolder, public ::testing::WithParamInterface<RenderCase> {
  protected:
    void SetUp() override {
        InCliFolder::SetUp();
        unsetenv("LADDER_UPDATE_GOLDENS");  // render's picture is what is compared, never rewritten
    }
};

TEST_P(Render, DrawsTheEditorsScreenAtThatMoment) {
    const std::string file = save("PROG", GetParam().program());  // typed in lower case
    std::vector<std::string> call = {"render", file, (dir / "render.png").string()};
    if (GetParam().option != nullptr) call.push_back(GetParam().option);
    if (GetParam().language != nullptr) call.insert(call.end(), {"--lang", GetParam().language});
    const CliOutcome r = run(call);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");

    bool shown = false;
    std::optional<::testing::AssertionResult> same;
    const bool english = GetParam().language != nullptr && GetParam().language == std::string("en");
    set_language(english ? Language::english : Language::chinese);
    run_editor_to(GetParam().moment, "prog", [&] {
        shown = GetParam().editor_shows();
        same = golden::surface_matches(dir.string(), "render");
    });
    set_language(Language::chinese);
    EXPECT_TRUE(shown);
    ASSERT_TRUE(same.has_value()) << "the editor never reached that moment";
    EXPECT_TRUE(*same);
}

bool shows_contact_x0() {
    return area_shows({21, 101, 79, 134}, [] {
        Cell cell{};
        cell.id = kContactNo;
        std::strcpy(cell.name, "X0");
        draw_normal_cell(0, 0, cell);
    });
}

bool shows_first_instruction() {
    return area_shows({16, 106, 164, 117}, [] {
        setfillstyle(SOLID_FILL, WHITE);
        bar(16, 106, 164, 117);
        setcolor(BLACK);
        outtextxy(20, 110, " 0  LD  X0");
    });
}

bool shows_right() {
    return message_box_shows("RIGHT", shell::text::kInstructionsCorrect);
}

bool shows_right_and_list_warning() {
    return status_bar_shows("row 0: the list differs; place the parallel branch in column 0") &&
           message_box_shows("RIGHT", shell::text::kInstructionsCorrect);
}

bool shows_error_5() {
    return status_bar_shows("ERROR NUM: 5") &&
           message_box_shows("ERROR", shell::text::kInstructionError);
}

const RenderCase kRenderCases[] = {
    {"Opened", Moment::opened, nullptr, right_program, shows_contact_x0},
    {"InstructionList", Moment::instruction_list, "--il", right_program, shows_first_instruction},
    {"CheckRight", Moment::check, "--check", right_program, shows_right},
    {"CheckWrong", Moment::check, "--check", wrong_program, shows_error_5},
    {"OpenedInChinese", Moment::opened, nullptr, right_program, shows_contact_x0, "zh"},
    {"OpenedInEnglish", Moment::opened, nullptr, right_program, shows_contact_x0, "en"},
    {"InstructionListInEnglish", Moment::instruction_list, "--il", right_program,
     shows_first_instruction, "en"},
    {"CheckRightInEnglish", Moment::check, "--check", right_program, shows_right, "en"},
    {"CheckWrongInEnglish", Moment::check, "--check", wrong_program, shows_error_5, "en"},
    {"CheckListDiffers", Moment::check, "--check", list_differs_program,
     shows_right_and_list_warning, "zh"},
};

INSTANTIATE_TEST_SUITE_P(Moments, Render, ::testing::ValuesIn(kRenderCases),
                         [](const auto& info) { return std::string(info.param.name); });

class RenderRefuses : public CliTest {};

TEST_F(RenderRefuses, ABadFileWithTheCliErrorLineAndStatus2) {
    const std::string png = (dir / "out.png").string();
    for (const auto& [file, reason] :
         {std::pair{write_bytes("partial", std::string(100, '\0')),
                    std::string(describe(ReadError::partial_record))},
          std::pair{(dir / "missing").string(), std::string("No such file or directory")}}) {
        SCOPED_TRACE(file);
        const CliOutcome r = run({"render", file, png});
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, file_line(file, reason));
        EXPECT_FALSE(fs::exists(png));
    }
}

TEST_F(RenderRefuses, WrongCallsSaySoInOneLine) {
    const std::string file = write_bytes("p.lad", std::string(420, '\0'));
    const std::string png = (dir / "out.png").string();
    for (const std::vector<std::string>& call :
         std::vector<std::vector<std::string>>{{"render"},
                                               {"render", file},
                                               {"render", file, png, "--il", "--check"},
                                               {"render", file, png, "--list"},
                                               {"render", file, png, "--lang", "fr"},
                                               {"render", file, png, "--il", "--lang", "EN"}}) {
        expect_wrong_call(run(call));
    }
    EXPECT_EQ(run({"render", file, png, "--list"}).err,
              "ladder-cli: render: --list is not an option; try 'ladder-cli --help'\n");
    EXPECT_FALSE(fs::exists(png));
}

TEST_F(RenderRefuses, AnOutputThatCannotBeWritten) {
    const std::string file = write_bytes("p.lad", std::string(420, '\0'));
    const std::string png = (dir / "no-folder" / "out.png").string();
    for (const std::vector<std::string>& options :
         std::vector<std::vector<std::string>>{{}, {"--il"}, {"--check"}}) {
        std::vector<std::string> call = {"render", file, png};
        call.insert(call.end(), options.begin(), options.end());
        const CliOutcome r = run(call);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.err, file_line(png, "No such file or directory"));
    }
}

TEST_F(InCliFolder, RunModeAtAMomentOfAScriptedRun) {
    const fs::path examples = fs::path(LADDER_SOURCE_DIR) / "examples";
    fs::copy_file(examples / "latch.lad", dir / "LATCH");
    const CliOutcome r = run({"render", (dir / "LATCH").string(), (dir / "render.png").string(),
                              "--run", (examples / "latch.script").string(), "--at", "300"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::optional<::testing::AssertionResult> same;
    run_editor_to(Moment::running, "latch",
                  [&] { same = golden::surface_matches(dir.string(), "render"); });
    ASSERT_TRUE(same.has_value()) << "the editor never reached that moment";
    EXPECT_TRUE(*same);
}

TEST_F(InCliFolder, RunMomentRefusals) {
    RowList rung = make_program({kRung});
    set_cell(rung->cells[0], kContactNo, "X0");
    set_cell(rung->cells[9], kOutputCoil, "Y0");
    const std::string file = save("X.lad", rung);
    const std::string script = write_bytes("run.script", "0 X0=1\n");
    const std::string bad = write_bytes("bad.script", "0 Y0=1\n");
    const std::string png = (dir / "out.png").string();
    EXPECT_EQ(run({"render", file, png, "--run", script}).exit_code, 2);
    EXPECT_EQ(run({"render", file, png, "--run", script, "--at", "soon"}).exit_code, 2);
    EXPECT_EQ(run({"render", file, png, "--il", "--at"}).exit_code, 2);
    expect_wrong_call(run({"render", file, png, "--il", "--run", script, "--at", "10"}));
    const CliOutcome bad_line = run({"render", file, png, "--run", bad, "--at", "10"});
    EXPECT_EQ(bad_line.exit_code, 2);
    EXPECT_NE(bad_line.err.find("bad.script:1: only inputs (X) are set, not Y0"), std::string::npos)
        << bad_line.err;
    const CliOutcome refused = run(
        {"render",
         save("C.lad", make_program({{kContactNo, kHorizontalWire, kHorizontalWire, kHorizontalWire,
                                      kHorizontalWire, kHorizontalWire, kHorizontalWire,
                                      kHorizontalWire, kHorizontalWire, kOutputCoil}})),
         png, "--run", script, "--at", "10"});
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_NE(refused.err.find("row 0 column 0: not an operand ''"), std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(png));
}

// The sample program and the README's pictures of it.
class ReadmePictures : public InCliFolder {
  protected:
    const fs::path examples = fs::path(LADDER_SOURCE_DIR) / "examples";
    const std::string images = (fs::path(LADDER_SOURCE_DIR) / "doc" / "images").string();
};

TEST_F(ReadmePictures, TheSampleProgramIsMadeFromItsTextForm) {
    const std::string made = (dir / "made.lad").string();
    const CliOutcome build = run({"build", (examples / "rung.txt").string(), made});
    ASSERT_EQ(build.exit_code, 0) << build.err;
    EXPECT_EQ(read_file(made), read_file(examples / "rung.lad"));

    const CliOutcome dump = run({"dump", (examples / "rung.lad").string()});
    EXPECT_EQ(dump.exit_code, 0);
    EXPECT_EQ(dump.out, read_file(examples / "rung.txt"));
}

// A mismatch leaves NAME-ACTUAL.png in the test's folder; the README says how
// to draw the pictures again.
TEST_F(ReadmePictures, EachPictureIsTheEditorsScreenWithTheSampleOpen) {
    fs::copy_file(examples / "rung.lad", dir / "RUNG");  // the field takes letters and digits
    fs::copy_file(examples / "latch.lad", dir / "LATCH");
    const std::tuple<Moment, const char*, const char*, Language> pictures[] = {
        {Moment::opened, "editing", "rung", Language::chinese},
        {Moment::instruction_list, "instruction-list", "rung", Language::chinese},
        {Moment::check, "check", "rung", Language::chinese},
        {Moment::running, "run-mode", "latch", Language::chinese},
        {Moment::opened, "editing-en", "rung", Language::english},
        {Moment::instruction_list, "instruction-list-en", "rung", Language::english},
        {Moment::check, "check-en", "rung", Language::english}};
    for (const auto& [moment, picture, file, language] : pictures) {
        const char* const name = picture;  // clang 14 lambdas cannot capture a binding
        SCOPED_TRACE(name);
        std::optional<::testing::AssertionResult> same;
        set_language(language);
        run_editor_to(moment, file, [&] { same = golden::surface_matches(images, name); });
        set_language(Language::chinese);
        ASSERT_TRUE(same.has_value());
        EXPECT_TRUE(*same);
    }
}

// The timer's time and the counter's count on their coils: the picture that
// render draws is the one the editor shows after the same clicks.
TEST_F(ReadmePictures, RunModeShowsTimesAndCounts) {
    const std::string png = (dir / "values.png").string();
    const CliOutcome r = run({"render", (examples / "values.lad").string(), png, "--run",
                              (examples / "values.script").string(), "--at", "1210"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(read_file(png), read_file(fs::path(images) / "run-values.png"));
    fs::copy_file(examples / "values.lad", dir / "VALUES");
    std::optional<::testing::AssertionResult> same;
    run_editor_to(
        Moment::running, "values", [&] { same = golden::surface_matches(images, "run-values"); },
        run_values_to_1210ms);
    ASSERT_TRUE(same.has_value());
    EXPECT_TRUE(*same);
}

}  // namespace
