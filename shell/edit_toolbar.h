// EDIT: the edit toolbar.
#pragma once

#include "model/program.h"

constexpr int kEditButtons = 9;
// The last first row of a view: its ten rows end at row 32767, the last
// number a 16-bit row number holds. No view move goes past it.
constexpr int kLastTopRow = kMaxRows - kGridRows;

std::int16_t InEdit(std::int16_t lt, std::int16_t rt, std::int16_t tp, std::int16_t bm, Grid worket,
                    PRO_STATUES* pro_sts);
void Et_Bn_ini(MU_BOTTON_INFO Edit_Bn[kEditButtons]);
void Ed_Edit(Grid worket, PRO_STATUES* pro_sts);
void Ed_Cut(Grid worket, PRO_STATUES* pro_sts);
void Ed_Copy(Grid worket, PRO_STATUES* pro_sts);
void Ed_Paste(Grid worket, PRO_STATUES* pro_sts);
void Ed_Del(Grid worket, PRO_STATUES* pro_sts);
void Ed_UpPe(Grid worket, PRO_STATUES* pro_sts);
void Ed_DnPe(Grid worket, PRO_STATUES* pro_sts);
void Ed_Up(Grid worket, PRO_STATUES* pro_sts);
void Ed_Dn(Grid worket, PRO_STATUES* pro_sts);
void Ed_onmeover(Grid worket, PRO_STATUES* pro_sts);
void Ed_onmeleft(Grid worket, PRO_STATUES* pro_sts);
