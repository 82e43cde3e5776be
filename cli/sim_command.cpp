// ladder-cli sim FILE SCRIPT [--scan-ms N] [--until MS] [--vcd OUT.vcd]: runs
// the program on the scan simulator with the inputs of SCRIPT, prints every
// change of a bit the program uses and every expectation that failed.
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/run_progress.h"
#include "cli/sim_files.h"
#include "cli/vcd_writer.h"
#include "model/text_escape.h"
#include "sim/operand.h"
#include "sim/program.h"
#include "sim/scan.h"
#include "sim/script.h"

namespace cli {

namespace {

// An empty until lets the script decide where the run ends, and a null vcd means no dump. The vcd
// pointer refers to the command line's own text and is not owned.
struct Options {
    int scan_ms = sim::kDefaultScanMs;
    std::optional<std::int64_t> until;
    const char* vcd = nullptr;
};

bool read_options(char* const* operands, Options* options) {
    // Each pass takes a name and its value, so a name at the end of the list has a null value.
    // read_scan_ms() and read_count() refuse null, and the --vcd test sends it to the usage
    // message, so the loop returns before a step of two could jump over the terminator.
    for (char* const* option = operands; *option != nullptr; option += 2) {
        const char* value = option[1];
        if (std::strcmp(*option, "--scan-ms") == 0) {
            const std::optional<int> ms = read_scan_ms(value);
            if (!ms) return false;
            options->scan_ms = *ms;
        } else if (std::strcmp(*option, "--until") == 0) {
            options->until = read_count(value, sim::kLongestRunMs);
            // Tested for presence, not for its value, so --until 0 is accepted.
            if (!options->until) {
                std::fprintf(stderr, "ladder-cli: --until takes %s\n", kRunTimeRange);
                return false;
            }
        } else if (std::strcmp(*option, "--vcd") == 0 && value != nullptr) {
            options->vcd = value;
        } else {
            std::fprintf(
                stderr,
                "ladder-cli: sim takes --scan-ms N, --until MS or --vcd OUT.vcd, not '%s'\n",
                model::escape_file_name(*option).c_str());
            return false;
        }
        if (value == nullptr) return false;
    }
    return true;
}

// One line for each used bit that changed in the scan just run.
class ChangePrinter {
  public:
    // The remembered bits start at 0, so the first scan prints just the bits that are 1 after it.
    explicit ChangePrinter(const sim::Program& program)
        : program_(program), last_(sim::kBitCount) {}

    void scan(const sim::State& state) {
        // The state has already counted the scan just run, and numbering starts at 0. After the
        // third scan of 10 ms, scans is 3 and a change prints as t=20ms scan=2.
        const auto scan = static_cast<long long>(state.scans - 1);
        const long long start = scan * state.scan_ms;
        for (const std::uint16_t bit : program_.used) {
            if (state.bits[bit] == last_[bit]) continue;
            last_[bit] = state.bits[bit];
            std::printf("t=%lldms scan=%lld %s=%d\n", start, scan,
                        sim::operand_name(sim::operand_at(bit)).c_str(), last_[bit]);
        }
    }

