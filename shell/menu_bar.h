// MENU: the menu bar and its pull-down menus.
#pragma once

#include "model/program.h"
#include "shell/texts.h"

namespace shell {

constexpr int kMenuButtons = 7;  // six labels; the seventh record is never used
constexpr int kMenus = 8;        // six pull-downs; two records stay unset

struct PullDownItem {
    void (*on_click)(model::Grid grid, model::EditorState* editor_state);
};
struct PullDown {
    std::int16_t item_count;           // number of items, 1..8
    const text::Text* item_labels[8];  // item labels
    PullDownItem item_commands[8];     // item commands
};

std::int16_t menu_bar_loop(std::int16_t left, std::int16_t right, std::int16_t top,
                           std::int16_t bottom, model::Grid grid, model::EditorState* editor_state);
void init_menu_buttons(model::BarButton menu_buttons[kMenuButtons]);
void open_pull_down(int id, model::Grid grid, model::EditorState* editor_state);
int init_pull_downs(PullDown pull_downs[kMenus]);
int pull_down_origin(int id, int* panel_x, int* panel_y);
int draw_pull_down(int panel_x, int panel_y, int panel_bottom, const PullDown pull_downs[kMenus],
                   int id, model::Grid grid, model::EditorState* editor_state);
int track_pull_down(int panel_x, int panel_y, int panel_bottom, const void* saved_pixels,
                    const PullDown pull_downs[kMenus], int id, model::Grid grid,
                    model::EditorState* editor_state);

}  // namespace shell
