// The exported Structured Text against the simulator, through the IEC
// 61131-3 compiler that IEC2C names: each program is exported by ladder-cli,
// compiled by iec2c with the flags OpenPLC Runtime uses, built with
// task_driver.c, run on an input script, and its change lines compared with
// those of `ladder-cli sim` on the same script, scan for scan.
//
//   iec_agreement LADDER_CLI TASK_DRIVER_C [PEER SCRIPT] --programs FOLDER
//   iec_agreement LADDER_CLI TASK_DRIVER_C [PEER SCRIPT] --random SEED COUNT
//
// With a PEER (--beremiz, --openplc-editor) the program goes to iec2c
// through PLCopen XML instead: the export is opened by the peer's source tree
// that BEREMIZ or OPENPLC_EDITOR names, and the text its generator makes of
// the ladder is compiled (SCRIPT, beremiz_st.py, does the opening: OpenPLC
// Editor keeps Beremiz's controller and generator). What that generator or
// matiec's library does otherwise than the simulator is left out there, and
// counted by reason (left_out).
//
// Exit 77 (skipped) when IEC2C, or the peer's variable, is not set. The
// compiler's library is the folder `lib` beside it (its source tree), or
// IEC2C_LIB.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sim/operand.h"
#include "sim/program.h"
#include "tests/support/random_program.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSkipped = 77;

// An editor that opens the PLCopen XML export and makes text of it.
struct Peer {
    const char* option;    // on the command line
    const char* variable;  // names its source tree
    const char* name;
};

constexpr Peer kPeers[] = {{"--beremiz", "BEREMIZ", "Beremiz"},
                           {"--openplc-editor", "OPENPLC_EDITOR", "OpenPLC Editor"}};

struct Tools {
    std::string ladder_cli, driver, iec2c, library;
    const Peer* peer = nullptr;  // null: the program's own Structured Text
    std::string peer_tree, peer_script;
};