  private:
    // A reference, not a copy: the program must outlive the printer.
    const sim::Program& program_;
    std::vector<std::uint8_t> last_;
};

std::string field_name(const sim::Step& step) {
    std::string name = sim::operand_name(step.operand);
    if (step.kind == sim::Step::Kind::expect_count) name += ".count";
    if (step.kind == sim::Step::Kind::expect_ms) name += ".ms";
    return name;
}

// The found value is used just when the run got as far as the expectation. With --until 300, one
// set for 500 ms is printed as not reached, together with the end at 300 ms.
void print_failure(std::FILE* to, const sim::Failure& failure, std::int64_t end_ms) {
    const sim::Step& step = failure.expectation;
    const long long at = step.time_ms, expected = step.value;
    if (failure.reached) {
        std::fprintf(to, "line %d: at %lldms expected %s=%lld, found %lld\n", step.line, at,
                     field_name(step).c_str(), expected, static_cast<long long>(failure.found));
    } else {
        std::fprintf(
            to, "line %d: at %lldms expected %s=%lld, not reached: the run ends at %lldms\n",
            step.line, at, field_name(step).c_str(), expected, static_cast<long long>(end_ms));
    }
}

int run_sim(char* const* operands) {
    Options options;
    // Skips FILE and SCRIPT. Options are checked first, so a wrong one is refused before either
    // file is read.
    if (!read_options(operands + 2, &options)) return kExitFailure;
    const model::RowList head = load_program(operands[0]);
    if (!head) return kExitFailure;
    const std::optional<sim::Program> program = compile_program(head.get(), operands[0]);
    if (!program) return kExitFailure;
    const std::optional<std::vector<sim::Step>> steps = load_script(operands[1]);
    if (!steps) return kExitFailure;

    // Without --until the run ends at the time that last_time() gives for the script's steps.
    const std::int64_t end_ms = options.until.value_or(sim::last_time(*steps));
    // With the dump on standard output, the change lines stay off it.
    const bool vcd_on_stdout = options.vcd != nullptr && is_standard_stream(options.vcd);
    std::vector<sim::Failure> failures;
    // One whole run, with or without a dump. progress is declared first and so destroyed last;
    // either way out of here, its line is cleared and SIGINT restored before a failure or
    // interrupt message is printed.
    const auto simulate = [&](VcdWriter* vcd) {
        RunProgress progress(end_ms);
        sim::State state(*program, options.scan_ms);
        ChangePrinter changes(*program);
        try {
            failures =
                sim::run_script(*program, *steps, state, end_ms, [&](const sim::State& after) {
                    // The order matters: progress.scan() may throw, and by then the change lines
                    // and the dump already hold the scan that was just run.
                    if (!vcd_on_stdout) changes.scan(after);
                    if (vcd != nullptr) vcd->scan(after);
                    progress.scan(after);
                });
        } catch (const RunInterrupted& stop) {
            // What went out already stays a whole dump, up to the interrupt.
            if (vcd != nullptr && vcd_on_stdout) vcd->finish(stop.reached_ms);
            // Passed on so that it also leaves write_output_file() as an exception, not as a
            // finished dump, and reaches the handler below that sets the exit status.
            throw;
        }
        if (vcd != nullptr) vcd->finish(end_ms);
    };
    try {
        if (options.vcd == nullptr) {
            simulate(nullptr);
        } else {
            const std::vector<std::string> inputs = {operands[0], operands[1]};
            const auto write_dump = [&](std::FILE* out) {
                VcdWriter vcd(out, *program);
                simulate(&vcd);
                return true;
            };
            if (!reported(model::write_output_file(options.vcd, write_dump, inputs)))
                return kExitFailure;
        }
    } catch (const RunInterrupted& stop) {
        // A dump file is never left cut: its temporary goes, an old file stays.
        const bool dump_file = options.vcd != nullptr && !vcd_on_stdout;
        return report_interrupted(stop, dump_file ? options.vcd : nullptr);
    }
    for (const sim::Failure& failure : failures)
        print_failure(vcd_on_stdout ? stderr : stdout, failure, end_ms);
    // A failed expectation has its own status, apart from kExitFailure, which is returned when the
    // run could not be made or its dump not written.
    return failures.empty() ? kExitDone : kExitNegative;
}

}  // namespace

const Command kSimCommand = {
    .name = "sim",
    .operands = "FILE SCRIPT [--scan-ms N] [--until MS] [--vcd OUT.vcd]",
    .operand_count = 2,
    .summary = "run FILE on the scan simulator with the inputs and expectations of SCRIPT",
    .run = run_sim,
    .details =
        "With --vcd -, standard output holds the dump alone: the changes are not\n"
        "printed and failed expectations go to standard error.\n",
};

}  // namespace cli
