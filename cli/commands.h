// ladder-cli: the commands and what they share.
#pragma once

#include <cstdio>
#include <functional>
#include <span>
#include <string>

#include "model/program.h"

namespace cli {

// Exit codes of every command. Done: check found no rule broken, find a hit,
// xref no warning, diff equal programs; negative: the opposite.
constexpr int kExitDone = 0;
constexpr int kExitNegative = 1;
constexpr int kExitFailure = 2;  // wrong call, unreadable or refused file, output lost

// One command: `ladder-cli NAME OPERANDS...`.
struct Command {
    const char* name;
    // As the usage text shows them, e.g. "FILE NAME": a word is an operand,
    // "[WORD]" an optional one, "[--a|--b]" a choice of at most one flag,
    // "[--name VALUE]" an option that takes a value.
    const char* operands;
    int operand_count;
    const char* summary;
    // Gets operand_count operands, up to optional_operands more, then the
    // flag given, if any, then each valued option given and its value; the
    // list ends with a null pointer, as argv does.
    int (*run)(char* const* operands);
    int optional_operands = 0;
    const char* details = nullptr;  // more lines for `help NAME`, or none
};

extern const Command kIlCommand;
extern const Command kCheckCommand;
extern const Command kFindCommand;
extern const Command kDumpCommand;
extern const Command kBuildCommand;
extern const Command kXrefCommand;
extern const Command kDiffCommand;
extern const Command kRenderCommand;
extern const Command kIconCommand;
extern const Command kSimCommand;
extern const Command kExportCommand;

// The text form that dump writes and build reads, for their help.
extern const char kTextFormDetails[];

// Every command, in the order the usage text lists them (cli/command_table.cpp).
extern const std::span<const Command* const> kCommands;

// The operand that names standard input (for FILE) or output (for OUT).
bool is_standard_stream(const char* operand);

// Prints "ladder-cli: FILE: reason" on stderr, the name escaped as a
// terminal may show it.
void report_file(const char* file, const std::string& reason);
// Prints "ladder-cli: message; try 'ladder-cli --help'" for a wrong call;
// operands in the message are escaped by the caller (escape_file_name).
int report_wrong_call(const std::string& message);

// Reads a program file ("-": standard input) as the editor's Open command
// does. A file that cannot be read or is refused gives one line on stderr
// naming it and the reason, and a null list.
model::RowList load_program(const char* path);

// Whether `path` ("-": standard output) may take a binary file: anything but
// a terminal, which would act on its bytes; else false after saying so.
bool binary_output_allowed(const char* path);

// Creates the output file `path` ("-": standard output, not a terminal) and
// hands it to `write`; true once all was written and the file closed, else
// false after one line naming the file and the reason.
bool write_output(const char* path, const std::function<bool(std::FILE*)>& write);

}  // namespace cli
