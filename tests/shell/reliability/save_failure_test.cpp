// Saves that fail for real: onto a full device, into a folder without write
// permission, onto a name that is a folder. Each time the editor says
// "NOTING" / "保存错误", what is on disk under the name stays as it was, no
// temporary file is left, the program in memory is unchanged, and once the
// cause is gone the next save writes the file.
//
// The tests run as root, which no permission stops: the folder case drops the
// effective user to nobody for the save, and the full device is a tmpfs of a
// few pages mounted in a mount namespace of this process's own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/editor_checks.h"

using namespace model;

namespace {

namespace fs = std::filesystem;
using scenario::EditorSession;
using scenario::Script;
using namespace editor_checks;

constexpr uid_t kNobody = 65534;
constexpr const char* kFile = "PROG.lad";

// ---------------------------------------------------------------- causes

// Fills the device the current folder is on, so that no byte more fits.
void fill_device() {
    const int fd = ::open("FILLER", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    const std::vector<char> block(4096, 'f');
    for (std::size_t size = block.size(); size > 0; size /= 2)
        while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
        }
    ::close(fd);
}

// True when creating a file here and writing a byte into it fails with `error`.
bool writing_fails_with(int error) {
    const int fd = ::open("PROBE", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno == error;
    const bool failed = ::write(fd, "p", 1) < 0 && errno == error;
    ::close(fd);
    ::unlink("PROBE");
    return failed;
}

std::string why(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// How one cause is set up before the editor starts (a reason to skip when
// this machine cannot make it), made to bite just before the failing save,
// shown to bite, and taken away after it.
struct Cause {
    const char* name;
    std::function<std::optional<std::string>()> prepare;
    std::function<void()> make_saving_fail;
    std::function<bool()> bites;
    std::function<void()> take_away;
};

void PrintTo(const Cause& cause, std::ostream* os) {
    *os << cause.name;
}

std::optional<std::string> mount_small_device() {
    // Once per process: a mount namespace of its own, so the mount is seen
    // nowhere else and goes with the process.
    static const std::optional<std::string> isolated = []() -> std::optional<std::string> {
        if (::unshare(CLONE_NEWNS) != 0) return why("no mount namespace of our own");
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return why("mounts cannot be made private");
        return std::nullopt;
    }();
    if (isolated) return isolated;
    fs::create_directory("disk");
    if (::mount("tmpfs", "disk", "tmpfs", 0, "size=32k") != 0) return why("no tmpfs mount");
    fs::current_path("disk");
    return std::nullopt;
}

std::optional<std::string> may_drop_to_nobody() {
    if (::geteuid() != 0) return std::nullopt;  // the folder's mode alone stops us
    if (::seteuid(kNobody) != 0) return why("root cannot become nobody");
    if (::seteuid(0) != 0) return why("nobody cannot become root again");
    return std::nullopt;
}

void forbid_writing_here() {
    // The file stays writable for everyone: only the folder refuses.
    ASSERT_EQ(::chmod(kFile, 0666), 0);
    ASSERT_EQ(::chmod(".", 0555), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::seteuid(kNobody), 0);
    }
}

void allow_writing_here() {
    if (::getuid() == 0 && ::geteuid() != 0) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    ASSERT_EQ(::chmod(".", 0755), 0);
}

void put_folder_under_the_name() {
    fs::remove(kFile);
    fs::create_directory(kFile);
    write_file("PROG/INSIDE", {1, 2, 3});
}

const Cause kCauses[] = {
    {"FullDevice", mount_small_device, fill_device, [] { return writing_fails_with(ENOSPC); },
     [] { fs::remove("FILLER"); }},
    {"FolderWithoutWritePermission", may_drop_to_nobody, forbid_writing_here,
     [] { return writing_fails_with(EACCES); }, allow_writing_here},
    {"NameIsAFolder", [] { return std::optional<std::string>{}; }, put_folder_under_the_name,
     [] { return fs::is_directory(kFile); }, [] { fs::remove_all(kFile); }},
};

// ---------------------------------------------------------------- looking

// What is on disk under a name: a file's bytes, or a folder's entries with
// their bytes.
std::string on_disk(const fs::path& name) {
    if (!fs::is_directory(name)) {
        const std::vector<std::uint8_t> bytes = file_bytes(name.c_str());
        return "file:" + std::string(bytes.begin(), bytes.end());
    }
    std::string seen = "folder:";
    for (const fs::directory_entry& entry : fs::directory_iterator(name))
        seen += entry.path().filename().string() + "=" + on_disk(entry.path()) + ";";
    return seen;
}

std::vector<std::string> folder_entries() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator("."))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The program in memory: every row of the list and the view grid.
std::string program(const EditorSession& session) {
    std::string bytes;
    for (const Row* row = session.editor_state.head.get(); row != nullptr; row = row->next) {
        bytes.append(reinterpret_cast<const char*>(&row->row_number), sizeof row->row_number);
        bytes.append(reinterpret_cast<const char*>(row->cells), sizeof row->cells);
    }
    bytes.append(reinterpret_cast<const char*>(session.grid), sizeof(Grid));
    return bytes;
}

// ---------------------------------------------------------------- the test

class FailingSave : public InTempFolder, public ::testing::WithParamInterface<Cause> {
  protected:
    void TearDown() override {
        if (::getuid() == 0 && ::geteuid() != 0) {
            EXPECT_EQ(::seteuid(0), 0);
        }
        if (fs::current_path().filename() == "disk") {
            fs::current_path("..");
            ::umount2("disk", MNT_DETACH);
        }
        fs::permissions(".", fs::perms::owner_all);
        InTempFolder::TearDown();
    }
};

TEST_P(FailingSave, SaysSoAndKeepsTheFileAndTheProgram) {
    const Cause& cause = GetParam();
    if (const std::optional<std::string> reason = cause.prepare())
        GTEST_SKIP() << "cannot make this save fail honestly here: " << *reason;

    EditorSession session;
    bool saved_first = false, bites = false, failure_shown = false, saved_again = false;
    std::string disk_before, disk_after, program_before, program_after;
    std::vector<std::string> entries_before, entries_after;
    Script s;
    s.place(0, 0, 0, "x1");
    s.pick(kFileMenu, 3);  // save as
    s.enter_name("prog")
        .then([&] { saved_first = message_box_shows("SAVE OK", shell::text::kSavedToFile); })
        .click_msgbox_ok()
        .park();
    s.place(1, 0, 0, "y0");
    s.park().then([&] {
        cause.make_saving_fail();
        bites = cause.bites();
        disk_before = on_disk(kFile);
        entries_before = folder_entries();
        program_before = program(session);
    });
    s.pick(kFileMenu, 2)  // save
        .then([&] { failure_shown = message_box_shows("NOTING", shell::text::kSaveError); })
        .click_msgbox_ok()
        .park()
        .then([&] {
            disk_after = on_disk(kFile);
            entries_after = folder_entries();
            program_after = program(session);
            cause.take_away();
        });
    s.pick(kFileMenu, 2)
        .then([&] { saved_again = message_box_shows("SAVE OK", shell::text::kSavedToFile); })
        .click_msgbox_ok()
        .park();
    session.run(s);

    EXPECT_TRUE(saved_first);
    EXPECT_TRUE(bites) << "the save could have succeeded";
    EXPECT_TRUE(failure_shown);
    EXPECT_TRUE(disk_after == disk_before) << "what is under the name changed";
    EXPECT_EQ(entries_after, entries_before);
    EXPECT_TRUE(program_after == program_before);
    EXPECT_STREQ(session.editor_state.filename, kFile);
    EXPECT_TRUE(saved_again);
    EXPECT_TRUE(file_bytes(kFile) ==
                file_image({{0, 0, kContactNo, "X1"}, {0, 1, kContactNo, "Y0"}}, 10));
}

INSTANTIATE_TEST_SUITE_P(Causes, FailingSave, ::testing::ValuesIn(kCauses),
                         [](const ::testing::TestParamInfo<Cause>& info) {
                             return info.param.name;
                         });

}  // namespace
