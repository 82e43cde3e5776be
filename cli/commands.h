// ladder-cli: the commands and what they share.
#pragma once

#include "model/LINK.h"

// Exit codes of every command. Done: check found no rule broken, find a hit,
// xref no warning, diff equal programs; negative: the opposite.
constexpr int kExitDone = 0;
constexpr int kExitNegative = 1;
constexpr int kExitFailure = 2;  // wrong call, unreadable or refused file, output lost

// One command: `ladder-cli NAME OPERANDS...`.
struct Command {
    const char* name;
    const char* operands;  // as the usage text shows them, e.g. "FILE NAME"
    int operand_count;
    const char* summary;
    // Gets operand_count operands and up to optional_operands more; the list
    // ends with a null pointer, as argv does.
    int (*run)(char* const* operands);
    int optional_operands = 0;
};

extern const Command kIlCommand;
extern const Command kCheckCommand;
extern const Command kFindCommand;
extern const Command kDumpCommand;
extern const Command kXrefCommand;
extern const Command kDiffCommand;
extern const Command kRenderCommand;
extern const Command kIconCommand;
extern const Command kSimCommand;

// Prints a cell on stdout as id:name:canshu (empty texts stay empty).
void print_cell(const WORKET& cell);

// Reads a program file as the editor's Open command does. A file that cannot
// be read or is refused gives one line on stderr naming it and the reason,
// and a null list.
RowList load_program(const char* path);
