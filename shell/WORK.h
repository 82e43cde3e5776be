// WORK: the work area's handler: picking the cursor cell.
#pragma once

#include "model/LINK.h"

std::int16_t InWork(std::int16_t lt, std::int16_t rt, std::int16_t tp, std::int16_t bm,
                    Grid worket, PRO_STATUES* pro_sts);
