// TITLE: the title bar's area handler with the close button.
#pragma once

#include "model/program.h"

std::int16_t InTitle(std::int16_t lt, std::int16_t rt, std::int16_t tp, std::int16_t bm,
                     Grid worket, PRO_STATUES* pro_sts);
