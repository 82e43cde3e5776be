#include "cli/export_c.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "cli/commands.h"
#include "sim/c_source.h"

namespace cli {

namespace {

bool write_text(const std::string& path, const std::string& text) {
    return write_output(path.c_str(), [&](std::FILE* out) {
        return std::fwrite(text.data(), 1, text.size(), out) == text.size();
    });
}

}  // namespace

bool export_c(const sim::Program& program, const char* program_path, const char* out) {
    std::filesystem::path header = out;
    header.replace_extension(".h");
    const sim::CSource c = sim::c_source(program, header.filename().string(),
                                         std::filesystem::path(program_path).filename().string());
    return write_text(header.string(), c.header) && write_text(out, c.source);
}

}  // namespace cli
