// TITLE: the title bar; a left click on its close button ends the editor.
#include "shell/TITLE.h"

#include "console/MOUSE.h"
#include "platform/graphics.h"
#include "shell/ONEND.h"
#include "shell/run_mode.h"

namespace {

// Strictly inside the button drawn on 619..631 x 8..20.
bool on_close_button() {
    const int maxx = getmaxx();
    return mouseon(maxx - 20, maxx - 8, 8, 20) == 1;
}

}  // namespace

std::int16_t InTitle(std::int16_t lt, std::int16_t rt, std::int16_t tp, std::int16_t bm, Grid worket,
                     PRO_STATUES* pro_sts) {
    while (mouseon(lt, rt, tp, bm)) {
        RunModeOnKey(worket, pro_sts);
        if (MouseClickIn(lt, rt, tp, bm) && on_close_button()) OnEnd();
    }
    return 0;
}
