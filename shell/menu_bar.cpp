// MENU: the menu bar and its pull-down menus.
#include "shell/menu_bar.h"

#include <memory>
#include <new>

#include "console/chinese_text.h"
#include "console/mouse_cursor.h"
#include "model/expect.h"
#include "platform/graphics.h"
#include "shell/EMPTYFUN.h"
#include "shell/shortcuts.h"
#include "shell/menu_commands.h"
#include "shell/cell_drawing.h"
#include "shell/texts.h"
#include "shell/screen_frame.h"

namespace {

constexpr int kBarLabels = 6;
constexpr int kPanelWidth = 70;
constexpr int kItemHeight = 20;
constexpr int kTrackingTop = 10;  // the tracking rectangle takes in the bar strip too

// Puts the pixels saved under a pull-down back at its saved rectangle.
void put_back(int showx, int showy, const void* mu2savep) {
    MouseHide();
    putimage(showx - 2, showy - 2, mu2savep, COPY_PUT);
    MouseShow();
}

}  // namespace

std::int16_t InMenu(std::int16_t lt, std::int16_t rt, std::int16_t tp, std::int16_t bm, Grid worket,
                    PRO_STATUES* pro_sts) {
    MU_BOTTON_INFO MU_Botton[kMenuButtons];
    MU_Bn_ini(MU_Botton);
    // One read a pass, tested against every label where the click was taken.
    while (mouseon(lt, rt, tp, bm)) {
        std::int16_t x = 0, y = 0;
        if (!EditorClickIn(lt, rt, tp, bm, worket, pro_sts, &x, &y)) continue;
        for (int i = 0; i < kBarLabels; ++i) {
            const MU_BOTTON_INFO& button = MU_Botton[i];
            if (button.b_lt < x && x < button.b_rt && button.b_tp < y && y < button.b_bm) {
                button.onltck.menu(i, worket, pro_sts);
                break;
            }
        }
    }
    return 0;
}

void MU_Bn_ini(MU_BOTTON_INFO MU_Bn[kMenuButtons]) {
    for (int i = 0; i < kBarLabels; ++i) {
        MU_BOTTON_INFO& button = MU_Bn[i];
        button.b_lt = static_cast<std::int16_t>(10 + 40 * i);
        button.b_rt = static_cast<std::int16_t>(40 + 40 * i);
        button.b_tp = 27;
        button.b_bm = 37;
        button.onltck.menu = MU2_show;
        button.onrtck = EmptyFun;
        button.onbhck = EmptyFun;
    }
}

void MU2_show(int id, Grid worket, PRO_STATUES* pro_sts) {
    // Only the menu bar's six labels have a pull-down.
    LADDER_EXPECT(id >= 0 && id < kBarLabels);
    if (id < 0 || id >= kBarLabels) return;
    int showx = 0;
    int showy = 0;
    Get_show_p(id, &showx, &showy);
    MU2_BN_INFO mu2_bn[kMenus];
    MU2_ini(mu2_bn);
    const int ally = showy + kItemHeight * mu2_bn[id].mu_num;

    const unsigned mu2savec = imagesize(showx - 2, showy - 2, showx + 72, ally + 2);
    // Without the saved pixels the pull-down could never be taken away
    // again, so then it does not open.
    const std::unique_ptr<unsigned char[]> mu2savep(new (std::nothrow) unsigned char[mu2savec]);
    if (!mu2savep) return;

    // The pointer stands on the label, just above the panel, so the panel is
    // drawn with the cursor off: it must not keep the old pixels under it.
    MouseHide();
    getimage(showx - 2, showy - 2, showx + 72, ally + 2, mu2savep.get());
    Dw_Mu2(showx, showy, ally, mu2_bn, id, worket, pro_sts);
    MouseGetXY();
    MouseShow();

    Deal_in(showx, showy, ally, mu2savep.get(), mu2_bn, id, worket, pro_sts);

    // The command may have changed the cells under the pointer.
    MouseHide();
    WorkPlace();
    reflash(worket, pro_sts);
    MouseShow();
}

