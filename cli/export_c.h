// The C target of `ladder-cli export`: the compiled program as OUT (C99) and
// its header beside it (OUT with .c replaced by .h, or .h added).
#pragma once

#include "sim/program.h"

namespace cli {

// Writes both files; false after one line on stderr when one cannot be written.
bool export_c(const sim::Program& program, const char* program_path, const char* out);

}  // namespace cli
