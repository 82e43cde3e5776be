// PLCopen XML out and in: every export valid by the schema, every export of a
// checker-valid program read back into the same file, bodies without their
// rows read by their connections into programs that run alike, and foreign
// constructs refused by the element they are about.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "model/program_text.h"
#include "sim/operand.h"
#include "sim/plcopen_import.h"
#include "sim/plcopen_xml.h"
#include "sim/scan.h"
#include "sim/xml_reader.h"
#include "tests/sim/grid_text.h"
#include "tests/support/random_program.h"
#include "tests/support/temp_folder.h"

using namespace model;
using namespace random_program;

namespace {

// One fixed project for each export here, so two exports differ only by their programs. The
// mapping test reads these values back: the name as typeName="test", the 10 as the task interval
// T#10ms.
const sim::ProjectInfo kInfo{"test", 10, "2026-01-01T00:00:00"};

// A refused export records a failure without ending the test and gives an empty text, so the
// caller goes on and its own checks fail as well.
std::string export_of(const Row* head) {
    std::variant<std::string, sim::Refusal> project = sim::export_plcopen_xml(head, kInfo);
    EXPECT_TRUE(std::holds_alternative<std::string>(project));
    return std::holds_alternative<std::string>(project) ? std::get<std::string>(project) : "";
}

// The bytes the program file writer gives for `head`.
std::string file_image(const Row* head) {
    // The writer takes a file descriptor, not a stream, so the bytes go through a temporary file
    // that vanishes when it is closed.
    std::FILE* file = std::tmpfile();
    SaveFailure failure;
    EXPECT_TRUE(write_program(fileno(file), head, &failure));
    // Nothing is buffered in the stream itself, so its position is that of the descriptor: after
    // the write, the number of bytes written. It has to be taken before the seek back to the
    // start.
    std::string bytes(static_cast<std::size_t>(std::ftell(file)), '\0');
    std::fseek(file, 0, SEEK_SET);
    // Cut to what was really read, so a short read shows up as a different image and not as
    // trailing zero bytes.
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

// One line of cell text for each row, for the messages of failed checks; comparisons of whole
// programs go by file_image instead.
std::string dump(const Row* head) {
    std::string text;
    for (const Row* row = head; row != nullptr; row = row->next) text += row_text(*row) + "\n";
    return text;
}

// The export without the rows it keeps: what another tool that drops
// unknown data writes back.
std::string without_rows(std::string xml) {
    // The end tag is searched from the start tag on, and the erased span takes in both tags.
    const std::size_t start = xml.find("<addData>");
    const std::size_t end = xml.find("</addData>", start);
    // A text without the block comes back unchanged.
    if (start != std::string::npos)
        xml.erase(start, end + std::string("</addData>").size() - start);
    return xml;
}

// Checker-valid random programs the simulator runs, `count` of them.
std::vector<RowList> random_programs(std::uint32_t seed, int count) {
    // The generator is seeded, so a failing program turns up again at the same place in the next
    // run.
    Generator generate{std::mt19937(seed)};
    std::vector<RowList> programs;
    while (static_cast<int>(programs.size()) < count) {
        RowList head = generate.program();
        if (!checker_accepts(head)) continue;
        // Callers rely on this filter: export_of expects no refusal, and expect_same_runs takes
        // the compiled program out of the variant unasked, which would throw for a refused one.
        if (std::holds_alternative<sim::Refusal>(sim::compile(head.get()))) continue;
        programs.push_back(std::move(head));
    }
    return programs;
}

// The order of the names matters: a test below takes the latch as element 1. A file that can't be
// read records a failure but still fills its place, so the others keep their index.
std::vector<RowList> example_programs() {
    std::vector<RowList> programs;
    for (const char* name : {"rung", "latch", "timer", "counter"}) {
        const std::string path = std::string(LADDER_SOURCE_DIR) + "/examples/" + name + ".lad";
        programs.push_back(read_program_file(path.c_str()));
        EXPECT_TRUE(programs.back()) << path;
    }
    return programs;
}

TEST(PlcopenXml, DateTimesAreUtcWithFourDigitYears) {
    // The cases are the epoch, the leap day of a century year that has one, the last second of a
    // year, and a time above 2147483647, which a signed 32-bit count of seconds can't hold.
    const struct {
        std::time_t time;
        const char* text;  // as `date -u -d @TIME +%FT%T` gives it
    } kCases[] = {
        {0, "1970-01-01T00:00:00"},
        {951782400, "2000-02-29T00:00:00"},
        {1767225599, "2025-12-31T23:59:59"},
        {4102444800, "2100-01-01T00:00:00"},
    };
    for (const auto& c : kCases) EXPECT_EQ(sim::xml_date_time(c.time), c.text) << c.time;
}

TEST(PlcopenXml, RandomProgramsComeBackByteForByte) {
    int compared = 0;
    for (const RowList& head : random_programs(20261229, 2000)) {
        const std::variant<RowList, std::string> back =
            sim::import_plcopen_xml(export_of(head.get()));
        // The streamed text is evaluated only when the assertion fails, so the std::get of the
        // string doesn't throw for a good import.
        ASSERT_TRUE(std::holds_alternative<RowList>(back)) << std::get<std::string>(back);
        // Compared as saved files, so a difference in whatever the writer saves counts, not only
        // one that changes how the program runs.
        ASSERT_EQ(file_image(std::get<RowList>(back).get()), file_image(head.get()))
            << dump(head.get());
        ++compared;
    }
    std::printf("%d random programs exported and imported byte for byte\n", compared);
}

// The mapping of operands and outputs, element by element.
TEST(PlcopenXml, OperandsAndOutputsMapToTheirIecForms) {
    // A cell is written id:name:parameter. Addresses are the decimal number split by eight: X9 is
    // byte 1 bit 1, Y10 is byte 1 bit 2, and X011 loses its zero and becomes X11 at byte 1 bit 3.
    // M3 gets no address. A timer constant counts 100 ms steps, so K7 becomes T#700ms, while the
    // counter's K2 stays 2.
    const RowList head =
        program_from({"5:X9 - - - - - - - - 9:Y10", "3:X011 - - - - - - - - 10:SET:M3",
                      "7:T3 - - - - - - - - 10:RET:S2", "1:C4 - - - - - - - - 10:PLS:Y1",
                      "1:X0 - - - - - - - - 10:PLF:M2", "1:X0 - - - - - - - - 9:T3:K7",
                      "1:X1 - - - - - - - - 9:C4:K2", "1:X3 - - - - - - - - 10:RET:T3",
                      "1:X4 - - - - - - - - 10:RET:C4", "1:X2 12 - - - - - - - 10:END"});
    const std::string xml = export_of(head.get());
    // Each text only has to occur somewhere in the export; order and nesting are left to the
    // schema test and the import tests.
    for (const char* expected :
         {"<variable name=\"X9\" address=\"%IX1.1\">", "<variable name=\"X11\" address=\"%IX1.3\">",
          "<variable name=\"Y10\" address=\"%QX1.2\">", "<variable name=\"M3\">\n",
          "<derived name=\"TON\"/>", "<derived name=\"CTU\"/>",
          "negated=\"false\" edge=\"falling\">", "negated=\"true\" edge=\"none\">",
          "<variable>T3.Q</variable>", "<variable>C4.Q</variable>",
          "storage=\"set\" executionOrderId=", "storage=\"reset\" executionOrderId=",
          "edge=\"rising\" storage=\"none\" executionOrderId=",
          "edge=\"falling\" storage=\"none\" executionOrderId=",
          "typeName=\"TON\" instanceName=\"T3\"", "<expression>T#700ms</expression>",
          "typeName=\"CTU\" instanceName=\"C4\"", "<expression>2</expression>",
          "<expression>FALSE</expression>", "typeName=\"NOT\"",
          // RET T3: T3 called through EN with IN FALSE, its OUT with EN TRUE
          "<variable formalParameter=\"EN\">", "<expression>TRUE</expression>",
          "<variable formalParameter=\"ENO\">",
          "<return localId=", "<task name=\"task0\" priority=\"0\" interval=\"T#10ms\">",
          "<pouInstance name=\"instance0\" typeName=\"test\"/>", "<resource name=\"Res0\">",
          "<configuration name=\"Config0\">"})
        EXPECT_NE(xml.find(expected), std::string::npos) << expected;
}

// Another tool's indentation changes the bytes, not the elements: the rows
// still come back. A changed LD body is read by its connections instead.
TEST(PlcopenXml, TheKeptRowsAreUsedOnlyWhileTheLdBodyIsUnchanged) {
    for (const RowList& head : random_programs(99, 200)) {
        std::string flat = export_of(head.get());
        // Each pass removes one blank after a line break, so a line indented by four takes four
        // passes, and the loop ends when no line starts with a blank.
        for (std::size_t at; (at = flat.find("\n ")) != std::string::npos;) flat.erase(at + 1, 1);
        const std::variant<RowList, std::string> back = sim::import_plcopen_xml(flat);
        ASSERT_TRUE(std::holds_alternative<RowList>(back)) << std::get<std::string>(back);
        ASSERT_EQ(file_image(std::get<RowList>(back).get()), file_image(head.get()));
    }
    // The vector is a temporary, so the latch is moved out of it before it goes away with the
    // other programs.
    const RowList latch = std::move(example_programs()[1]);
    std::string changed = export_of(latch.get());
    const std::size_t at = changed.find("<variable>X1</variable>");
    ASSERT_NE(at, std::string::npos);
    // 23 is the length of the text searched for: 10 for the opening tag, 2 for X1, 11 for the
    // closing tag. Only this first match changes, and the kept rows are left in place.
    changed.replace(at, 23, "<variable>X7</variable>");
    const std::variant<RowList, std::string> back = sim::import_plcopen_xml(changed);
    ASSERT_TRUE(std::holds_alternative<RowList>(back)) << std::get<std::string>(back);
    // X7 exists only in the edited body, so seeing it here proves that the connections were read
    // and the kept rows passed over.
    EXPECT_EQ(row_text(*std::get<RowList>(back)),
              "0 1:X0: 3:X7: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 9:Y0:");
}

// RET of a timer or counter is a call of its block; read through the
// connections, without the kept rows, each comes back as RET.
TEST(PlcopenXml, ResetsOfTimersAndCountersReadBackFromTheirBlocks) {
    // T3 and C4 are reset after a coil has driven them; C6 and T8 are reset without having a coil
    // anywhere. Both forms have to come back as RET.
    const RowList head =
        program_from({"1:X0 - - - - - - - - 9:T3:K7", "1:X3 - - - - - - - - 10:RET:T3",
                      "1:X1 - - - - - - - - 9:C4:K2", "1:X4 - - - - - - - - 10:RET:C4",
                      "1:X5 - - - - - - - - 10:RET:C6", "1:X6 - - - - - - - - 10:RET:T8"});
    std::string xml = export_of(head.get());
    const std::size_t from = xml.find("<addData>");
    const std::size_t to = xml.find("</addData>");
    // Without the block there would be nothing to remove, and the test would no longer show that
    // the connections alone suffice.
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos);
    xml.erase(from, to + std::string_view("</addData>").size() - from);
    const std::variant<RowList, std::string> back = sim::import_plcopen_xml(xml);
    ASSERT_TRUE(std::holds_alternative<RowList>(back)) << std::get<std::string>(back);
    EXPECT_EQ(file_image(std::get<RowList>(back).get()), file_image(head.get()))
        << dump(std::get<RowList>(back).get());
}

TEST(PlcopenXml, EveryExportValidatesAgainstTheSchema) {
    // The shell's own lookup decides, so a machine without the tool skips the test instead of
    // failing it.
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xmllint (Debian package libxml2-utils) is not installed";
    test_support::TempFolder folder;
    std::vector<RowList> programs = example_programs();
    for (RowList& head : random_programs(4242, 300)) programs.push_back(std::move(head));
    std::string files;
    // One file for each program, all named in a single command, so the validator starts and loads
    // the schema once for all 304 exports.
    for (std::size_t k = 0; k < programs.size(); ++k) {
        const std::filesystem::path path = folder.path() / ("p" + std::to_string(k) + ".xml");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before xmllint opens it.
        std::ofstream(path) << export_of(programs[k].get());
        files += " " + path.string();
    }
    const std::string schema =
        std::string(LADDER_SOURCE_DIR) + "/tests/sim/plcopen/schema/tc6_xml_v201.xsd";
    const std::string command =
        "xmllint --noout --schema " + schema + files + " 2>" + (folder.path() / "errors").string();
    const int status = std::system(command.c_str());
    std::ifstream errors(folder.path() / "errors");
    const std::string text((std::istreambuf_iterator<char>(errors)), {});
    // The exit status decides, not the captured text, which is cut to 2000 characters to keep the
    // message readable.
    EXPECT_EQ(status, 0) << text.substr(0, 2000);
    std::printf("%zu exports validated\n", programs.size());
}

// Every bit and value the programs use, after each scan of a random input run.
void expect_same_runs(const Row* original, const Row* imported, std::uint32_t seed) {
    // Both programs have to compile, or std::get throws. The original is known to, having passed
    // random_programs; for the imported one this is part of the test.
    const sim::Program a = std::get<sim::Program>(sim::compile(original));
    const sim::Program b = std::get<sim::Program>(sim::compile(imported));
    sim::State sa(a), sb(b);
    std::mt19937 inputs(seed);
    for (int scan = 0; scan < 40; ++scan) {
        for (int x = 0; x < 4; ++x) {
            if (inputs() % 3 == 0) {
                // The new value is read from one state and given to both, so the two runs see the
                // same inputs even if they have already drifted apart.
                const bool on = !sa.bit({sim::Letter::X, x});
                sa.set_input(x, on);
                sb.set_input(x, on);
            }
        }
        sim::run_scan(a, sa);
        sim::run_scan(b, sb);
        // An assertion in a helper leaves only the helper, not the test, so the caller has to ask
        // for failures itself.
        ASSERT_EQ(sa.bits, sb.bits) << "scan " << scan << "\n"
                                    << dump(original) << "read as\n"
                                    << dump(imported);
        ASSERT_EQ(sa.count, sb.count) << "scan " << scan;
        ASSERT_EQ(sa.timer_ms, sb.timer_ms) << "scan " << scan;
    }
}

TEST(PlcopenXml, BodiesWithoutTheirRowsAreReadByConnectionsAndRunAlike) {
    int alike = 0, refused = 0;
    std::uint32_t seed = 0;
    for (const RowList& head : random_programs(77, 2000)) {
        // With the rows gone the importer has only the connections to go by. The result may be
        // laid out differently from the original, which is why behaviour is compared and not file
        // bytes.
        const std::variant<RowList, std::string> back =
            sim::import_plcopen_xml(without_rows(export_of(head.get())));
        if (const std::string* why = std::get_if<std::string>(&back)) {
            // Only the grid's own forms are refused: no program is lost silently.
            EXPECT_NE(why->find("parallel branches"), std::string::npos) << *why << "\n"
                                                                         << dump(head.get());
            ++refused;
            continue;
        }
        // A new seed for each program gives each its own input sequence, the same on every run of
        // the test.
        expect_same_runs(head.get(), std::get<RowList>(back).get(), ++seed);
        if (::testing::Test::HasFailure()) return;
        ++alike;
    }
    // Refusals are allowed, so this floor keeps the test from passing with hardly a program
    // compared: more than half of the 2000 must be read and run alike.
    EXPECT_GT(alike, 1000);
    std::printf("%d programs read by their connections run alike, %d refused\n", alike, refused);
}

}  // namespace
