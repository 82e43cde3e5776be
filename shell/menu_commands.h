// MENUCMD: the nineteen commands behind the pull-down items.
#pragma once

#include "model/program.h"

void start_new_program(Grid grid, EditorState* editor_state);
void open_program(Grid grid, EditorState* editor_state);
// Opens the program file at `path` (any path) as Open does and keeps the path
// as the program's file; a path that names nothing yet starts an empty
// program that Save creates there.
void open_at_start(const char* path, Grid grid, EditorState* editor_state);
void save_program(Grid grid, EditorState* editor_state);
void save_program_as(Grid grid, EditorState* editor_state);
void exit_from_menu(Grid grid, EditorState* editor_state);
void menu_insert(Grid grid, EditorState* editor_state);
void menu_cut(Grid grid, EditorState* editor_state);
void menu_copy(Grid grid, EditorState* editor_state);
void menu_paste(Grid grid, EditorState* editor_state);
void menu_delete(Grid grid, EditorState* editor_state);
void redraw_screen(Grid grid, EditorState* editor_state);
void undo_edit(Grid grid, EditorState* editor_state);
void clear_view(Grid grid, EditorState* editor_state);
void go_to_top(Grid grid, EditorState* editor_state);
void go_to_bottom(Grid grid, EditorState* editor_state);
void find_and_select(Grid grid, EditorState* editor_state);
void show_ladder_check(Grid grid, EditorState* editor_state);
void show_instruction_list(Grid grid, EditorState* editor_state);
void help_about(Grid grid, EditorState* editor_state);
