// EDIT: the edit toolbar. Five editing buttons act on the cursor cell and
// the clipboard cell; four view buttons move the first row in view.
#include "shell/edit_toolbar.h"

#include "console/mouse_cursor.h"
#include "shell/EMPTYFUN.h"
#include "shell/shortcuts.h"
#include "shell/cell_drawing.h"
#include "shell/texts.h"
#include "shell/dialogs.h"
#include "shell/screen_frame.h"

namespace {

constexpr std::int16_t kButtonTop = 73;
constexpr std::int16_t kButtonBottom = 83;

void save_undo(Grid worket, PRO_STATUES* pro_sts) {
    tetote(worket, pro_sts->oldworket);
}

void write_back(Grid worket, PRO_STATUES* pro_sts) {
    tetolk(pro_sts->head.get(), worket, pro_sts->tabley);
}

// Shows the list from row `top` on.
void show_from(Grid worket, PRO_STATUES* pro_sts, int top) {
    pro_sts->tabley = static_cast<std::int16_t>(top);
    lktote(pro_sts->head.get(), worket, pro_sts->tabley);
}

// Upward moves stop at row 0.
void move_up(Grid worket, PRO_STATUES* pro_sts, int rows) {
    if (pro_sts->tabley - rows >= 0) show_from(worket, pro_sts, pro_sts->tabley - rows);
}

// Downward moves stop at the counted length and at the last top row.
void move_down(Grid worket, PRO_STATUES* pro_sts, int rows) {
    const int top = pro_sts->tabley + rows;
    if (top <= pro_sts->linklen && top <= kLastTopRow) show_from(worket, pro_sts, top);
}

// Down steps over a link: 2 when a cell of the top row in view carries one.
int down_step(const Grid worket) {
    for (int x = 0; x < kGridColumns; ++x)
        if (has_link(worket[x][0].id)) return 2;
    return 1;
}

}  // namespace

std::int16_t InEdit(std::int16_t lt, std::int16_t rt, std::int16_t tp, std::int16_t bm, Grid worket,
                    PRO_STATUES* pro_sts) {
    MU_BOTTON_INFO Edit_Bn[kEditButtons];
    Et_Bn_ini(Edit_Bn);
    // One read a pass, tested against every button where the click was taken.
    while (mouseon(lt, rt, tp, bm)) {
        std::int16_t x = 0, y = 0;
        if (!EditorClickIn(lt, rt, tp, bm, worket, pro_sts, &x, &y)) continue;
        for (const MU_BOTTON_INFO& button : Edit_Bn) {
            if (button.b_lt < x && x < button.b_rt && button.b_tp < y && y < button.b_bm) {
                button.onltck.edit(worket, pro_sts);
                WorkPlace();
                reflash(worket, pro_sts);
                break;
            }
        }
    }
    return 0;
}

void Et_Bn_ini(MU_BOTTON_INFO Edit_Bn[kEditButtons]) {
    struct Placement {
        std::int16_t left, right;
        void (*action)(Grid, PRO_STATUES*);
    };
    static constexpr Placement kButtons[kEditButtons] = {
        {10, 40, Ed_Edit},    {45, 75, Ed_Cut},   {80, 110, Ed_Copy},
        {115, 145, Ed_Paste}, {150, 180, Ed_Del}, {460, 490, Ed_UpPe},
        {510, 540, Ed_DnPe},  {570, 600, Ed_Up},  {605, 635, Ed_Dn},
    };
    for (int i = 0; i < kEditButtons; ++i) {
        MU_BOTTON_INFO& button = Edit_Bn[i];
        button.b_lt = kButtons[i].left;
        button.b_rt = kButtons[i].right;
        button.b_tp = kButtonTop;
        button.b_bm = kButtonBottom;
        button.onmeover = Ed_onmeover;
        button.onmeleft = Ed_onmeleft;
        button.onltck.edit = kButtons[i].action;
        button.onrtck = EmptyFun;
        button.onbhck = EmptyFun;
    }
}

void Ed_Edit(Grid worket, PRO_STATUES* pro_sts) {
    save_undo(worket, pro_sts);
    if (addtote(worket, pro_sts->cur_x, pro_sts->cur_y, pro_sts->telement) != 1) {
        Msgbox(200, 150, "ERROR", text::kOperationInvalid.gb2312, text::kOperationInvalid.chars, 0);
        tetote(pro_sts->oldworket, worket);
    }
    write_back(worket, pro_sts);
}

void Ed_Cut(Grid worket, PRO_STATUES* pro_sts) {
    save_undo(worket, pro_sts);
    cutfmte(worket, pro_sts->cur_x, pro_sts->cur_y, pro_sts->telement);
    write_back(worket, pro_sts);
}

void Ed_Copy(Grid worket, PRO_STATUES* pro_sts) {
    copyfmte(worket, pro_sts->cur_x, pro_sts->cur_y, pro_sts->telement);
    write_back(worket, pro_sts);
}

void Ed_Paste(Grid worket, PRO_STATUES* pro_sts) {
    save_undo(worket, pro_sts);
    modte(worket, pro_sts->cur_x, pro_sts->cur_y, pro_sts->telement);
    write_back(worket, pro_sts);
}

void Ed_Del(Grid worket, PRO_STATUES* pro_sts) {
    save_undo(worket, pro_sts);
    delfmte(worket, pro_sts->cur_x, pro_sts->cur_y);
    write_back(worket, pro_sts);
}

void Ed_UpPe(Grid worket, PRO_STATUES* pro_sts) {
    move_up(worket, pro_sts, kGridRows);
}

void Ed_DnPe(Grid worket, PRO_STATUES* pro_sts) {
    move_down(worket, pro_sts, kGridRows);
}

void Ed_Up(Grid worket, PRO_STATUES* pro_sts) {
    move_up(worket, pro_sts, 1);
}

void Ed_Dn(Grid worket, PRO_STATUES* pro_sts) {
    move_down(worket, pro_sts, down_step(worket));
}

void Ed_onmeover(Grid, PRO_STATUES*) {}

void Ed_onmeleft(Grid, PRO_STATUES*) {}
