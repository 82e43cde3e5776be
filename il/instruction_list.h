// CONVER: translation of the view grid into the instruction table.
#pragma once

#include "model/program.h"

// Sets all 100 lines of the table to "NOP".
void cmdtableini(CmdTable cmd);
// Copies `cmd` into line *y of the table, then advances *y while it stays below 100.
void writetocmd(const char* cmd, CmdTable cmdte, std::int16_t* y);
// Scans the 10x10 grid and writes its instructions through writetocmd into
// pro_sts->cmdtable at pro_sts->cmdtey.
void translate(const Grid worket, PRO_STATUES* pro_sts);
// Branch-cell emission for cell (x, y); y is the branch row (at least 1).
void elementbin(const Grid worket, PRO_STATUES* pro_sts, int x, int y);
