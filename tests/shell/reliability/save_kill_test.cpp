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

#include "model/program.h"
#include "tests/support/editor_checks.h"

using namespace model;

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
    RowList head = numbered_rows(rows_of(version));
    const std::string name = std::to_string(version);
    int r = 0;
    for (Row* row = head.get(); row != nullptr; row = row->next, ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            row->cells[c].id = static_cast<std::int16_t>(id_of(version, r, c));
            std::snprintf(row->cells[c].name, sizeof row->cells[c].name, "%s", name.c_str());
        }
    }
    return head;
}

std::vector<std::uint8_t> image(int version) {
    const std::string name = std::to_string(version);
    std::vector<editor_checks::PlacedCell> cells;
    for (int r = 0; r < rows_of(version); ++r)
        for (int c = 0; c < kGridColumns; ++c)
            cells.push_back({r, c, id_of(version, r, c), name.c_str()});
    return editor_checks::file_image(cells, rows_of(version));
}

// A child process that saves versions first, first + 1, ... and reports each
// one finished through a pipe. It only ends by being killed, at the latest
// when it goes out of scope, so that no failed check leaves it running.
class SavingChild {
  public:
    explicit SavingChild(int first) {
        int report[2];
        if (pipe(report) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(report[0]);
            keep_saving(first, report[1]);
        }
        close(report[1]);
        report_ = report[0];
    }
    SavingChild(const SavingChild&) = delete;
    SavingChild& operator=(const SavingChild&) = delete;
    ~SavingChild() {
        kill_now();
        if (report_ >= 0) close(report_);
    }

    bool started() const { return pid_ > 0; }
    bool signal(int number) const { return kill(pid_, number) == 0; }
    bool wait_stopped() const {
        int status = 0;
        return waitpid(pid_, &status, WUNTRACED) == pid_ && WIFSTOPPED(status);
    }
    // Kills and reaps the child; true when the kill is what ended it.
    bool kill_now() {
        if (pid_ <= 0) return false;
        kill(pid_, SIGKILL);
        int status = 0;
        const bool killed =
            waitpid(pid_, &status, 0) == pid_ && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        pid_ = -1;
        return killed;
    }
    // The next version reported, waiting for it.
    std::optional<int> next_report() const {
        int version = 0;
        if (read(report_, &version, sizeof version) != sizeof version) return std::nullopt;
        return version;
    }
    // After the kill: the last version reported, if any.
    std::optional<int> last_report() const {
        std::optional<int> last;
        while (const std::optional<int> version = next_report()) last = version;
        return last;
    }

  private:
    [[noreturn]] static void keep_saving(int first, int report) {
        for (int version = first;; ++version) {
            const RowList rows = program(version);
            if (save_program_file(rows.get(), kName) != 1) _exit(2);
            if (write(report, &version, sizeof version) != sizeof version) _exit(3);
        }
    }

    pid_t pid_ = -1;
    int report_ = -1;
};

std::vector<std::string> others_in_folder() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
        if (entry.path().filename() != kName) names.push_back(entry.path().filename().string());
    return names;
}

class SaveKilled : public editor_checks::InTempFolder {};

TEST_F(SaveKilled, LeavesTheLastOrTheNextWholeVersionAndNoPileOfTemporaries) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, kMaxDelayMicroseconds);

    int on_disk = 0;
    ASSERT_EQ(save_program_file(program(0).get(), kName), 1);
    int rounds_without_a_save = 0, renamed_before_report = 0, kills_leaving_a_temporary = 0;

    for (int kill_number = 0; kill_number < kKills; ++kill_number) {
        SavingChild child(on_disk + 1);
        ASSERT_TRUE(child.started());
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ASSERT_TRUE(child.kill_now()) << "the saving child stopped by itself";
        const std::optional<int> finished = child.last_report();

        const int last = finished.value_or(on_disk);
        const std::vector<std::uint8_t> file = editor_checks::file_bytes(kName);
        if (file == image(last)) {
            on_disk = last;
        } else {
            ASSERT_TRUE(file == image(last + 1))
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
    ASSERT_EQ(save_program_file(program(on_disk + 1).get(), kName), 1);
    EXPECT_TRUE(others_in_folder().empty());
    EXPECT_EQ(editor_checks::file_bytes(kName), image(on_disk + 1));

    std::printf(
        "%d kills: last version %d; %d before any save finished, %d after the rename "
        "and before the report, %d left a temporary file\n",
        kKills, on_disk, rounds_without_a_save, renamed_before_report, kills_leaving_a_temporary);
}

// The temporary file of a save that is still running is not a leftover: a
// save made meanwhile leaves it alone, and the running save then finishes.
TEST_F(SaveKilled, ASaveMadeWhileAnotherRunsLeavesItsTemporaryAlone) {
    constexpr int kLargeVersion = 4000;  // a few megabytes: the child is caught writing
    SavingChild child(kLargeVersion);
    ASSERT_TRUE(child.started());

    // Stop the child while its temporary file exists.
    std::vector<std::string> writing;
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (writing.empty() && std::chrono::steady_clock::now() < give_up) {
        if (others_in_folder().empty()) continue;
        ASSERT_TRUE(child.signal(SIGSTOP) && child.wait_stopped());
        writing = others_in_folder();
        if (writing.empty()) {
            ASSERT_TRUE(child.signal(SIGCONT));
        }
    }
    ASSERT_EQ(writing.size(), 1u) << "the child was never caught writing";

    EXPECT_EQ(save_program_file(program(0).get(), kName), 1);
    EXPECT_EQ(others_in_folder(), writing);

    ASSERT_TRUE(child.signal(SIGCONT));
    const std::optional<int> finished = child.next_report();
    ASSERT_TRUE(child.kill_now());
    ASSERT_TRUE(finished.has_value());
    EXPECT_EQ(*finished, kLargeVersion);
    // A busy machine may let the child finish more saves before the kill.
    const int last = child.last_report().value_or(*finished);
    const std::vector<std::uint8_t> file = editor_checks::file_bytes(kName);
    EXPECT_TRUE(file == image(last) || file == image(last + 1)) << "last reported " << last;
}

}  // namespace
