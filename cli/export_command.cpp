// ladder-cli export FILE OUT [--to FORMAT] [--scan-ms N] [--name NAME]: the
// program, as the simulator runs it, written in a form other tools read.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "cli/commands.h"
#include "cli/export_c.h"
#include "cli/sim_files.h"
#include "model/text_escape.h"
#include "sim/iec_names.h"
#include "sim/plcopen_xml.h"
#include "sim/structured_text.h"

namespace cli {

namespace {

// What the options can change. run_export fills it with defaults, read_options overwrites them,
// and the writers in kFormats get it read-only.
struct ExportSettings {
    std::string program_name;
    // Milliseconds; read_options replaces it only with a value from 1 to kLongestScanMs.
    int scan_ms = sim::kDefaultScanMs;
};

// Adapts the Structured Text exporter to the signature ExportFormat::write needs. It reads both
// the rows and the compiled program, so the two must come from the same file.
std::string structured_text(const model::Row* head, const sim::Program& program,
                            const ExportSettings& settings) {
    return sim::export_structured_text(head, program, {settings.program_name, settings.scan_ms});
}

// The file header's time: SOURCE_DATE_EPOCH when set (reproducible files),
// else now, as an xsd:dateTime in UTC.
std::string creation_time() {
    std::time_t now = std::time(nullptr);
    // A variable that is set but empty counts as unset, so the clock is used.
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0')
        now = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
    return sim::xml_date_time(now);
}

// The program compiled already, so the exporter has nothing to refuse.
std::string plcopen_xml(const model::Row* head, const sim::Program&,
                        const ExportSettings& settings) {
    // std::get throws std::bad_variant_access if the exporter returned its other alternative, so
    // this may run only on rows that compile_program accepted, as run_export ensures.
    return std::get<std::string>(
        sim::export_plcopen_xml(head, {settings.program_name, settings.scan_ms, creation_time()}));
}

// One row of kFormats. A new one-file format needs only a writer and a row there: the lookups and
// the wrong-call messages walk the table.
struct ExportFormat {
    const char* name;       // as --to names it
    // With its dot, since it is compared with the end of the whole OUT text.
    const char* extension;  // of an OUT that chooses it
    // The text of a one-file format; null for C, a source and its header.
    std::string (*write)(const model::Row* head, const sim::Program& program,
                         const ExportSettings& settings);
};

// Both lookups return the first match, so names and extensions have to stay distinct. The order
// here is also the order in which format_names lists them.
const ExportFormat kFormats[] = {
    {"st", ".st", structured_text},
    {"plcopen", ".xml", plcopen_xml},
    {"c", ".c", nullptr},
};

// Exact and case-sensitive: "st" is found, "ST" is not. The pointer leads into the static table,
// so nobody frees it; null means no such format.
const ExportFormat* format_named(std::string_view name) {
    for (const ExportFormat& format : kFormats) {
        if (name == format.name) return &format;
    }
    return nullptr;
}

// Used when --to is absent. "a.xml" fails on ".st", matches ".xml" and gives plcopen; "-" matches
// no row, so writing to standard output needs --to.
const ExportFormat* format_of_file(std::string_view out) {
    for (const ExportFormat& format : kFormats) {
        if (out.ends_with(format.extension)) return &format;
    }
    return nullptr;
}

std::string format_names() {
    std::string names;
    // The separator goes before every name but the first, giving "st|plcopen|c".
    for (const ExportFormat& format : kFormats)
        names += (names.empty() ? "" : "|") + std::string(format.name);
    return names;
}

// The program's name from FILE: its base name without the extension.
std::string name_from_file(const char* file) {
    // "-" stands for a stream and is no file name, so an empty name is handed over in its place.
    return sim::iec_program_name_of_file(is_standard_stream(file) ? "" : file);
}

// The options after the operands; false, with the wrong call reported.
bool read_options(char* const* options, const ExportFormat** format, ExportSettings* settings,
                  int* exit_code) {
    // The list has to hold whole name and value pairs before its null, as Command::run promises,
    // because each step moves two entries. When an option comes twice, the last one wins.
    for (char* const* option = options; *option != nullptr; option += 2) {
        const char* value = option[1] != nullptr ? option[1] : "";
        if (std::strcmp(*option, "--to") == 0) {
            *format = format_named(value);
            if (*format == nullptr) {
                *exit_code = report_wrong_call("export takes --to " + format_names() + ", not '" +
                                               model::escape_file_name(value) + "'");
                return false;
            }
        } else if (std::strcmp(*option, "--scan-ms") == 0) {
            // Zero is tested apart from read_count's own limit because the interval starts at 1;
            // the check also comes before the narrowing to int.
            const std::optional<std::int64_t> ms = read_count(value, kLongestScanMs);
            if (!ms || *ms == 0) {
                *exit_code =
                    report_wrong_call("--scan-ms takes 1.." + std::to_string(kLongestScanMs));
                return false;
            }
            settings->scan_ms = static_cast<int>(*ms);
        } else if (std::strcmp(*option, "--name") == 0) {
            // A name given by the user is refused when unfit, not adapted, so the output carries
            // exactly what was typed.
            if (!sim::is_iec_identifier(value) || sim::is_reserved_iec_name(value)) {
                *exit_code = report_wrong_call(
                    "--name takes an IEC 61131-3 identifier that names nothing else, not '" +
                    model::escape_file_name(value) + "'");
                return false;
            }
            settings->program_name = value;
        }
    }
    return true;
}

// Options and format are settled before FILE is read, so a wrong option is reported even when FILE
// is unreadable. Then the rows are loaded, compiled and handed to the chosen writer.
int run_export(char* const* operands) {
    const char* file = operands[0];
    const char* out = operands[1];
    const ExportFormat* format = nullptr;
    // Only the name is given here; scan_ms keeps its default initializer.
    ExportSettings settings{name_from_file(file)};
    int exit_code = kExitDone;
    // Options start right after the two operands because kExportCommand declares no optional ones;
    // declaring one would shift this offset.
    if (!read_options(operands + 2, &format, &settings, &exit_code)) return exit_code;
    // --to outranks the extension: OUT "a.xml" with --to c is written as C.
    if (format == nullptr) format = format_of_file(out);
    if (format == nullptr)
        return report_wrong_call("export needs --to " + format_names() +
                                 " when OUT's extension names no format");

    const model::RowList head = load_program(file);
    if (!head) return kExitFailure;
    const std::optional<sim::Program> program = compile_program(head.get(), file);
    if (!program) return kExitFailure;
    // The null writer marks the C target, which must branch off before the call through
    // format->write below.
    if (format->write == nullptr) {
        if (is_standard_stream(out))
            return report_wrong_call("export --to c: OUT names a file, its header goes beside it");
        // The settings are not passed on: --name and --scan-ms are still checked but leave the C
        // text as it is, where ladder_scan takes the elapsed time on each call.
        return export_c(*program, file, out) ? kExitDone : kExitFailure;
    }
    // The whole text is built in memory before OUT is touched. head still owns the rows here,
    // since the writer reads them through a plain pointer.
    const std::string text = format->write(head.get(), *program, settings);
    // FILE is named as an input so that the writer can refuse an OUT that is the program itself.
    const std::string inputs[] = {file};
    return reported(model::write_output_file(out, text, inputs)) ? kExitDone : kExitFailure;
}

}  // namespace

// operand_count 2 is what lets run_export read operands[0] and operands[1] unchecked.
const Command kExportCommand = {
    .name = "export",
    .operands = "FILE OUT [--to FORMAT] [--scan-ms N] [--name NAME]",
    .operand_count = 2,
    .summary = "write FILE, as the simulator runs it, as Structured Text, PLCopen XML or C",
    .run = run_export,
    .details =
        "--to st: Structured Text (also chosen by an OUT ending in .st); --to plcopen and --to c "
        "below. "
        "--scan-ms N:\n"
        "the task's interval, 1..60000 ms, 10 when left out. --name NAME: the program's\n"
        "name, an IEC identifier; from FILE's base name when left out. A program the\n"
        "simulator refuses is refused with its reason.\n"
        "\n"
        "The text is one PROGRAM and CONFIGURATION Config0 / RESOURCE Res0 ON PLC with\n"
        "one cyclic TASK task0 at the interval running it as instance0. It does what\n"
        "`ladder-cli sim` does, scan for scan:\n"
        "  Xn        BOOL AT %IX(n div 8).(n mod 8)  (X10 is %IX1.2)\n"
        "  Yn        BOOL AT %QX(n div 8).(n mod 8)\n"
        "  Mn, Sn    BOOL\n"
        "  OUT Tn Kk Tn (BOOL), Tn_ms (LINT): on after k x 100 ms of power; Tn_ms keeps\n"
        "            growing while powered (plain ST, not TON)\n"
        "  OUT Cn Kk Cn (BOOL), Cn_count (INT): counts rises of the coil's power up to k\n"
        "            (an R_TRIG per coil, plain ST, not CTU)\n"
        "  rising-edge contact, PLS   an R_TRIG per cell\n"
        "  falling-edge contact, PLF  a BOOL memory per cell (F_TRIG would pass in the\n"
        "            first scan)\n"
        "  SET, RET  IF power THEN ...; RET also clears a timer's time, a counter's count\n"
        "  END       IF power THEN RETURN\n"
        "Each network's power is found into nodeN temporaries from the values as they\n"
        "stand when it is reached, then its outputs act from its top row down. Time is\n"
        "counted in scans: scan k starts at k x the interval. A comment before each\n"
        "network names its rows and gives their instruction-list lines.\n"
        "\n"
        "--to plcopen writes a PLCopen TC6 XML 2.01 project, which Beremiz and OpenPLC\n"
        "Editor open; an OUT ending in .xml chooses it too. The project holds one program\n"
        "whose LD body has a network for every group of joined rows, with the same\n"
        "variables; contacts keep their form (negated, edge rising or falling), inverters\n"
        "are NOT blocks; OUT Tn Kk is a TON block with PT T#(k*100)ms, OUT Cn Kk a CTU\n"
        "block with PV k, and contacts of Tn and Cn read Tn.Q and Cn.Q; SET and RET are\n"
        "set and reset coils, PLS and PLF rising and falling coils, END a return. The\n"
        "configuration, resource, task and instance are those of the Structured Text.\n"
        "\n"
        "--to c writes portable C99: OUT (an OUT ending in .c chooses it) holds the\n"
        "program as one ladder_scan(struct ladder_state*, unsigned elapsed_ms) function,\n"
        "and a header beside it (OUT with .c replaced by .h) its state, inputs and\n"
        "outputs as arrays; it does what sim does, scan for scan.\n",
};

}  // namespace cli
