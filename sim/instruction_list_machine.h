// The instruction list as a controller runs it, line by line, read into the
// power each output line receives, as a formula of the network's inputs.
#pragma once

#include <string>
#include <vector>

#include "sim/boolean_formula.h"

namespace sim {

// An output line: "Y0" (OUT Y0, OUT T0 K10 as "T0"), "SET Y0", "END".
struct ListedOutput {
    std::string label;
    Formula power;
};

struct ListReading {
    std::vector<ListedOutput> outputs;  // in the order of their lines
    std::string unreadable;             // the first line the machine does not know, if any
};

// Reads the lines the translator writes (LD, LDI, LDP, LDF, AND, ANDI, ANDP,
// ANDF, OR, ORI, ORP, ORF, INV, OUT, the box words SET, RET, PLS, PLF, END,
// and NOP) from the first line of a network on. An OUT without an operand
// (the translator's line for a link alone in column 9) is no line a
// controller reads: the reading stops there.
ListReading read_instruction_list(const std::vector<std::string>& lines);

}  // namespace sim
