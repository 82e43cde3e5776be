// PROCESS: the editor's state with its start values, the table of screen
// areas and the main loop that hands the mouse to the area under it.
#include "shell/main_loop.h"

#include <cstdio>

#include "console/screen_session.h"
#include "console/mouse_cursor.h"
#include "il/instruction_list.h"
#include "platform/graphics.h"
#include "shell/edit_toolbar.h"
#include "shell/element_palette.h"
#include "shell/shortcuts.h"
#include "shell/menu_bar.h"
#include "shell/menu_commands.h"
#include "shell/title_bar.h"
#include "shell/work_area.h"

namespace {

// Without a first program nothing can be edited: say so and stop in order.
[[noreturn]] void stop_without_program() {
    std::fputs("ladder: not enough memory for a new program\n", stderr);
    close_graphics();
    end_program(1);
}

// The area the pointer is strictly inside, or null between areas.
const AREA_info* area_under_pointer(const AREA_info (&area_info)[kAreaCount]) {
    for (const AREA_info& area : area_info)
        if (mouseon(area.a_lt, area.a_rt, area.a_tp, area.a_bm)) return &area;
    return nullptr;
}

}  // namespace

void aa_io_ini(AREA_info area_info[kAreaCount]) {
    const auto maxx = static_cast<std::int16_t>(getmaxx());
    area_info[0] = {7, static_cast<std::int16_t>(maxx - 6), 7, 22, InTitle};
    area_info[1] = {7, static_cast<std::int16_t>(maxx - 7), 27, 43, InMenu};
    area_info[2] = {7, static_cast<std::int16_t>(maxx - 7), 45, 68, InElement};
    area_info[3] = {10, static_cast<std::int16_t>(maxx - 10), 73, 93, InEdit};
    area_info[4] = {10, static_cast<std::int16_t>(maxx - 10), 100, 450, InWork};
}

void RunEditor(Grid worket, PRO_STATUES* pro_sts, const char* start_file) {
    pro_sts->head = creat_link();
    if (!pro_sts->head) stop_without_program();

    AREA_info area_info[kAreaCount];
    aa_io_ini(area_info);

    worketini(worket);
    worketini(pro_sts->oldworket);

    pro_sts->workpre = 0;
    pro_sts->lock = 1;
    pro_sts->linklen = static_cast<std::int16_t>(linklen(pro_sts->head.get()));
    pro_sts->tabley = 0;
    pro_sts->enabley = 2;
    pro_sts->writey = 0;
    pro_sts->filename[0] = '\0';
    pro_sts->find[0] = '\0';
    // Read by the edit commands before any click or copy has set them.
    pro_sts->cur_x = 0;
    pro_sts->cur_y = 0;
    clear_cell(pro_sts->telement);

    cmdtableini(pro_sts->cmdtable);
    pro_sts->cmdtey = 0;

    MouseMath();
    MouseGetXY();
    std::int16_t x = 0, y = 0;
    MouseGetxy(&x, &y);
    MouseOn(x, y);
    if (start_file != nullptr) OpenAtStart(start_file, worket, pro_sts);

    // The handler of the area under the pointer runs at once, also when
    // another handler has just returned because the pointer left its area, so
    // no click there waits for a further move. Between areas the loop waits
    // for the next event; a click there does nothing, a key runs its shortcut.
    for (;;) {
        if (const AREA_info* area = area_under_pointer(area_info))
            area->on(area->a_lt, area->a_rt, area->a_tp, area->a_bm, worket, pro_sts);
        else
            EditorWait(worket, pro_sts);
    }
}

void OnProcess(const char* start_file) {
    Grid worket;
    PRO_STATUES pro_sts{};
    RunEditor(worket, &pro_sts, start_file);
}
