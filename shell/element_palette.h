// ELEMENT: the element palette and placement.
#pragma once

#include "model/program.h"

// The palette's buttons from the left: 0..11 place the elements 1..12, in id
// order; then add a vertical link, remove it.
constexpr int palette_button(ElementId element) {
    return element - ID_CONTACT_NO;
}
constexpr ElementId palette_element(int button) {
    return static_cast<ElementId>(button + ID_CONTACT_NO);
}
constexpr int kLinkButton = palette_button(ID_INVERTER) + 1;
constexpr int kUnlinkButton = kLinkButton + 1;

std::int16_t InElement(std::int16_t lt, std::int16_t rt, std::int16_t tp, std::int16_t bm,
                       Grid worket, PRO_STATUES* pro_sts);
// What a click on palette button i (0..18) does, on the selected cell; true
// when it changed the cell: an element stored, a wire, inverter or link laid.
bool ElementButton(int i, Grid worket, PRO_STATUES* pro_sts);
// Placement through the parameter dialog (buttons 0..8) or the box dialog
// (9); true when the dialog stored the element.
bool CanShuin(int id, Grid worket, PRO_STATUES* pro_sts);
bool CanShuin2(int id, Grid worket, PRO_STATUES* pro_sts);
void lianxian(int id, Grid worket, PRO_STATUES* pro_sts);
void delerect(Grid worket, PRO_STATUES* pro_sts);
