// A compiled program as IEC 61131-3 Structured Text: one PROGRAM that does,
// scan for scan, what the simulator does, and the configuration that runs it
// as one cyclic task (CONFIGURATION Config0, RESOURCE Res0 ON PLC).
//
// Xn is BOOL AT %IX(n div 8).(n mod 8), Yn BOOL AT %QX(n div 8).(n mod 8);
// M, S, T and C bits are plain BOOLs. Rising edges use the standard R_TRIG,
// whose memory starts at FALSE as ours does; falling edges, timers and
// counters are plain ST, since F_TRIG passes in the first scan, TON's
// elapsed time stops at its preset and CTU's count does not stop at it.
// Time is counted as the simulator counts it: scan k starts at k times the
// task interval.
#pragma once

#include <string>

#include "model/program.h"
#include "sim/program.h"
#include "sim/state.h"

namespace sim {

struct StructuredTextOptions {
    std::string program_name = "ladder";  // an identifier that is not reserved (iec_names.h)
    int scan_ms = kDefaultScanMs;         // the task's interval
};

// `program` is `head` compiled; the comment before each network names its
// rows and gives their instruction-list lines.
std::string export_structured_text(const model::Row* head, const Program& program,
                                   const StructuredTextOptions& options);

}  // namespace sim
