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
#include <string>
#include <vector>

#include "console/MOUSE.h"
#include "shell/REFLASH.h"
#include "tests/cli/cli_runner.h"
#include "tests/il/program_builder.h"
#include "tests/commands/commands_support.h"
#include "tests/support/golden.h"

namespace {

namespace fs = std::filesystem;
using scenario::EditorSession;
using scenario::Script;
using namespace shell2;

enum class Moment { opened, instruction_list, check };

class InCliFolder : public CliTest {
  protected:
    // The editor opens `typed`, a file in the test's folder, with File > Open,
    // then runs the View command of `moment`; `look` runs at that moment, with
    // the cursor off the screen, back in the folder the test started in, so
    // that a NAME-ACTUAL.png written there outlives the test.
    void run_editor_to(Moment moment, const std::string& typed, const std::function<void()>& look) {
        const fs::path started_in = fs::current_path();
        fs::current_path(dir);  // the file dialog takes bare names
        EditorSession session;
        Script s;
        s.pick(kFileMenu, 1);
        s.enter_name(typed);
        if (moment == Moment::instruction_list) s.pick(kViewMenu, 1);
        if (moment == Moment::check) s.pick(kViewMenu, 0);
        s.then([&] {
            MouseHide();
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
    RowList program = make_program({{ID_CONTACT_NO, ID_CONTACT_NO, ID_WIRE, ID_WIRE, ID_WIRE,
                                     ID_WIRE, ID_WIRE, ID_WIRE, ID_WIRE, ID_COIL},
                                    {ID_CONTACT_NO_PAR},
                                    kRung});
    mlink* head = program.get();
    set_cell(row_at(head, 0)->element[0], ID_CONTACT_NO, "X0");
    set_cell(row_at(head, 0)->element[1], ID_CONTACT_NO, "X1");
    set_cell(row_at(head, 0)->element[9], ID_COIL, "Y0");
    set_cell(row_at(head, 1)->element[0], ID_CONTACT_NO_PAR, "X2");
    set_cell(row_at(head, 2)->element[0], ID_CONTACT_NO, "X3");
    set_cell(row_at(head, 2)->element[9], ID_COIL, "T0", "K10");
    return program;
}

// The same with a gap after X1, which breaks rule 5.
RowList wrong_program() {
    RowList program = right_program();
    set_cell(row_at(program.get(), 0)->element[2], ID_EMPTY);
    return program;
}

struct RenderCase {
    const char* name;
    Moment moment;
    const char* option;  // null: none
    RowList (*program)();
    bool (*editor_shows)();  // what the editor's screen holds at that moment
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
    const CliOutcome r = run(call);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");

    bool shown = false;
    std::optional<::testing::AssertionResult> same;
    run_editor_to(GetParam().moment, "prog", [&] {
        shown = GetParam().editor_shows();
        same = golden::surface_matches(dir.string(), "render");
    });
    EXPECT_TRUE(shown);
    ASSERT_TRUE(same.has_value()) << "the editor never reached that moment";
    EXPECT_TRUE(*same);
}

bool shows_contact_x0() {
    return area_shows({21, 101, 79, 134}, [] {
        WORKET cell{};
        cell.id = ID_CONTACT_NO;
        std::strcpy(cell.name, "X0");
        Draw_Et(0, 0, cell);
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
    return message_box_shows("RIGHT", text::kInstructionsCorrect);
}

bool shows_error_5() {
    return status_bar_shows("ERROR NUM: 5") && message_box_shows("ERROR", text::kInstructionError);
}

const RenderCase kRenderCases[] = {
    {"Opened", Moment::opened, nullptr, right_program, shows_contact_x0},
    {"InstructionList", Moment::instruction_list, "--il", right_program, shows_first_instruction},
    {"CheckRight", Moment::check, "--check", right_program, shows_right},
    {"CheckWrong", Moment::check, "--check", wrong_program, shows_error_5},
};

INSTANTIATE_TEST_SUITE_P(Moments, Render, ::testing::ValuesIn(kRenderCases),
                         [](const auto& info) { return std::string(info.param.name); });

class RenderRefuses : public CliTest {};

TEST_F(RenderRefuses, ABadFileWithTheCliErrorLineAndStatus2) {
    const std::string png = (dir / "out.png").string();
    for (const auto& [file, reason] :
         {std::pair{write_bytes("partial", std::string(100, '\0')), ReadError::partial_record},
          std::pair{(dir / "missing").string(), ReadError::cannot_open}}) {
        SCOPED_TRACE(file);
        const CliOutcome r = run({"render", file, png});
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.out, "");
        const std::string line = "ladder-cli: file '" + file + "' " + describe(reason) + "\n";
        // Besides the model's own console line for a file it cannot open.
        EXPECT_TRUE(r.err == line || r.err == "write to file error!!!\n" + line) << r.err;
        EXPECT_FALSE(fs::exists(png));
    }
}

TEST_F(RenderRefuses, WrongCallsWithTheUsageOrTheOptionsName) {
    const std::string file = write_bytes("p.lad", std::string(420, '\0'));
    const std::string png = (dir / "out.png").string();
    for (const std::vector<std::string>& call : std::vector<std::vector<std::string>>{
             {"render"}, {"render", file}, {"render", file, png, "--il", "--check"}}) {
        const CliOutcome r = run(call);
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_NE(r.err.find("usage: ladder-cli"), std::string::npos) << r.err;
    }
    const CliOutcome r = run({"render", file, png, "--list"});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.err, "ladder-cli: render takes --il or --check, not '--list'\n");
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
        EXPECT_EQ(r.err, "ladder-cli: cannot write '" + png + "'\n");
    }
}

// The sample program and the README's pictures of it.
class ReadmePictures : public InCliFolder {
  protected:
    const fs::path examples = fs::path(LADDER_SOURCE_DIR) / "examples";
    const std::string images = (fs::path(LADDER_SOURCE_DIR) / "doc" / "images").string();
};

TEST_F(ReadmePictures, TheSampleProgramIsMadeFromItsTextForm) {
    const std::string made = (dir / "made.lad").string();
    const CliOutcome made_it = command_line::run(
        "sh " + command_line::quoted((examples / "make_program.sh").string()) + " " +
            command_line::quoted((examples / "rung.txt").string()) + " " + command_line::quoted(made),
        dir / "out");
    ASSERT_EQ(made_it.exit_code, 0) << made_it.err;
    EXPECT_EQ(read_file(made), read_file(examples / "rung.lad"));

    const CliOutcome dump = run({"dump", (examples / "rung.lad").string()});
    EXPECT_EQ(dump.exit_code, 0);
    EXPECT_EQ(dump.out, read_file(examples / "rung.txt"));
}

// A mismatch leaves NAME-ACTUAL.png in the test's folder; the README says how
// to draw the pictures again.
TEST_F(ReadmePictures, EachPictureIsTheEditorsScreenWithTheSampleOpen) {
    fs::copy_file(examples / "rung.lad", dir / "RUNG");  // the field takes letters and digits
    const std::pair<Moment, const char*> pictures[] = {
        {Moment::opened, "editing"},
        {Moment::instruction_list, "instruction-list"},
        {Moment::check, "check"}};
    for (const auto& [moment, picture] : pictures) {
        const char* const name = picture;  // clang 14 lambdas cannot capture a binding
        SCOPED_TRACE(name);
        std::optional<::testing::AssertionResult> same;
        run_editor_to(moment, "rung", [&] { same = golden::surface_matches(images, name); });
        ASSERT_TRUE(same.has_value());
        EXPECT_TRUE(*same);
    }
}

}  // namespace
