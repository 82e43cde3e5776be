// Reads a PLCopen TC6 XML project's first program with an LD body back into
// a ladder program.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "model/program.h"

namespace sim {

// The program, or why it cannot be one (the element named by its localId).
//
// A body this system exported comes back as the rows it was made from, kept
// in its addData, as long as its LD body is still the one those rows give.
// Any other body is read by its connections: every coil, TON or CTU block and
// return is an output, its power a series/parallel tree of contacts and NOT
// blocks from the left rail, and it is laid out as a network of its own
// (lay_out_network).
std::variant<model::RowList, std::string> import_plcopen_xml(std::string_view text);

}  // namespace sim
