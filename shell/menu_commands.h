// The nineteen commands behind the pull-down items.
#pragma once

#include "shell/editor_state.h"

namespace shell {

void start_new_program(model::Grid grid, EditorState* editor_state);
void open_program(model::Grid grid, EditorState* editor_state);
// Opens the program file at `path` (any path) as Open does and keeps the path
// as the program's file; a path that names nothing yet starts an empty
// program that Save creates there.
void open_at_start(const char* path, model::Grid grid, EditorState* editor_state);
void save_program(model::Grid grid, EditorState* editor_state);
void save_program_as(model::Grid grid, EditorState* editor_state);
void exit_from_menu(model::Grid grid, EditorState* editor_state);
void redraw_screen(model::Grid grid, EditorState* editor_state);
void undo_edit(model::Grid grid, EditorState* editor_state);
void clear_view(model::Grid grid, EditorState* editor_state);
void go_to_top(model::Grid grid, EditorState* editor_state);
void go_to_bottom(model::Grid grid, EditorState* editor_state);
void find_and_select(model::Grid grid, EditorState* editor_state);
void show_ladder_check(model::Grid grid, EditorState* editor_state);
void show_instruction_list(model::Grid grid, EditorState* editor_state);
void help_about(model::Grid grid, EditorState* editor_state);

}  // namespace shell
