// ELEMENT: the element palette and placement.
#pragma once

#include "model/LINK.h"

std::int16_t InElement(std::int16_t lt, std::int16_t rt, std::int16_t tp, std::int16_t bm,
                       Grid worket, PRO_STATUES* pro_sts);
// What a click on palette button i (0..18) does, on the selected cell; true
// when it changed the cell: an element stored, a wire, inverter or link laid.
bool ElementButton(int i, Grid worket, PRO_STATUES* pro_sts);
// Placement through the parameter dialog (buttons 0..8) or the box dialog
// (9); true when the dialog stored the element.
bool CanShuin(int id, Grid worket, PRO_STATUES* pro_sts);
bool CanShuin2(int id, Grid worket, PRO_STATUES* pro_sts);
void lianxian(int id, Grid worket, PRO_STATUES* pro_sts);
void delerect(Grid worket, PRO_STATUES* pro_sts);
