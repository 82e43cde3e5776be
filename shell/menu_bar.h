// The menu bar and its pull-down menus.
#pragma once

#include "shell/editor_state.h"
#include "shell/texts.h"

namespace shell {

constexpr int kMenus = 6;  // the menu bar's labels, each with its pull-down

struct PullDownItem {
    void (*on_click)(model::Grid grid, EditorState* editor_state);
};
struct PullDown {
    std::int16_t item_count;           // number of items, 1..8
    const text::Text* item_labels[8];  // item labels
    PullDownItem item_commands[8];     // item commands
};

std::int16_t menu_bar_loop(std::int16_t left, std::int16_t right, std::int16_t top,
                           std::int16_t bottom, model::Grid grid, EditorState* editor_state);
void init_menu_buttons(BarButton menu_buttons[kMenus]);
void open_pull_down(int id, model::Grid grid, EditorState* editor_state);
// The pull-down of label `id` from `pull_downs` while the pointer is on it
// (with `close_after_item`, only until an item has run); the screen under it
// is put back, nothing redrawn.
void show_pull_down(int id, const PullDown pull_downs[kMenus], model::Grid grid,
                    EditorState* editor_state, bool close_after_item = false);
constexpr int kViewMenu = 4;
constexpr int kRunItem = 2;  // 运行 in edit mode, 停止 in run mode
int init_pull_downs(PullDown pull_downs[kMenus]);
int pull_down_origin(int id, int* panel_x, int* panel_y);
int draw_pull_down(int panel_x, int panel_y, int panel_bottom, const PullDown pull_downs[kMenus],
                   int id, model::Grid grid, EditorState* editor_state);
int track_pull_down(int panel_x, int panel_y, int panel_bottom, const void* saved_pixels,
                    const PullDown pull_downs[kMenus], int id, model::Grid grid,
                    EditorState* editor_state, bool close_after_item = false);

}  // namespace shell
