// Allocation failures and the memory of a list. The model takes its rows with
// `new (std::nothrow)`; this test program replaces that one allocation
// function by a counting one that can be told to fail, so the failure paths
// of the row list and the file reader run for real (every other allocation is untouched).
#include <malloc.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <new>

#include "model/program.h"
#include "tests/support/program_builder.h"
#include "tests/support/temp_folder.h"

using namespace model;

namespace {
long g_calls = 0;         // nothrow single-object allocations so far
long g_fail_at = -1;      // the call (counted from 1) that fails; -1: none
std::size_t g_bytes = 0;  // bytes asked for by them
}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_calls;
    if (g_calls == g_fail_at) return nullptr;
    g_bytes += size;
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

namespace fs = std::filesystem;

namespace {

// Counts from now on; the n-th allocation fails (0: none fails).
void arm(long n) {
    g_calls = 0;
    g_bytes = 0;
    g_fail_at = n == 0 ? -1 : n;
}

struct Disarm {
    ~Disarm() { g_fail_at = -1; }
};

fs::path saved_program(int rows) {
    static const test_support::TempFolder folder;  // removed when the tests end
    const fs::path p = folder / ("rows-" + std::to_string(rows) + ".lad");
    RowList list = make_list(rows);
    EXPECT_EQ(save_program_file(list.get(), p.c_str()), 1);
    return p;
}

}  // namespace

TEST(CreatLinkAllocation, FirstRowFailing) {
    Disarm d;
    ::testing::internal::CaptureStderr();
    arm(1);
    RowList list = empty_program();
    g_fail_at = -1;
    EXPECT_FALSE(list);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(CreatLinkAllocation, LaterRowFailingPrintsNoMem1AndGivesNoList) {
    for (long n = 2; n <= 10; ++n) {
        Disarm d;
        ::testing::internal::CaptureStderr();
        arm(n);
        RowList list = empty_program();
        g_fail_at = -1;
        EXPECT_FALSE(list) << n;  // the rows made so far are released (sanitizer: no leak)
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "no mem1 \n") << n;
    }
}

TEST(CreatLinkAllocation, TenRowsTenAllocations) {
    arm(0);
    RowList list = empty_program();
    EXPECT_EQ(g_calls, 10);
    EXPECT_EQ(row_count(list.get()), 10);
}

TEST(NumberedRowsAllocation, AnyRowFailingGivesNoListAndPrintsNothing) {
    for (long n = 1; n <= 5; ++n) {
        Disarm d;
        ::testing::internal::CaptureStderr();
        arm(n);
        RowList list = numbered_rows(5);
        g_fail_at = -1;
        EXPECT_FALSE(list) << n;  // the rows made so far are released (sanitizer: no leak)
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << n;
    }
}

TEST(TetolkAllocation, AFailureKeepsTheRowsAppendedAndWritesNothing) {
    Disarm d;
    RowList list = empty_program();
    Grid g;
    fill_pattern(g, 1);
    arm(3);  // rows 10 and 11 are made, row 12 is not
    EXPECT_EQ(grid_to_rows(list.get(), g, 10), 0);
    g_fail_at = -1;
    auto rows = rows_of(list.get());
    ASSERT_EQ(rows.size(), 12u);
    for (int k = 0; k < 12; ++k) EXPECT_EQ(rows[k]->row_number, k);
    EXPECT_EQ(rows.back()->next, nullptr);
    for (const Row* r : rows)
        for (const Cell& c : r->cells) EXPECT_TRUE(is_empty_cell(c));  // grid not written
    // The next write-back, with memory again, completes the list.
    EXPECT_EQ(grid_to_rows(list.get(), g, 10), 0);
    EXPECT_EQ(row_count(list.get()), 20);
    EXPECT_TRUE(same_cell(rows_of(list.get())[19]->cells[0], g[0][9]));
}

TEST(ReadAllocation, FirstRowFailingPrintsNoMem) {
    Disarm d;
    const fs::path p = saved_program(10);
    ::testing::internal::CaptureStderr();
    ReadError why{};
    arm(1);
    RowList list = read_program_file(p.c_str(), &why);
    g_fail_at = -1;
    EXPECT_FALSE(list);
    EXPECT_EQ(why, ReadError::no_memory);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "no mem \n");
    fs::remove(p);
}

TEST(ReadAllocation, LaterRowFailingStopsWithNoListAndNoMessage) {
    Disarm d;
    const fs::path p = saved_program(300);  // more than one read block
    for (long n : {2L, 5L, 257L, 300L}) {
        ::testing::internal::CaptureStderr();
        ReadError why{};
        arm(n);
        RowList list = read_program_file(p.c_str(), &why);
        g_fail_at = -1;
        EXPECT_FALSE(list) << n;
        EXPECT_EQ(why, ReadError::no_memory) << n;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << n;
    }
    fs::remove(p);
}

TEST(ReadAllocation, OneNodePerRowAndNothingElsePerRow) {
    const fs::path p = saved_program(kMaxRows);
    arm(0);
    RowList list = read_program_file(p.c_str());
    ASSERT_TRUE(list);
    EXPECT_EQ(g_calls, kMaxRows);
    EXPECT_EQ(g_bytes, sizeof(Row) * kMaxRows);
    fs::remove(p);
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LINK_TEST_ASAN 1
#endif
#endif
#if !defined(__SANITIZE_ADDRESS__) && !defined(LINK_TEST_ASAN)
// The heap really taken by a 32768-row list, allocator overhead included,
// stays within 1.2 times the file's 13,762,560 bytes.
TEST(ReadAllocation, AFullListTakesAtMost1_2TimesTheFileSize) {
    const fs::path p = saved_program(kMaxRows);
    const std::size_t before = mallinfo2().uordblks;
    RowList list = read_program_file(p.c_str());
    const std::size_t after = mallinfo2().uordblks;
    ASSERT_TRUE(list);
    const double file = 420.0 * kMaxRows;
    RecordProperty("heap_bytes", std::to_string(after - before));
    EXPECT_LE(static_cast<double>(after - before), 1.2 * file);
    std::printf("list heap %zu bytes for a %.0f-byte file: %.3f times\n", after - before, file,
                (after - before) / file);
    fs::remove(p);
}
#endif
