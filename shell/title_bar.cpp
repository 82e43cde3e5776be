// TITLE: the title bar; a left click on its close button ends the editor.
#include "shell/title_bar.h"

#include "console/mouse_cursor.h"
#include "platform/graphics.h"
#include "shell/shortcuts.h"
#include "shell/editor_exit.h"

namespace {

// Strictly inside the button drawn on 619..631 x 8..20.
bool on_close_button(int x, int y) {
    const int maxx = getmaxx();
    return maxx - 20 < x && x < maxx - 8 && 8 < y && y < 20;
}

}  // namespace

std::int16_t InTitle(std::int16_t lt, std::int16_t rt, std::int16_t tp, std::int16_t bm,
                     Grid worket, PRO_STATUES* pro_sts) {
    while (mouseon(lt, rt, tp, bm)) {
        std::int16_t x = 0, y = 0;
        if (EditorClickIn(lt, rt, tp, bm, worket, pro_sts, &x, &y) && on_close_button(x, y))
            OnEnd();
    }
    return 0;
}
