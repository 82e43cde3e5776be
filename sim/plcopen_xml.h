// A program as a PLCopen TC6 XML 2.01 project, the exchange format of the
// IEC 61131-3 editors: one program POU with a ladder (LD) body, the
// configuration, resource and cyclic task that run it.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <variant>

#include "model/program.h"
#include "sim/program.h"
#include "sim/state.h"

namespace sim {

struct ProjectInfo {
    std::string name = "program";  // the POU's name, an IEC identifier
    int scan_ms = kDefaultScanMs;  // the task's interval
    std::string created;           // xsd:dateTime of the file header, e.g. 2026-01-31T12:00:00
};

// The project, or the simulator's refusal of a program it cannot run.
//
// Every network becomes a left rail, its contacts (inverters as NOT blocks),
// its outputs (coils; TON and CTU blocks for timers and counters; a return
// for END) and a right rail; wires and links become connections. The body's
// addData keeps the program's rows as text, so that import gives back the
// file byte for byte as long as the LD body is the one written here.
std::variant<std::string, Refusal> export_plcopen_xml(const model::Row* head,
                                                      const ProjectInfo& info);

// `time` as an xsd:dateTime in UTC, e.g. 2026-01-31T12:00:00.
std::string xml_date_time(std::time_t time);

// The addData name of the program's rows.
inline constexpr std::string_view kProgramRowsData = "urn:ladder-editor:program-rows";

}  // namespace sim
