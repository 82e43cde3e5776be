// Modal windows when the heap cannot hold the screen under them: they open
// unsaved and work all the same. This program replaces the allocation of the
// save buffers (`new (std::nothrow)` of an array) by one that always fails.
#include <gtest/gtest.h>

#include <new>

#include "platform/graphics.h"
#include "tests/shell/screen_areas/looks.h"
#include "tests/support/editor_session.h"

using namespace model;

void* operator new[](std::size_t, const std::nothrow_t&) noexcept {
    return nullptr;
}

namespace {

using scenario::EditorSession;
using scenario::Script;

TEST(WindowsWithoutMemory, MessageBoxOpensAndClosesUnsaved) {
    EditorSession session;
    bool open = false;
    session.run(Script()
                    .click_palette(0)
                    .then([&] { open = looks::window_open(); })
                    .click_msgbox_ok()
                    .place(2, 0, 0, "x2"));
    EXPECT_TRUE(open);
    // Closed (the editor went on to the next placement), and nothing to put back.
    EXPECT_EQ(session.grid[2][0].id, kContactNo);
    EXPECT_STREQ(session.grid[2][0].name, "X2");
}

TEST(WindowsWithoutMemory, ParameterDialogStoresUnsaved) {
    EditorSession session;
    session.run(Script().place(6, 1, 8, "y7"));
    EXPECT_EQ(session.grid[9][1].id, kOutputCoil);
    EXPECT_STREQ(session.grid[9][1].name, "Y7");
    EXPECT_EQ(session.row_cell(1, 9)->id, kOutputCoil);
}

}  // namespace