int MU2_ini(MU2_BN_INFO mu2_bn[kMenus]) {
    mu2_bn[0] = {5,
                 {text::kNew.gb2312, text::kOpen.gb2312, text::kSave.gb2312, text::kSaveAs.gb2312,
                  text::kExit.gb2312},
                 {{FileNew}, {FileOpen}, {FileSave}, {FileSaas}, {FileExit}}};
    mu2_bn[1] = {5,
                 {text::kInsert.gb2312, text::kCut.gb2312, text::kCopy.gb2312, text::kPaste.gb2312,
                  text::kDelete.gb2312},
                 {{EditAdd}, {EditCut}, {EditCopy}, {EditPaste}, {EditDel}}};
    mu2_bn[2] = {3,
                 {text::kRefresh.gb2312, text::kUndo.gb2312, text::kClearAll.gb2312},
                 {{ToolReflh}, {ToolUndo}, {ToolClean}}};
    mu2_bn[3] = {3,
                 {text::kToTop.gb2312, text::kToBottom.gb2312, text::kFindElement.gb2312},
                 {{FindTp}, {FindBm}, {FindFind}}};
    mu2_bn[4] = {2,
                 {text::kLadderDiagram.gb2312, text::kInstructionList.gb2312},
                 {{ViewTixin}, {ViewZiling}}};
    mu2_bn[5] = {1, {text::kAbout.gb2312}, {{HelpAbout}}};
    return 0;
}

int Get_show_p(int id, int* showx, int* showy) {
    if (id < 0 || id >= kBarLabels) return 0;
    *showx = 10 + 40 * id;
    *showy = 45;
    return 0;
}

int Dw_Mu2(int showx, int showy, int ally, const MU2_BN_INFO mu2_bn[kMenus], int id, Grid,
           PRO_STATUES*) {
    setfillstyle(SOLID_FILL, WHITE);
    bar(showx, showy, showx + kPanelWidth, ally);
    setlinestyle(SOLID_LINE, 0, NORM_WIDTH);
    setcolor(BLACK);
    rectangle(showx, showy, showx + kPanelWidth, ally);
    setcolor(DARKGRAY);
    line(showx + 10, ally + 1, showx + kPanelWidth + 1, ally + 1);
    line(showx + kPanelWidth + 1, showy + 10, showx + kPanelWidth + 1, ally);
    for (int i = 0; i < mu2_bn[id].mu_num; ++i)
        outhzxy(static_cast<std::int16_t>(showx + 10),
                static_cast<std::int16_t>(showy + kItemHeight * i + 4), mu2_bn[id].mu_name[i], 1,
                BLACK);
    return 0;
}

int Deal_in(int showx, int showy, int ally, const void* mu2savep, const MU2_BN_INFO mu2_bn[kMenus],
            int id, Grid worket, PRO_STATUES* pro_sts) {
    int Bn_Pre = 0;  // 1 once an item has run and the pull-down is off the screen
    std::int16_t curr_x = 0;
    std::int16_t curr_y = 0;
    MouseGetxy(&curr_x, &curr_y);
    while (showx < curr_x && curr_x < showx + kPanelWidth && kTrackingTop < curr_y &&
           curr_y < ally) {
        // Keys are dropped while a pull-down is open: a command would draw
        // under the panel whose saved pixels are put back later. The item is
        // the one under the pointer as it was pressed.
        if (ClickInDroppingKeys(showx, showx + kPanelWidth, kTrackingTop, ally, &curr_x, &curr_y) &&
            curr_y > showy) {
            Bn_Pre = 1;
            put_back(showx, showy, mu2savep);
            mu2_bn[id].leftck[(curr_y - showy) / kItemHeight].onltck(worket, pro_sts);
        }
        MouseGetxy(&curr_x, &curr_y);
    }
    if (Bn_Pre == 0) {
        MouseHide();
        putimage(showx - 2, showy - 2, mu2savep, COPY_PUT);
        MouseGetXY();
        MouseShow();
    }
    return 0;
}
