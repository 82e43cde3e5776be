// Saves killed at random moments. A child process saves a growing program
// again and again; the parent kills it with SIGKILL after a random delay and
// then looks at the disk: the file must be one whole version, the last one
// the child finished or the one it was writing, byte for byte; and no
// temporary file may be left beyond the one a killed save was writing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "model/LINK.h"
#include "tests/shell2/commands_support.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 250;
constexpr int kMaxDelayMicroseconds = 6000;
constexpr const char* kName = "PROG";

// Version v has 10 + v rows; every cell tells its version by its name and
// its place by its id, so two versions differ in every cell.
int rows_of(int version) {
    return kGridRows + version;
}

int id_of(int version, int row, int column) {
    return (version + row + column) % (kMaxElementId + 1);
}

RowList program(int version) {
    RowList head;
    mlink* last = nullptr;
    const std::string name = std::to_string(version);
    for (int r = 0; r < rows_of(version); ++r) {
        auto* row = new mlink{};
        row->y = static_cast<std::int16_t>(r);
        for (int c = 0; c < kGridColumns; ++c) {
            row->element[c].id = static_cast<std::int16_t>(id_of(version, r, c));
            std::snprintf(row->element[c].name, sizeof row->element[c].name, "%s", name.c_str());
        }
        if (last == nullptr) {
            head.reset(row);
        } else {
            last->next = row;
        }
        last = row;
    }
    return head;
}

std::vector<std::uint8_t> image(int version) {
    const std::string name = std::to_string(version);
    std::vector<shell2::Cell> cells;
    for (int r = 0; r < rows_of(version); ++r)
        for (int c = 0; c < kGridColumns; ++c)
            cells.push_back({r, c, id_of(version, r, c), name.c_str()});
    return shell2::file_image(cells, rows_of(version));
}

// The child: saves versions first, first + 1, ... and reports each one
// finished through the pipe. It only ends by being killed.
[[noreturn]] void keep_saving(int first, int report) {
    for (int version = first;; ++version) {
        const RowList rows = program(version);
        if (savetofile(rows.get(), kName) != 1) _exit(2);
        if (write(report, &version, sizeof version) != sizeof version) _exit(3);
    }
}

// The last version the child reported, if any.
std::optional<int> last_reported(int report) {
    std::optional<int> last;
    int version = 0;
    while (read(report, &version, sizeof version) == sizeof version) last = version;
    return last;
}

std::vector<std::string> others_in_folder() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
        if (entry.path().filename() != kName) names.push_back(entry.path().filename().string());
    return names;
}

class SaveKilled : public shell2::InTempFolder {};

TEST_F(SaveKilled, LeavesTheLastOrTheNextWholeVersionAndNoPileOfTemporaries) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);

    int on_disk = 0;
    ASSERT_EQ(savetofile(program(0).get(), kName), 1);
    int rounds_without_a_save = 0, renamed_before_report = 0, kills_leaving_a_temporary = 0;

    for (int kill_number = 0; kill_number < kKills; ++kill_number) {
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(report[0]);
            keep_saving(on_disk + 1, report[1]);
        }
        close(report[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saving child stopped by itself, status " << status;
        const std::optional<int> finished = last_reported(report[0]);
        close(report[0]);

        const int last = finished.value_or(on_disk);
        const std::vector<std::uint8_t> file = shell2::file_bytes(kName);
        if (file == image(last)) {
            on_disk = last;
        } else {
            ASSERT_EQ(file, image(last + 1))
                << "kill " << kill_number << ": the file is neither version " << last
                << " nor version " << last + 1 << " (" << file.size() << " bytes)";
            on_disk = last + 1;
            ++renamed_before_report;
        }
        if (!finished) ++rounds_without_a_save;

        const std::vector<std::string> others = others_in_folder();
        if (!others.empty()) ++kills_leaving_a_temporary;
        ASSERT_LE(others.size(), 1u) << "kill " << kill_number << ": temporary files pile up, "
                                     << others.size() << " beside the program";
    }

    // The next save clears what a killed one left.
    ASSERT_EQ(savetofile(program(on_disk + 1).get(), kName), 1);
    EXPECT_TRUE(others_in_folder().empty());
    EXPECT_EQ(shell2::file_bytes(kName), image(on_disk + 1));

    std::printf(
        "%d kills: last version %d; %d before any save finished, %d after the rename "
        "and before the report, %d left a temporary file\n",
        kKills, on_disk, rounds_without_a_save, renamed_before_report, kills_leaving_a_temporary);
}

// The temporary file of a save that is still running is not a leftover: a
// save made meanwhile leaves it alone, and the running save then finishes.
TEST_F(SaveKilled, ASaveMadeWhileAnotherRunsLeavesItsTemporaryAlone) {
    constexpr int kLargeVersion = 4000;  // a few megabytes: the child is caught writing
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(report[0]);
        keep_saving(kLargeVersion, report[1]);
    }
    close(report[1]);

    // Stop the child while its temporary file exists.
    std::vector<std::string> writing;
    for (int attempt = 0; attempt < 100000 && writing.empty(); ++attempt) {
        if (others_in_folder().empty()) continue;
        ASSERT_EQ(kill(child, SIGSTOP), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
        writing = others_in_folder();
        if (writing.empty()) {
            ASSERT_EQ(kill(child, SIGCONT), 0);
        }
    }
    ASSERT_EQ(writing.size(), 1u) << "the child was never caught writing";

    EXPECT_EQ(savetofile(program(0).get(), kName), 1);
    EXPECT_EQ(others_in_folder(), writing);

    ASSERT_EQ(kill(child, SIGCONT), 0);
    int finished = 0;
    ASSERT_EQ(read(report[0], &finished, sizeof finished), static_cast<ssize_t>(sizeof finished));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    close(report[0]);
    EXPECT_EQ(finished, kLargeVersion);
    const std::vector<std::uint8_t> file = shell2::file_bytes(kName);
    EXPECT_TRUE(file == image(finished) || file == image(finished + 1));
}

}  // namespace