std::string quoted(const std::string& text) {
    std::string result = "'";
    for (const char c : text) result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

bool run(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

std::string read_file(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The program of a file, compiled for the simulator; nothing when it cannot run.
std::optional<sim::Program> compiled(const fs::path& lad) {
    model::ReadFailure failure;
    const int fd = model::open_regular_file(lad.c_str(), &failure);
    if (fd < 0) return std::nullopt;
    const model::RowList head = model::read_program(fd, &failure);
    ::close(fd);
    if (!head) return std::nullopt;
    auto program = sim::compile(head.get());
    if (!std::holds_alternative<sim::Program>(program)) return std::nullopt;
    return std::get<sim::Program>(std::move(program));
}

// Random steps on the inputs the program uses, at times that fall between
// scans as often as on them; the run ends at the returned time.
std::int64_t write_random_script(const fs::path& path, std::mt19937& random, int scan_ms,
                                 const sim::Program& program) {
    std::vector<int> inputs;
    for (const std::uint16_t bit : program.used) {
        const sim::Operand operand = sim::operand_at(bit);
        if (operand.letter == sim::Letter::X) inputs.push_back(operand.number);
    }
    if (inputs.empty()) inputs.push_back(0);
    std::ofstream script(path);
    std::int64_t time = 0;
    std::vector<bool> on(inputs.size());
    for (std::size_t step = 0; step < 10 + 2 * inputs.size(); ++step) {
        time += random() % (12 * scan_ms);
        const std::size_t k = random() % inputs.size();
        on[k] = !on[k];
        script << time << " X" << inputs[k] << "=" << on[k] << "\n";
    }
    return time + 40 * scan_ms;
}

// The time of a script's last step.
std::int64_t last_time(const fs::path& script) {
    std::ifstream steps(script);
    std::int64_t last = 0;
    for (std::string line; std::getline(steps, line);) {
        if (!line.empty() && line[0] != '#')
            last = std::max<std::int64_t>(last, std::atoll(line.c_str()));
    }
    return last;
}

// The bits `ladder-cli sim` prints, in its order, for the driver; timers and
// counters are TON and CTU instances in the text Beremiz makes.
void write_watch_list(const sim::Program& program, bool blocks, const fs::path& path) {
    std::ofstream watch(path);
    for (const std::uint16_t bit : program.used) {
        const sim::Operand operand = sim::operand_at(bit);
        const bool located = operand.letter == sim::Letter::X || operand.letter == sim::Letter::Y;
        const bool block = operand.letter == sim::Letter::T || operand.letter == sim::Letter::C;
        watch << (located           ? "WATCH_LOCATED("
                  : block && blocks ? "WATCH_BLOCK("
                                    : "WATCH_PLAIN(")
              << sim::operand_name(operand) << ")\n";
    }
}

enum class Outcome { agree, disagree, generator_fault };

// The failure of Beremiz's generator on some parallel branches, in its own
// code: it sorts paths of mixed types, which Python 3 refuses.
constexpr const char* kGeneratorSortFault =
    "TypeError: '<' not supported between instances of 'list' and 'str'";

// Exports, compiles, builds and runs one program; agree when both runs print
// the same lines. A failure leaves its folder and says where.
Outcome agree(const Tools& tools, const fs::path& folder, const fs::path& lad,
              const sim::Program& program, const fs::path& script, std::int64_t end_ms,
              int scan_ms) {
    const std::string dir = folder.string();
    const std::string scan = std::to_string(scan_ms), end = std::to_string(end_ms);
    fs::create_directories(folder / "out");
    const auto fail = [&](const std::string& what) {
        std::printf("%s: %s (%s)\n", lad.c_str(), what.c_str(), dir.c_str());
        return Outcome::disagree;
    };
    if (tools.peer == nullptr) {
        if (!run(quoted(tools.ladder_cli) + " export " + quoted(lad) + " " + quoted(dir + "/p.st") +
                 " --scan-ms " + scan))
            return fail("ladder-cli export failed");
    } else {
        if (!run(quoted(tools.ladder_cli) + " export " + quoted(lad) + " " +
                 quoted(dir + "/p.xml") + " --to plcopen --scan-ms " + scan))
            return fail("ladder-cli export failed");
        if (!run("/usr/bin/python3 " + quoted(tools.peer_script) + " " + quoted(tools.peer_tree) +
                 " " + quoted(dir + "/p.xml") + " " + quoted(dir + "/p.st") + " > " +
                 quoted(dir + "/peer.log") + " 2>&1")) {
            const std::string log = read_file(folder / "peer.log");
            if (log.find(kGeneratorSortFault) != std::string::npos) {
                fs::remove_all(folder);
                return Outcome::generator_fault;
            }
            return fail(std::string(tools.peer->name) + " did not make text of the XML: " + log);
        }
    }
    if (!run(quoted(tools.iec2c) + " -f -l -p -r -R -a -I " + quoted(tools.library) + " -T " +
             quoted(dir + "/out") + " " + quoted(dir + "/p.st") + " > " +
             quoted(dir + "/iec2c.log") + " 2>&1"))
        return fail("iec2c refused the text: " + read_file(folder / "iec2c.log"));
    write_watch_list(program, tools.peer != nullptr, folder / "watch.h");
    if (!run("gcc -w -O0 -I " + quoted(tools.library + "/C") + " -I " + quoted(dir + "/out") +
             " -I " + quoted(dir) + " -o " + quoted(dir + "/plc") + " " + quoted(tools.driver) +
             " " + quoted(dir + "/out/Config0.c") + " -lm"))
        return fail("the compiler's C did not build");
    if (!run(quoted(dir + "/plc") + " " + quoted(script) + " " + end + " > " +
             quoted(dir + "/plc.out")))
        return fail("the driver failed");
    // sim exits 1 when an expectation of the script fails; its lines count.
    const int sim =
        std::system((quoted(tools.ladder_cli) + " sim " + quoted(lad) + " " + quoted(script) +
                     " --scan-ms " + scan + " --until " + end + " > " + quoted(dir + "/sim.out"))
                        .c_str());
    if (sim != 0 && WEXITSTATUS(sim) != 1) return fail("ladder-cli sim failed");
    const std::string compiled = read_file(folder / "plc.out");
    const std::string simulated = read_file(folder / "sim.out");
    if (compiled != simulated) {
        run("diff " + quoted(dir + "/sim.out") + " " + quoted(dir + "/plc.out") + " | head -8");
        return fail("the compiled program and the simulator disagree");
    }
    fs::remove_all(folder);
    return Outcome::agree;
}

// Why a program is left out of this run; null when it goes through. With a
// peer, what Beremiz's generator or matiec's library does otherwise than the
// simulator is left out, and counted by reason.
const char* left_out(const Tools& tools, const sim::Program& program) {
    if (tools.peer == nullptr) return nullptr;
    constexpr const char* kFalling = "a falling edge (matiec's F_TRIG gives one on its first call)";
    if (program.used.empty())
        return "no operand (Beremiz makes no program of a POU without variables)";
    std::set<std::uint16_t> counters;
    for (const sim::Network& network : program.networks) {
        std::set<std::uint16_t> read, written;
        int outputs = 0;
        for (std::uint32_t y = network.first; y < network.first + network.count; ++y) {
            const sim::FlatRow& row = program.rows[y];
            for (const sim::FlatCell& cell : row.cells) {
                if (cell.pass == sim::Pass::falling_contact) return kFalling;
                if (cell.pass != sim::Pass::nothing && cell.pass != sim::Pass::wire &&
                    cell.pass != sim::Pass::inverter)
                    read.insert(cell.bit);
            }
            switch (row.output.act) {
                case sim::Act::nothing:
                    continue;
                case sim::Act::end:
                    return "END (Beremiz's generator skips a ladder's return)";
                case sim::Act::pulse_fall:
                    return kFalling;
                case sim::Act::counter:
                    if (!counters.insert(row.output.bit).second)
                        return "two coils of one counter (a CTU has one edge memory, the "
                               "simulator one a coil)";
                    break;
                default:
                    break;
            }
            written.insert(row.output.bit);
            ++outputs;
        }
        const bool reads_own = std::any_of(written.begin(), written.end(),
                                           [&](std::uint16_t bit) { return read.contains(bit); });
        if (outputs > 1 && reads_own)
            return "a network of several outputs reading a bit one of them writes (Beremiz's "
                   "code reads the contacts of each output as it acts)";
    }
    return nullptr;
}

struct Tally {
    int compared = 0, disagreements = 0;
    std::map<std::string, int> left_out;  // by reason

    void add(Outcome outcome) {
        if (outcome == Outcome::generator_fault) {
            ++left_out
                ["Beremiz's generator failing (it sorts paths of mixed types, which "
                 "Python 3 refuses)"];
            return;
        }
        ++compared;
        disagreements += outcome == Outcome::disagree;
    }

    int report() const {
        std::printf("%d programs through iec2c and the driver, %d disagreements\n", compared,
                    disagreements);
        for (const auto& [reason, count] : left_out)
            std::printf("left out: %d with %s\n", count, reason.c_str());
        return compared > 0 && disagreements == 0 ? 0 : 1;
    }
};

// Each .lad of the folder, and each text form (.txt) without a .lad beside
// it, built by ladder-cli; with its .script when it has one.
int programs(const Tools& tools, const fs::path& work, const fs::path& folder) {
    Tally tally;
    std::mt19937 random(1);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        fs::path lad = entry.path();
        if (lad.extension() == ".txt") {
            if (fs::exists(fs::path(lad).replace_extension(".lad"))) continue;
            const fs::path text = lad;
            lad = work / (text.stem().string() + ".lad");
            if (!run(quoted(tools.ladder_cli) + " build " + quoted(text) + " " + quoted(lad))) {
                std::printf("%s: ladder-cli build failed\n", text.c_str());
                ++tally.disagreements;
                continue;
            }
        } else if (lad.extension() != ".lad") {
            continue;
        }
        const std::optional<sim::Program> program = compiled(lad);
        if (!program) {
            std::printf("%s: the simulator refuses it\n", lad.c_str());
            ++tally.disagreements;
            continue;
        }
        if (const char* reason = left_out(tools, *program)) {
            ++tally.left_out[reason];
            continue;
        }
        fs::path script = folder / (lad.stem().string() + ".script");
        std::int64_t end_ms = 0;
        if (fs::exists(script)) {
            end_ms = last_time(script) + 1000;
        } else {
            script = work / (lad.stem().string() + ".script");
            end_ms = write_random_script(script, random, 10, *program);
        }
        tally.add(agree(tools, work / lad.stem(), lad, *program, script, end_ms, 10));
    }
    return tally.report();
}

int random_programs(const Tools& tools, const fs::path& work, unsigned seed, int count) {
    random_program::Generator generate{std::mt19937(seed)};
    Tally tally;
    const int scan_times[] = {10, 20, 50, 100};
    while (tally.compared < count) {
        model::RowList head = generate.program();
        if (!random_program::checker_accepts(head)) continue;
        const sim::Program program = std::get<sim::Program>(sim::compile(head.get()));
        if (const char* reason = left_out(tools, program)) {
            ++tally.left_out[reason];
            continue;
        }
        const std::string name = "p" + std::to_string(seed) + "_" + std::to_string(tally.compared);
        const fs::path lad = work / (name + ".lad");
        const fs::path script = work / (name + ".script");
        if (model::save_program_file(head.get(), lad.c_str()) != 1) {
            std::printf("cannot write %s\n", lad.c_str());
            return 1;
        }
        const int scan_ms = scan_times[generate.below(4)];
        const std::int64_t end_ms = write_random_script(script, generate.random, scan_ms, program);
        const Outcome outcome = agree(tools, work / name, lad, program, script, end_ms, scan_ms);
        tally.add(outcome);
        if (outcome != Outcome::disagree) {
            fs::remove(lad);
            fs::remove(script);
        }
    }
    return tally.report();
}

}  // namespace

int main(int argc, char** argv) {
    const char* iec2c = std::getenv("IEC2C");
    if (iec2c == nullptr || *iec2c == '\0') {
        std::puts("IEC2C does not name matiec's iec2c: skipped (see README, the iec tests)");
        return kSkipped;
    }
    if (argc < 4) {
        std::fputs(
            "usage: iec_agreement LADDER_CLI TASK_DRIVER_C [--beremiz|--openplc-editor SCRIPT] "
            "--programs FOLDER | --random SEED COUNT\n",
            stderr);
        return 2;
    }
    const char* library = std::getenv("IEC2C_LIB");
    Tools tools{
        argv[1], argv[2],
        iec2c,   library != nullptr ? library : (fs::path(iec2c).parent_path() / "lib").string(),
        nullptr, {},
        {}};
    int first_mode = 3;
    for (const Peer& peer : kPeers) {
        if (std::string(argv[3]) != peer.option || argc <= 5) continue;
        const char* tree = std::getenv(peer.variable);
        if (tree == nullptr || *tree == '\0') {
            std::printf(
                "%s does not name the %s source tree: skipped (see README, Opening a program in "
                "an IEC 61131-3 editor)\n",
                peer.variable, peer.name);
            return kSkipped;
        }
        if (!fs::exists(fs::path(tree) / "PLCControler.py")) {
            std::printf("no PLCControler.py in %s: %s names no %s source tree\n", tree,
                        peer.variable, peer.name);
            return 1;
        }
        tools.peer = &peer;
        tools.peer_tree = tree;
        tools.peer_script = argv[4];
        first_mode = 5;
    }
    if (!fs::exists(fs::path(tools.library) / "ieclib.txt")) {
        std::printf("no ieclib.txt in %s: set IEC2C_LIB to the compiler's lib folder\n",
                    tools.library.c_str());
        return 1;
    }
    std::string pattern = (fs::temp_directory_path() / "iec_agreement.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) return 1;
    const fs::path work = pattern;
    const std::string mode = argv[first_mode];
    const int rest = argc - first_mode - 1;
    int result = 2;
    if (mode == "--programs" && rest == 1)
        result = programs(tools, work, argv[first_mode + 1]);
    else if (mode == "--random" && rest == 2)
        result =
            random_programs(tools, work, static_cast<unsigned>(std::atoi(argv[first_mode + 1])),
                            std::atoi(argv[first_mode + 2]));
    if (result == 0) fs::remove_all(work);
    return result;
}
