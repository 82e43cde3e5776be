// ladder-cli serve FILE [--listen ADDRESS] [--scan-ms N]: the program run in
// real time as a soft controller, its operands served over Modbus TCP until
// SIGINT or SIGTERM.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <variant>

#include "cli/commands.h"
#include "cli/sim_files.h"
#include "controller/modbus_endpoint.h"
#include "controller/real_time_run.h"
#include "model/text_escape.h"

namespace cli {

namespace {

constexpr const char* kDefaultAddress = "127.0.0.1:5020";

// No default case, so a compiler can warn when a table is added without a name here; the return
// below serves a value outside the enumeration.
const char* table_name(controller::Table table) {
    switch (table) {
        case controller::Table::coils:
            return "coils";
        case controller::Table::discrete_inputs:
            return "discrete inputs";
        case controller::Table::input_registers:
            return "input registers";
    }
    return "";
}

// The table part is built from the blocks the controller itself lists, so the help follows when a
// block is added or moved.
std::string serve_details() {
    std::string text =
        "Runs FILE in real time, one scan every N ms (10 when left out), as a Modbus TCP\n"
        "server on ADDRESS, HOST:PORT (127.0.0.1:5020 when left out; 0.0.0.0:PORT takes\n"
        "every interface, port 0 a free port). The first line names the address; SIGINT\n"
        "or SIGTERM stops it after a line with the scans run and how late they started.\n"
        "Functions 1, 2, 4, 5 and 15 are served; any other request, an address outside\n"
        "the table below or a write to an address that is only read, is answered with a\n"
        "Modbus exception (1 illegal function, 2 illegal address, 3 illegal value).\n\n"
        "table            addresses     operands\n";
    for (const controller::Block& block : controller::served_blocks()) {
        // A block knows only its letter's enumerator; the printed letter is the first character of
        // the name of its operand 0.
        const char letter = sim::operand_name({block.letter, 0})[0];
        char line[128];
        // Both ranges include their ends: a block of 16 inputs X starting at address 100 reads
        // 100..115 and X0..X15.
        std::snprintf(line, sizeof line, "%-16s %5d..%-6d %c0..%c%-5d %s\n",
                      table_name(block.table), block.start, block.start + block.count - 1, letter,
                      letter, block.count - 1, block.what);
        text += line;
    }
    return text;
}

// Kept in a static string because kServeCommand stores only a pointer into it. It must stay above
// that definition: objects of one source file are initialized from top to bottom.
const std::string kServeDetails = serve_details();

// Carries a stop signal out of the handler: the handler writes to end 1, and the real-time run is
// given end 0. It is global because a handler takes no argument of its own.
int wake_pipe[2] = {-1, -1};

// write() is among the few calls allowed in a signal handler. Its result can be dropped: when the
// pipe is full, earlier bytes are already waiting to wake the run.
extern "C" void on_stop_signal(int) {
    const char byte = 1;
    (void)!write(wake_pipe[1], &byte, 1);
}

bool catch_stop_signals() {
    // The pipe comes before the handlers, so that they never write to descriptor -1. O_NONBLOCK
    // keeps a handler from hanging on a full pipe.
    if (pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    struct sigaction action {};
    action.sa_handler = on_stop_signal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    // Without this, writing to a connection the client has closed would end the whole process; now
    // the write fails with EPIPE instead.
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

int run_serve(char* const* operands) {
    const char* address_text = kDefaultAddress;
    int scan_ms = sim::kDefaultScanMs;
    // FILE is operand 0; after it come pairs of option and value up to a null pointer. When an
    // option is repeated, its last value counts.
    for (char* const* option = operands + 1; *option != nullptr; option += 2) {
        if (std::strcmp(*option, "--scan-ms") == 0) {
            const std::optional<int> ms = read_scan_ms(option[1]);
            if (!ms) return kExitFailure;
            scan_ms = *ms;
        } else {
            address_text = option[1];
        }
    }
    // Parsed before the program is loaded, so a wrong address is reported without reading FILE.
    // The result holds either the address or a text saying why it was refused.
    const auto address = controller::parse_listen_address(address_text);
    if (const auto* why = std::get_if<std::string>(&address))
        return report_wrong_call("serve: --listen: " + model::escape_file_name(why->c_str()));

    const model::RowList head = load_program(operands[0]);
    if (!head) return kExitFailure;
    const std::optional<sim::Program> program = compile_program(head.get(), operands[0]);
    if (!program) return kExitFailure;

    auto endpoint =
        controller::ModbusEndpoint::listen(std::get<controller::ListenAddress>(address));
    if (const auto* why = std::get_if<std::string>(&endpoint)) {
        std::fprintf(stderr, "ladder-cli: cannot listen on %s: %s\n",
                     model::escape_file_name(address_text).c_str(), why->c_str());
        return kExitFailure;
    }
    // Until here a signal ends the process in the default way. The handlers are in place before
    // the line below is printed, so whoever waits for that line can stop the server in the orderly
    // way.
    if (!catch_stop_signals()) {
        std::perror("ladder-cli: signals");
        return kExitFailure;
    }
    // A reference into endpoint, which therefore has to live until the run is over; the error
    // alternative was ruled out above.
    auto& server = *std::get<0>(endpoint);
    // Prints the port the server reports, not the one asked for, because port 0 leaves the choice
    // to the system.
    std::printf("serving %s on %s:%d, a scan every %d ms\n",
                model::escape_file_name(operands[0]).c_str(),
                std::get<controller::ListenAddress>(address).host.c_str(), server.port(), scan_ms);
    // Standard output is fully buffered when it is a pipe or file; without the flush a reader
    // would not see the address while the server runs.
    std::fflush(stdout);

    sim::State state(*program, scan_ms);
    // Control stays here for the whole service; the figures for the closing line are there once
    // the run has returned.
    const controller::RunFigures figures =
        controller::run_in_real_time(*program, state, server, wake_pipe[0]);
    std::printf(
        "stopped after %lld scans and %lld requests; the latest scan started %.3f ms late, "
        "on average %.3f ms\n",
        static_cast<long long>(figures.scans), static_cast<long long>(server.requests_answered()),
        figures.latest_ms, figures.mean_late_ms);
    return kExitDone;
}

}  // namespace

const Command kServeCommand = {
    .name = "serve",
    .operands = "FILE [--listen ADDRESS] [--scan-ms N]",
    .operand_count = 1,
    .summary = "run FILE in real time as a Modbus TCP server",
    .run = run_serve,
    .details = kServeDetails.c_str(),
};

}  // namespace cli
