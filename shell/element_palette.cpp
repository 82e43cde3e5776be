// ELEMENT: the element palette. Contacts, coils and boxes are placed through
// the parameter dialogs; wires, inverters and vertical links at once, on the
// rows the allowance has opened so far.
#include "shell/element_palette.h"

#include "console/mouse_cursor.h"
#include "shell/shortcuts.h"
#include "shell/cell_drawing.h"
#include "shell/status_bar.h"
#include "shell/texts.h"
#include "shell/dialogs.h"

namespace {

constexpr int kButtonPitch = 35;
constexpr int kLastContactOrCoil = palette_button(ID_COIL);
constexpr int kBoxButton = palette_button(ID_BOX);
constexpr int kWireButton = palette_button(ID_WIRE);
constexpr int kInverterButton = palette_button(ID_INVERTER);
constexpr std::int16_t kWindowLeft = 200, kWindowTop = 150;

// The three rightmost pixels of a button already count as the next index.
int button_at(int x) {
    return (x + 1) / kButtonPitch;
}

void refuse(const char* caption, PRO_STATUES* pro_sts) {
    Msgbox(kWindowLeft, kWindowTop, caption, text::kInvalidOperation.gb2312,
           text::kInvalidOperation.chars, 0);
    pro_sts->workpre = 0;
}

void write_back_and_redraw(Grid worket, PRO_STATUES* pro_sts) {
    tetolk(pro_sts->head.get(), worket, pro_sts->tabley);
    reflash(worket, pro_sts);
}

WORKET& selected_cell(Grid worket, const PRO_STATUES* pro_sts) {
    return worket[pro_sts->cur_x][pro_sts->cur_y];
}

// Wires, inverters and links need a picked cell on a row already opened.
bool may_draw_line(const PRO_STATUES* pro_sts) {
    return pro_sts->workpre != 0 && pro_sts->tabley + pro_sts->cur_y < pro_sts->enabley;
}

// Every accepted wire, inverter or link action after the first opens one more row.
void allow_next_row(PRO_STATUES* pro_sts) {
    if (pro_sts->enabley - pro_sts->tabley - pro_sts->writey == 1) ++pro_sts->enabley;
    ++pro_sts->writey;
}

// True when the dialog stored the element.
bool place_through(bool (*dialog)(int, std::int16_t, std::int16_t, Grid, PRO_STATUES*), int id,
                   Grid worket, PRO_STATUES* pro_sts) {
    if (pro_sts->workpre == 0) {
        refuse("WARNING", pro_sts);
        return false;
    }
    SB_show(text::kEnterParameter.gb2312);
    const bool stored = dialog(id, kWindowLeft, kWindowTop, worket, pro_sts);
    SB_clear();
    pro_sts->workpre = 0;
    return stored;
}

// Wires, inverters and links: refused off the opened rows; otherwise an undo
// copy, the change, and one more row allowed.
template <typename Change>
bool lay_line(Grid worket, PRO_STATUES* pro_sts, Change change) {
    if (!may_draw_line(pro_sts)) {
        refuse("notice", pro_sts);
        return false;
    }
    tetote(worket, pro_sts->oldworket);
    change();
    allow_next_row(pro_sts);
    return true;
}

}  // namespace

bool ElementButton(int i, Grid worket, PRO_STATUES* pro_sts) {
    if (i < 0) return false;
    if (i <= kLastContactOrCoil) {
        tetote(worket, pro_sts->oldworket);
        return CanShuin(i, worket, pro_sts);
    }
    if (i == kBoxButton) {
        tetote(worket, pro_sts->oldworket);
        return CanShuin2(i, worket, pro_sts);
    }
    if (i == kUnlinkButton) {
        tetote(worket, pro_sts->oldworket);
        const std::int16_t before = selected_cell(worket, pro_sts).id;
        delerect(worket, pro_sts);
        return selected_cell(worket, pro_sts).id != before;
    }
    if (i == kWireButton || i == kInverterButton) {
        // A wire or an inverter replaces the whole id, link and all; the
        // cell's texts stay.
        return lay_line(worket, pro_sts, [&] {
            selected_cell(worket, pro_sts).id = palette_element(i);
            write_back_and_redraw(worket, pro_sts);
        });
    }
    if (i == kLinkButton)
        return lay_line(worket, pro_sts, [&] { lianxian(kLinkButton, worket, pro_sts); });
    return false;
}

std::int16_t InElement(std::int16_t lt, std::int16_t rt, std::int16_t tp, std::int16_t bm,
                       Grid worket, PRO_STATUES* pro_sts) {
    std::int16_t x = 0, y = 0;
    MouseGetxy(&x, &y);
    while (lt < x && x < rt && tp < y && y < bm) {
        // The button under the pointer as it was pressed.
        if (EditorClickIn(lt, rt, tp, bm, worket, pro_sts, &x, &y))
            ElementButton(button_at(x), worket, pro_sts);
        MouseGetxy(&x, &y);
    }
    return 0;
}

bool CanShuin(int id, Grid worket, PRO_STATUES* pro_sts) {
    return place_through(Et_Cs_In, id, worket, pro_sts);
}

bool CanShuin2(int id, Grid worket, PRO_STATUES* pro_sts) {
    return place_through(Et_Cs_In2, id, worket, pro_sts);
}

void lianxian(int, Grid worket, PRO_STATUES* pro_sts) {
    if (pro_sts->cur_y >= kGridRows - 1) return;  // no row below to link to
    WORKET& cell = selected_cell(worket, pro_sts);
    int id = element_id(cell.id);
    if (id > ID_LINK && id < ID_DOUBLE_LINK) id -= kLinkOffset;
    if (id < ID_DOUBLE_LINK) {
        cell.id = static_cast<std::int16_t>(id + kLinkOffset);
        write_back_and_redraw(worket, pro_sts);
    }
}

void delerect(Grid worket, PRO_STATUES* pro_sts) {
    if (pro_sts->workpre == 0) {
        refuse("notice", pro_sts);
        return;
    }
    WORKET& cell = selected_cell(worket, pro_sts);
    if (!has_link(cell.id)) return;
    cell.id -= kLinkOffset;
    erect_d(pro_sts->cur_x, pro_sts->cur_y);
    write_back_and_redraw(worket, pro_sts);
}
