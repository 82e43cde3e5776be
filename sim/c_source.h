// A compiled program as portable C99: one function, ladder_scan, that runs a
// scan exactly as run_scan does, on a struct ladder_state whose arrays hold
// the operands by letter (x, y, m, s, t, c), declared in a small header.
#pragma once

#include <string>

#include "sim/program.h"

namespace sim {

struct CSource {
    std::string header;  // struct ladder_state, ladder_scan, the operands named
    std::string source;  // includes the header as header_name
};

// `program_name` is written into the comments of both texts.
CSource c_source(const Program& program, const std::string& header_name,
                 const std::string& program_name);

}  // namespace sim
