// The title bar; a left click on its close button ends the editor (after
// asking, while changes are unsaved).
#include "shell/title_bar.h"

#include "console/mouse_cursor.h"
#include "platform/graphics.h"
#include "shell/shortcuts.h"
#include "shell/unsaved_changes.h"

namespace shell {

namespace {

// Strictly inside the button drawn on 619..631 x 8..20.
bool on_close_button(int x, int y) {
    const int maxx = getmaxx();
    return maxx - 20 < x && x < maxx - 8 && 8 < y && y < 20;
}

}  // namespace

std::int16_t title_bar_loop(std::int16_t left, std::int16_t right, std::int16_t top,
                            std::int16_t bottom, model::Grid grid, EditorState* editor_state) {
    while (console::pointer_inside(left, right, top, bottom)) {
        std::int16_t x = 0, y = 0;
        if (editor_click_in(left, right, top, bottom, grid, editor_state, &x, &y) &&
            on_close_button(x, y))
            exit_unless_kept();
    }
    return 0;
}

}  // namespace shell
