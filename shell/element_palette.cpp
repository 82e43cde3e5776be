// The element palette. Contacts, coils and boxes are placed through
// the parameter dialogs; wires, inverters and vertical links at once, on the
// rows the allowance has opened so far.
#include "shell/element_palette.h"

#include "console/mouse_cursor.h"
#include "shell/cell_drawing.h"
#include "shell/dialogs.h"
#include "shell/shortcuts.h"
#include "shell/status_bar.h"
#include "shell/texts.h"

namespace shell {

namespace {

constexpr int kButtonPitch = 35;
constexpr int kLastContactOrCoil = palette_button(model::kOutputCoil);
constexpr int kBoxButton = palette_button(model::kInstructionBox);
constexpr int kWireButton = palette_button(model::kHorizontalWire);
constexpr int kInverterButton = palette_button(model::kPowerInverter);
constexpr std::int16_t kWindowLeft = 200, kWindowTop = 150;

// The three rightmost pixels of a button already count as the next index.
int button_at(int x) {
    return (x + 1) / kButtonPitch;
}

void refuse(const char* caption, EditorState* editor_state) {
    message_box(kWindowLeft, kWindowTop, caption, text::kInvalidOperation);
    editor_state->cell_picked = 0;
}

void write_back_and_redraw(model::Grid grid, EditorState* editor_state) {
    store_view(grid, editor_state);
    draw_grid(grid, editor_state);
}

model::Cell& selected_cell(model::Grid grid, const EditorState* editor_state) {
    return grid[editor_state->cur_x][editor_state->cur_y];
}

// Wires, inverters and links need a picked cell on a row already opened.
bool may_draw_line(const EditorState* editor_state) {
    return editor_state->cell_picked != 0 &&
           editor_state->top_row + editor_state->cur_y < editor_state->line_row_limit;
}

// Every accepted wire, inverter or link action after the first opens one more row.
void allow_next_row(EditorState* editor_state) {
    if (editor_state->line_row_limit - editor_state->top_row - editor_state->lines_laid == 1)
        ++editor_state->line_row_limit;
    ++editor_state->lines_laid;
}

// True when the dialog stored the element.
bool place_through(bool (*dialog)(int, std::int16_t, std::int16_t, model::Grid, EditorState*),
                   int id, model::Grid grid, EditorState* editor_state) {
    if (editor_state->cell_picked == 0) {
        refuse(text::kWarningCaption, editor_state);
        return false;
    }
    show_status(text::kEnterParameter);
    const bool stored = dialog(id, kWindowLeft, kWindowTop, grid, editor_state);
    clear_status();
    editor_state->cell_picked = 0;
    return stored;
}

// Wires, inverters and links: refused off the opened rows; otherwise an undo
// copy, the change, and one more row allowed.
template <typename Change>
bool lay_line(model::Grid grid, EditorState* editor_state, Change change) {
    if (!may_draw_line(editor_state)) {
        refuse(text::kNoticeCaption, editor_state);
        return false;
    }
    model::copy_grid(grid, editor_state->undo_grid);
    change();
    allow_next_row(editor_state);
    return true;
}

}  // namespace

bool press_palette_button(int i, model::Grid grid, EditorState* editor_state) {
    if (i < 0) return false;
    if (i <= kLastContactOrCoil) {
        model::copy_grid(grid, editor_state->undo_grid);
        return place_contact_or_coil(i, grid, editor_state);
    }
    if (i == kBoxButton) {
        model::copy_grid(grid, editor_state->undo_grid);
        return place_box(i, grid, editor_state);
    }
    if (i == kUnlinkButton) {
        model::copy_grid(grid, editor_state->undo_grid);
        const std::int16_t before = selected_cell(grid, editor_state).id;
        remove_vertical_link(grid, editor_state);
        return selected_cell(grid, editor_state).id != before;
    }
    if (i == kWireButton || i == kInverterButton) {
        // A wire or an inverter replaces the whole id, link and all; the
        // cell's texts stay.
        return lay_line(grid, editor_state, [&] {
            selected_cell(grid, editor_state).id = palette_element(i);
            write_back_and_redraw(grid, editor_state);
        });
    }
    if (i == kLinkButton)
        return lay_line(grid, editor_state,
                        [&] { add_vertical_link(kLinkButton, grid, editor_state); });
    return false;
}

std::int16_t palette_loop(std::int16_t left, std::int16_t right, std::int16_t top,
                          std::int16_t bottom, model::Grid grid, EditorState* editor_state) {
    std::int16_t x = 0, y = 0;
    console::read_pointer(&x, &y);
    while (left < x && x < right && top < y && y < bottom) {
        // The button under the pointer as it was pressed.
        if (editor_click_in(left, right, top, bottom, grid, editor_state, &x, &y))
            press_palette_button(button_at(x), grid, editor_state);
        console::read_pointer(&x, &y);
    }
    return 0;
}

bool place_contact_or_coil(int id, model::Grid grid, EditorState* editor_state) {
    return place_through(contact_or_coil_dialog, id, grid, editor_state);
}

bool place_box(int id, model::Grid grid, EditorState* editor_state) {
    return place_through(box_dialog, id, grid, editor_state);
}

void add_vertical_link(int, model::Grid grid, EditorState* editor_state) {
    if (editor_state->cur_y >= model::kGridRows - 1) return;  // no row below to link to
    model::Cell& cell = selected_cell(grid, editor_state);
    int id = model::element_id(cell.id);
    if (id > model::kVerticalLink && id < model::kDoubleLink) id -= model::kLinkOffset;
    if (id < model::kDoubleLink) {
        cell.id = static_cast<std::int16_t>(id + model::kLinkOffset);
        write_back_and_redraw(grid, editor_state);
    }
}

void remove_vertical_link(model::Grid grid, EditorState* editor_state) {
    if (editor_state->cell_picked == 0) {
        refuse(text::kNoticeCaption, editor_state);
        return;
    }
    model::Cell& cell = selected_cell(grid, editor_state);
    if (!model::has_link(cell.id)) return;
    cell.id -= model::kLinkOffset;
    erase_link_line(editor_state->cur_x, editor_state->cur_y);
    write_back_and_redraw(grid, editor_state);
}

}  // namespace shell
