#include "cli/plcopen_export.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>

#include "cli/commands.h"
#include "sim/plcopen_xml.h"

namespace cli {

std::string program_name_from_path(const char* path) {
    std::string_view base = path;
    if (is_standard_stream(path)) return "program";
    if (const std::size_t slash = base.rfind('/'); slash != std::string_view::npos)
        base.remove_prefix(slash + 1);
    if (const std::size_t dot = base.rfind('.'); dot != std::string_view::npos && dot > 0)
        base = base.substr(0, dot);
    std::string name;
    for (const char c : base)
        name +=
            std::isalnum(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 0x80
                ? c
                : '_';
    if (name.empty()) return "program";
    if (std::isdigit(static_cast<unsigned char>(name[0])) != 0) name.insert(0, "_");
    return name;
}

std::string creation_time() {
    std::time_t now = std::time(nullptr);
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch != nullptr && *epoch != '\0')
        now = static_cast<std::time_t>(std::strtoll(epoch, nullptr, 10));
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return text;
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
        return std::fwrite(text.data(), 1, text.size(), to) == text.size();
    };
    // Text, so a terminal may show it; main checks standard output's flush.
    if (is_standard_stream(out)) return write(stdout) ? kExitDone : kExitFailure;
    return write_output(out, write) ? kExitDone : kExitFailure;
}

}  // namespace cli
