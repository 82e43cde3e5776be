// The element palette and placement.
#pragma once

#include "shell/editor_state.h"

namespace shell {

// The palette's buttons from the left: 0..11 place the elements 1..12, in id
// order; then add a vertical link, remove it.
constexpr int palette_button(model::ElementId element) {
    return element - model::kContactNo;
}
constexpr model::ElementId palette_element(int button) {
    return static_cast<model::ElementId>(button + model::kContactNo);
}
constexpr int kLinkButton = palette_button(model::kPowerInverter) + 1;
constexpr int kUnlinkButton = kLinkButton + 1;

std::int16_t palette_loop(std::int16_t left, std::int16_t right, std::int16_t top,
                          std::int16_t bottom, model::Grid grid, EditorState* editor_state);
// What a click on palette button i (0..18) does, on the selected cell; true
// when it changed the cell: an element stored, a wire, inverter or link laid.
bool press_palette_button(int i, model::Grid grid, EditorState* editor_state);
// Placement through the parameter dialog (buttons 0..8) or the box dialog
// (9); true when the dialog stored the element.
bool place_contact_or_coil(int id, model::Grid grid, EditorState* editor_state);
bool place_box(int id, model::Grid grid, EditorState* editor_state);
void add_vertical_link(int id, model::Grid grid, EditorState* editor_state);
void remove_vertical_link(model::Grid grid, EditorState* editor_state);

}  // namespace shell
