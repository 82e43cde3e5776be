// ladder-cli export FILE OUT [--to plcopen] [--scan-ms N] [--name NAME]: the
// program in a form the IEC 61131-3 tools read.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/plcopen_export.h"
#include "sim/state.h"

namespace cli {

namespace {

constexpr int kLongestScanMs = 60000;

struct ExportOptions {
    std::string format;  // "" until --to or OUT's extension says
    int scan_ms = sim::kDefaultScanMs;
    std::string name;
};

bool read_scan_ms(const char* text, int* scan_ms) {
    int value = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9' || value > kLongestScanMs) return false;
        value = value * 10 + (*c - '0');
    }
    if (*text == '\0' || value < 1 || value > kLongestScanMs) return false;
    *scan_ms = value;
    return true;
}

bool read_options(char* const* options, ExportOptions* read) {
    for (char* const* option = options; *option != nullptr && option[1] != nullptr; option += 2) {
        const char* value = option[1];
        if (std::strcmp(*option, "--to") == 0) {
            read->format = value;
        } else if (std::strcmp(*option, "--scan-ms") == 0) {
            if (!read_scan_ms(value, &read->scan_ms)) {
                std::fprintf(stderr, "ladder-cli: --scan-ms takes 1..%d\n", kLongestScanMs);
                return false;
            }
        } else if (std::strcmp(*option, "--name") == 0) {
            read->name = value;
        }
    }
    return true;
}

std::string format_of_extension(std::string_view out) {
    return out.ends_with(".xml") ? "plcopen" : "";
}

int run_export(char* const* operands) {
    const char* file = operands[0];
    const char* out = operands[1];
    ExportOptions options;
    if (!read_options(operands + 2, &options)) return kExitFailure;
    if (options.format.empty()) options.format = format_of_extension(out);
    if (options.format != "plcopen")
        return report_wrong_call("export takes --to plcopen, or an OUT ending in .xml");
    const model::RowList head = load_program(file);
    if (!head) return kExitFailure;
    const std::string name = options.name.empty() ? program_name_from_path(file) : options.name;
    return export_plcopen(head.get(), file, out, name, options.scan_ms);
}

}  // namespace

const Command kExportCommand = {
    .name = "export",
    .operands = "FILE OUT [--to FORMAT] [--scan-ms N] [--name NAME]",
    .operand_count = 2,
    .summary = "write the program as a PLCopen XML project (--to plcopen, OUT.xml)",
    .run = run_export,
    .details =
        "--to plcopen writes a PLCopen TC6 XML 2.01 project, which Beremiz and OpenPLC\n"
        "Editor open; an OUT ending in .xml chooses it too. --scan-ms N sets the task's\n"
        "interval (10 ms by default), --name NAME the program's name (FILE's by default).\n"
        "A program the simulator refuses is refused with its reason (row and column).\n"
        "\n"
        "The project holds one program whose LD body has a network for every group of\n"
        "joined rows: Xn is BOOL AT %IX(n div 8).(n mod 8), Yn BOOL AT %QX(n div 8).(n mod 8),\n"
        "Mn and Sn plain BOOL; contacts keep their form (negated, edge rising or falling),\n"
        "inverters are NOT blocks; OUT Tn Kk is a TON block with PT T#(k*100)ms, OUT Cn Kk a\n"
        "CTU block with PV k, and contacts of Tn and Cn read Tn.Q and Cn.Q; SET and RET are\n"
        "set and reset coils, PLS and PLF rising and falling coils, END a return. The\n"
        "configuration Config0, resource Res0 and task task0 run the instance instance0.\n",
};

}  // namespace cli
