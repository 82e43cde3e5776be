// ladder-cli import IN.xml OUT.lad: the first program with an LD body of a
// PLCopen XML project, as a program file.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "cli/commands.h"
#include "sim/plcopen_import.h"

namespace cli {

namespace {

// A project of the longest program is some tens of megabytes.
constexpr std::size_t kLargestProject = std::size_t{512} << 20;

// The whole of `fd`; false with the reason when it cannot be read.
bool read_all(int fd, std::string* text, std::string* failure) {
    // Reserving is only a saving: a size is trusted for a regular file within the limit, while a
    // pipe or a failed fstat goes straight to the loop, which finds the true end itself.
    struct stat file {};
    if (::fstat(fd, &file) == 0 && S_ISREG(file.st_mode) &&
        static_cast<std::size_t>(file.st_size) <= kLargestProject)
        text->reserve(static_cast<std::size_t>(file.st_size));
    char block[65536];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0) {
            // A signal may interrupt a read before any byte arrives; that is no failure, so the
            // read is tried again.
            if (errno == EINTR) continue;
            *failure = std::strerror(errno);
            return false;
        }
        // Zero bytes is the end of the input, the one way to succeed. An empty input thus succeeds
        // too, with empty text, and is left to the importer.
        if (n == 0) return true;
        text->append(block, static_cast<std::size_t>(n));
        // Checked after each block, since a pipe has no size to ask for beforehand. Exactly
        // 536870912 bytes still pass; text outgrows the limit by at most one block of 65536 before
        // the refusal.
        if (text->size() > kLargestProject) {
            *failure = "larger than any project of a program";
            return false;
        }
    }
}

// Works in stages, each returning kExitFailure once its message is out: check OUT, read IN whole,
// import it, write. OUT is not opened for writing until the import has succeeded, so a refused
// project leaves an existing OUT as it was.
int run_import(char* const* operands) {
    const char* in = operands[0];
    const char* out = operands[1];
    // Asked before IN is read, so that a call with a terminal as its output fails at once instead
    // of first waiting for standard input. The message is already printed there.
    if (!binary_output_allowed(out)) return kExitFailure;
    int fd = STDIN_FILENO;
    if (!is_standard_stream(in)) {
        model::ReadFailure failure;
        fd = model::open_regular_file(in, &failure);
        if (fd < 0) {
            report_file(in, describe(failure));
            return kExitFailure;
        }
    }
    std::string text, failure;
    const bool read = read_all(fd, &text, &failure);
    // Closed before the result is looked at, so both outcomes release the descriptor; the reason
    // is already text in failure, so close cannot change it through errno.
    if (fd != STDIN_FILENO) ::close(fd);
    if (!read) {
        report_file(in, failure);
        return kExitFailure;
    }
    // Holds either the program or the reason for refusing it. The string is tested first, so the
    // std::get below cannot throw; program refers into this variant and must not outlive it.
    std::variant<model::RowList, std::string> imported = sim::import_plcopen_xml(text);
    if (const std::string* why = std::get_if<std::string>(&imported)) {
        report_file(in, *why);
        return kExitFailure;
    }
    const model::RowList& program = std::get<model::RowList>(imported);
    model::SaveFailure saved;
    // Standard output gets the bytes directly through its descriptor, not through stdio; a named
    // file goes through save_program_file, where only a result of 1 counts as written.
    const bool written = is_standard_stream(out)
                             ? model::write_program(STDOUT_FILENO, program.get(), &saved)
                             : model::save_program_file(program.get(), out, &saved) == 1;
    if (!written) {
        report_file(out, describe(saved));
        return kExitFailure;
    }
    return kExitDone;
}

}  // namespace

// An operand_count of 2 makes main's parser require both operands, which is why run_import reads
// them without a null check.
const Command kImportCommand = {
    .name = "import",
    .operands = "IN.xml OUT.lad",
    .operand_count = 2,
    .summary = "write the first LD program of a PLCopen XML project as a program file",
    .run = run_import,
    .details =
        "A project that export wrote comes back as the file it was made from, byte for\n"
        "byte, while its LD body is unchanged. Any other LD body is read by its\n"
        "connections: the power of each coil, TON or CTU block and return, traced back\n"
        "to the left rail, is a tree of contacts and NOT blocks (inverters) in series\n"
        "and in parallel, and it becomes a network of its own. Parallel groups of single\n"
        "contacts stay on one row with parallel contacts below; any other tree goes down\n"
        "a row at each parallel: its branches one under the other, joined at both ends\n"
        "by vertical links, the series going on from the last branch's row. Outputs of\n"
        "one left rail are joined into one network where one reads what another before\n"
        "it writes. Refused, naming the element by its localId: function-block\n"
        "diagrams, jumps, labels, connectors, blocks other than NOT, TON and CTU,\n"
        "variables that are not operands of this controller, networks wider than nine\n"
        "columns and a parallel with two branches that each begin with a NOT block or\n"
        "a plain connection.\n"
        "OUT is written as every program file is: atomically, never half.\n",
};

}  // namespace cli
