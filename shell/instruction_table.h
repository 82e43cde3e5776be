// CONVER, the instruction table's screen: fill, translate and show.
#pragma once

#include "model/program.h"

// cmdtableini, translate, showcmd, in this order (cmdtey is the caller's).
void conver(const Grid worket, PRO_STATUES* pro_sts);
// Draws the 100 lines in four columns of 25 over the work area and waits for one key.
void showcmd(const PRO_STATUES* pro_sts);
