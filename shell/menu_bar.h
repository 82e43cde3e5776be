// MENU: the menu bar and its pull-down menus.
#pragma once

#include "model/program.h"

constexpr int kMenuButtons = 7;  // six labels; the seventh record is never used
constexpr int kMenus = 8;        // six pull-downs; two records stay unset

struct MU2_BN_CK {
    void (*onltck)(Grid worket, PRO_STATUES* pro_sts);
};
struct MU2_BN_INFO {
    std::int16_t mu_num;     // number of items, 1..8
    const char* mu_name[8];  // item labels, GB2312
    MU2_BN_CK leftck[8];     // item commands
};

std::int16_t InMenu(std::int16_t lt, std::int16_t rt, std::int16_t tp, std::int16_t bm, Grid worket,
                    PRO_STATUES* pro_sts);
void MU_Bn_ini(MU_BOTTON_INFO MU_Bn[kMenuButtons]);
void MU2_show(int id, Grid worket, PRO_STATUES* pro_sts);
int MU2_ini(MU2_BN_INFO mu2_bn[kMenus]);
int Get_show_p(int id, int* showx, int* showy);
int Dw_Mu2(int showx, int showy, int ally, const MU2_BN_INFO mu2_bn[kMenus], int id, Grid worket,
           PRO_STATUES* pro_sts);
int Deal_in(int showx, int showy, int ally, const void* mu2savep, const MU2_BN_INFO mu2_bn[kMenus],
            int id, Grid worket, PRO_STATUES* pro_sts);
