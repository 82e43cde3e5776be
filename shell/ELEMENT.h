// ELEMENT: the element palette and placement.
#pragma once

#include "model/LINK.h"

std::int16_t InElement(std::int16_t lt, std::int16_t rt, std::int16_t tp, std::int16_t bm,
                       Grid worket, PRO_STATUES* pro_sts);
void CanShuin(int id, Grid worket, PRO_STATUES* pro_sts);
void CanShuin2(int id, Grid worket, PRO_STATUES* pro_sts);
void lianxian(int id, Grid worket, PRO_STATUES* pro_sts);
void delerect(Grid worket, PRO_STATUES* pro_sts);
