// CONVER, the instruction table on screen.
#include "shell/instruction_table.h"

#include <cstdio>

#include "console/screen_session.h"
#include "il/instruction_list.h"
#include "platform/graphics.h"

namespace {

constexpr int kTableColumns = 4;
constexpr int kLinesPerColumn = 25;

}  // namespace

void conver(const Grid worket, PRO_STATUES* pro_sts) {
    cmdtableini(pro_sts->cmdtable);
    translate(worket, pro_sts);
    showcmd(pro_sts);
}

void showcmd(const PRO_STATUES* pro_sts) {
    int k = 0;
    setfillstyle(SOLID_FILL, WHITE);
    bar(10, 100, getmaxx() - 10, 450);
    setcolor(BLACK);
    for (int j = 0; j < kTableColumns; ++j) {
        line(15 + 150 * j, 105, 15 + 150 * j, 450);
        for (int i = 0; i < kLinesPerColumn; ++i) {
            // Up to four characters of number and blanks, then the line.
            char shown[4 + kCmdLineBytes];
            std::snprintf(shown, sizeof shown, k < 10 ? " %d  %s" : "%d  %s", k,
                          pro_sts->cmdtable[k]);
            outtextxy(20 + 150 * j, 110 + 12 * i, shown);
            ++k;
        }
    }
    read_key();
}
