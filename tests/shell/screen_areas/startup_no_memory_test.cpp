// Start-up when the heap cannot give the first program: the editor says so
// and stops in order. This program replaces the allocation the row list uses
// (`new (std::nothrow)` of one object) by one that always fails.
#include <gtest/gtest.h>

#include <new>

#include "tests/support/editor_session.h"

void* operator new(std::size_t, const std::nothrow_t&) noexcept {
    return nullptr;
}

namespace {

TEST(StartUp, WithoutMemoryForTheFirstProgramStopsWithAMessage) {
    scenario::EditorSession session;
    ::testing::internal::CaptureStderr();
    const scenario::Ending ending = session.run(scenario::Script().click_cell(0, 0));
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(ending, scenario::Ending::program_ended);
    EXPECT_NE(session.exit_status, 0);
    EXPECT_NE(said.find("memory"), std::string::npos) << said;
    EXPECT_EQ(session.editor_state.head, nullptr);
}

}  // namespace
