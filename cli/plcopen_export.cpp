/*
 * Turns a loaded program into PLCopen XML text held whole in memory, stamps it with a time that
 * can be fixed from outside, and only then writes it out, so a refused program leaves the output
 * untouched.
 */
#include "cli/plcopen_export.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "cli/commands.h"
#include "sim/plcopen_xml.h"

namespace cli {

std::string program_name_from_path(const char* path) {
    return is_standard_stream(path) ? "program" : sim::program_name_of(path);
}

std::string creation_time() {
    std::time_t now = std::time(nullptr);
    // A variable set to nothing counts as not set. The value is decimal seconds since 1970: 86400
    // gives midnight UTC on 2 January 1970.
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0')
        now = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
    return sim::xml_date_time(now);
}

int export_plcopen(const model::Row* head, const char* file, const char* out,
                   const std::string& name, int scan_ms) {
    const std::variant<std::string, sim::Refusal> project =
        sim::export_plcopen_xml(head, {name, scan_ms, creation_time()});
    if (const sim::Refusal* refusal = std::get_if<sim::Refusal>(&project)) {
        report_file(file, "cannot run: " + sim::describe(*refusal));
        return kExitFailure;
    }
    const std::string& text = std::get<std::string>(project);
    const auto write = [&](std::FILE* to) {
        // With an item size of 1, fwrite returns the bytes taken, so any short write shows as a
        // smaller count.
        return std::fwrite(text.data(), 1, text.size(), to) == text.size();
    };
    // Text, so a terminal may show it; main checks standard output's flush.
    if (is_standard_stream(out)) return write(stdout) ? kExitDone : kExitFailure;
    return write_output(out, write) ? kExitDone : kExitFailure;
}

}  // namespace cli
