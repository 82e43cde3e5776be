// ladder-cli export FILE OUT --to plcopen: the PLCopen XML half of export,
// apart so that the command's format dispatch can call it.
#pragma once

#include <string>

#include "model/program.h"

namespace cli {

// The program's POU name when --name is not given: FILE's, as
// sim::program_name_of makes it ("program" for standard input).
std::string program_name_from_path(const char* path);

// The file header's time: SOURCE_DATE_EPOCH when set (reproducible files),
// else now, as an xsd:dateTime in UTC.
std::string creation_time();

// Writes the project of `head` (read from `file`) to `out` ("-": standard
// output); the simulator's refusal, or a failed write, on stderr.
int export_plcopen(const model::Row* head, const char* file, const char* out,
                   const std::string& name, int scan_ms);

}  // namespace cli
