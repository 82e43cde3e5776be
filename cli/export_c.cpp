/*
 * Derives the header's path from OUT, has sim::c_source build both texts from file names stripped
 * of their directories, then writes header and source in turn.
 */
#include "cli/export_c.h"

#include <filesystem>
#include <string>

#include "cli/commands.h"
#include "sim/c_source.h"

namespace cli {

namespace {

// Through the one writer, refusing an output that is the program itself.
bool write_text(const std::string& path, const std::string& text, const char* program_path) {
    const std::string inputs[] = {program_path};
    return reported(model::write_output_file(path, text, inputs));
}

}  // namespace

bool export_c(const sim::Program& program, const char* program_path, const char* out) {
    std::filesystem::path header = out;
    header.replace_extension(".h");
    const sim::CSource c = sim::c_source(program, header.filename().string(),
                                         std::filesystem::path(program_path).filename().string());
    // The header goes first, and its failure skips the source; when only the source fails, the new
    // header stays.
    return write_text(header.string(), c.header, program_path) &&
           write_text(out, c.source, program_path);
}

}  // namespace cli
