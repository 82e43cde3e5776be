// ladder-cli export --to plcopen and import, run as a user runs them: the
// examples' exports held to the files in examples/, refusals with their
// reasons, the options, and OUT left alone when nothing is imported.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "tests/cli/cli_runner.h"
#include "tests/sim/grid_text.h"

namespace {

namespace fs = std::filesystem;

// Built from the source folder given at compile time, so the tests find the examples from whatever
// folder they run in.
const fs::path kExamples = fs::path(LADDER_SOURCE_DIR) / "examples";

class Plcopen : public CliTest {
  protected:
    // The base's set-up runs first, so nothing it does can undo the wrapper set here. The trailing
    // space keeps the shell assignment apart from the command after it.
    void SetUp() override {
        CliTest::SetUp();
        wrapper = "SOURCE_DATE_EPOCH=0 ";  // the files' time, as the examples hold it
    }
};

TEST_F(Plcopen, ExamplesAreTheirExportsAndImportBackByteForByte) {
    for (const char* name : {"rung", "latch", "timer", "counter"}) {
        const fs::path lad = kExamples / (std::string(name) + ".lad");
        const fs::path xml = kExamples / (std::string(name) + ".xml");
        const std::string made = (dir / (std::string(name) + ".xml")).string();
        // No --to is given: the .xml ending of the output tells the format. Output to - has no
        // ending, so the calls in the next test pass --to.
        const CliOutcome exported = run({"export", lad.string(), made});
        EXPECT_EQ(exported.exit_code, 0) << exported.err;
        EXPECT_EQ(read_file(made), read_file(xml)) << name
                                                   << ": examples/*.xml are written by "
                                                      "SOURCE_DATE_EPOCH=0 ladder-cli export";
        const std::string back = (dir / (std::string(name) + ".lad")).string();
        // The import reads the .xml kept in examples/, not the one just made, so a failed export
        // does not also fail this half.
        const CliOutcome imported = run({"import", xml.string(), back});
        EXPECT_EQ(imported.exit_code, 0) << imported.err;
        EXPECT_EQ(read_file(back), read_file(lad)) << name;
    }
}

TEST_F(Plcopen, OptionsNameTheProgramAndSetTheTask) {
    // The export puts ladder_ in front of the file's stem and turns its space and hyphen into
    // underscores, so 3 way-valve becomes ladder_3_way_valve.
    const std::string file = save("3 way-valve.lad", program_from({"1:X0 - - - - - - - - 9:Y0"}));
    const CliOutcome named = run({"export", file, "-", "--to", "plcopen", "--scan-ms", "25"});
    EXPECT_EQ(named.exit_code, 0) << named.err;
    EXPECT_NE(named.out.find("<pou name=\"ladder_3_way_valve\" pouType=\"program\">"),
              std::string::npos);
    EXPECT_NE(named.out.find("interval=\"T#25ms\""), std::string::npos);
    const CliOutcome renamed = run({"export", file, "-", "--to", "plcopen", "--name", "valve"});
    EXPECT_NE(renamed.out.find("typeName=\"valve\""), std::string::npos) << renamed.err;
    // The ending .txt tells no format and --to is absent, so this is a wrong call.
    expect_wrong_call(run({"export", file, "out.txt"}));
    const CliOutcome slow = run({"export", file, "-", "--to", "plcopen", "--scan-ms", "0"});
    EXPECT_EQ(slow.exit_code, 2);
    EXPECT_EQ(slow.err, "ladder-cli: --scan-ms takes 1..60000; try 'ladder-cli --help'\n");
}

TEST_F(Plcopen, AProgramTheSimulatorRefusesIsNotExported) {
    // The rung itself is whole, a contact wired through to column 9; what is refused is its coil,
    // which names the input X1.
    const std::string file = save("bad.lad", program_from({"1:X0 - - - - - - - - 9:X1"}));
    const CliOutcome outcome = run({"export", file, (dir / "bad.xml").string()});
    EXPECT_EQ(outcome.exit_code, 2);
    EXPECT_EQ(outcome.err,
              file_line(file, "cannot run: row 0 column 9: a coil cannot drive an input 'X1'"));
    // The refusal must leave no empty or partial output behind.
    EXPECT_FALSE(fs::exists(dir / "bad.xml"));
}

TEST_F(Plcopen, ARefusedImportLeavesOutAsItWas) {
    const std::string xml = write_bytes(
        "foreign.xml",
        "<project><types><pous><pou name=\"main\" pouType=\"program\"><body><LD>"
        "<leftPowerRail localId=\"1\"/><jump localId=\"2\" label=\"L\"/></LD></body></pou>"
        "</pous></types></project>");
    // OUT exists beforehand with known bytes, so emptying it on opening would be noticed as well
    // as overwriting it.
    const std::string out = write_bytes("kept.lad", "not touched");
    const CliOutcome outcome = run({"import", xml, out});
    EXPECT_EQ(outcome.exit_code, 2);
    EXPECT_EQ(outcome.err,
              file_line(xml, "element 2 (jump): jumps and labels have no form in this controller"));
    EXPECT_EQ(read_file(out), "not touched");
    // A folder as input fails at reading, before there is any element to refuse, and must spare
    // OUT too.
    const CliOutcome folder = run({"import", dir.string(), out});
    EXPECT_EQ(folder.exit_code, 2);
    EXPECT_EQ(read_file(out), "not touched");
}

// A body written as another editor writes it, branches of several contacts
// and groups of parallel contacts: imported, checked, and run against a
// script whose expectations were worked out by hand from its connections.
TEST_F(Plcopen, AForeignBodyWithBranchesImportsChecksAndRunsAsItReads) {
    const fs::path foreign = fs::path(LADDER_SOURCE_DIR) / "tests" / "cli" / "foreign";
    const std::string out = (dir / "branches.lad").string();
    const CliOutcome imported = run({"import", (foreign / "branches.xml").string(), out});
    ASSERT_EQ(imported.exit_code, 0) << imported.err;
    const CliOutcome checked = run({"check", out});
    EXPECT_EQ(checked.exit_code, 0) << checked.out << checked.err;
    // A prefix test, because lines about networks whose list differs may follow RIGHT, and without
    // --strict they leave the status at 0.
    EXPECT_EQ(checked.out.rfind("RIGHT\n", 0), 0u) << checked.out;
    const CliOutcome ran = run({"sim", out, (foreign / "branches.script").string()});
    EXPECT_EQ(ran.exit_code, 0) << ran.out << ran.err;
}

TEST_F(Plcopen, ImportWritesAProgramFileAsSaveDoes) {
    const std::string out = (dir / "made.lad").string();
    const CliOutcome outcome = run({"import", (kExamples / "latch.xml").string(), out});
    EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
    struct stat made {};
    ASSERT_EQ(::stat(out.c_str(), &made), 0);
    EXPECT_TRUE(S_ISREG(made.st_mode));
    // umask can be read just by setting it, so it is set to 0 and put back at once; no file may be
    // created in between.
    const mode_t umask_now = ::umask(0);
    ::umask(umask_now);
    // A new file gets 0666 less the umask: with 022 that is 0644. A temporary file made with 0600
    // and renamed into place would fail here unless its mode were widened.
    EXPECT_EQ(made.st_mode & 0777, 0666 & ~umask_now);
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".ladder-save")) << entry.path();
}

}  // namespace
