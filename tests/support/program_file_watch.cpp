/*
 * Notices saves and opens by comparing the folder and the program's row list with what the
 * previous look saw, then checks the file's bytes against the program held. look finds the file
 * that changed and whether the list's first row moved, and passes the bytes to program_differs.
 * That function decodes the records itself and compares first the rows, then the view grid. Call
 * look after every event: changes to two files between looks are reported as one event writing
 * both.
 */
#include "tests/support/program_file_watch.h"
#include "shell/editor_state.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

using namespace model;
using namespace shell;

namespace scenario {
namespace {

// The text of a field held in memory (terminated inside the field).
template <std::size_t N>
std::string_view held_text(const char (&field)[N]) {
    // Stops at the end of the array even when no zero byte is found. The view points into the
    // field, so it must not outlive the cell.
    return {field, strnlen(field, N)};
}

// The text of a field of width `width` in a file.
std::string_view stored_text(const char* field, std::size_t width) {
    // The last byte never counts as text: ten non-zero bytes in a field of width 10 read as nine
    // characters.
    return {field, strnlen(field, width - 1)};
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// What differs between a cell held and one cell record of a file, or "".
std::string cell_differs(const Cell& held, const char* record) {
    // The id is stored low byte first. The unsigned casts keep a byte of 0x80 or more from
    // spreading its sign over the other byte: FF FF reads as -1, and 1B 00 as 27.
    const auto id = static_cast<std::int16_t>(static_cast<std::uint8_t>(record[0]) |
                                              static_cast<std::uint8_t>(record[1]) << 8);
    if (held.id != id)
        return "id " + std::to_string(held.id) + " held, " + std::to_string(id) + " in the file";
    // After the two id bytes come the texts at offsets 2, 12 and 22, the last one 20 bytes wide.
    // Only the first difference is reported.
    const struct {
        const char* what;
        std::string_view held, stored;
    } texts[] = {{"name", held_text(held.name), stored_text(record + 2, 10)},
                 {"canshu", held_text(held.parameter), stored_text(record + 12, 10)},
                 {"msg", held_text(held.spare_text), stored_text(record + 22, 20)}};
    for (const auto& t : texts)
        if (t.held != t.stored)
            return std::string(t.what) + " " + quoted(t.held) + " held, " + quoted(t.stored) +
                   " in the file";
    return {};
}

// In the file the cells of a row lie side by side, while the grid is indexed column first. The
// caller keeps row and column within the file.
const char* record_at(const std::string& file, int row, int column) {
    return file.data() + static_cast<std::size_t>(row) * kRowRecordBytes +
           static_cast<std::size_t>(column) * kCellRecordBytes;
}

std::string where(const char* place, int row, int column) {
    return std::string(place) + " " + std::to_string(row) + " cell " + std::to_string(column) +
           ": ";
}

}  // namespace

std::string program_differs(const Grid grid, const EditorState& editor_state,
                            const std::string& file_bytes) {
    if (file_bytes.size() % kRowRecordBytes != 0)
        return "the file is " + std::to_string(file_bytes.size()) + " bytes, not whole rows";
    const int file_rows = static_cast<int>(file_bytes.size() / kRowRecordBytes);
    int rows = 0;
    for (const Row* row = editor_state.head.get(); row != nullptr; row = row->next, ++rows) {
        // Ends at the shorter of the two, so no record past the file's end is read. A difference
        // in length is reported after the shared rows have matched.
        if (rows == file_rows) break;
        for (int x = 0; x < kGridColumns; ++x)
            if (std::string d = cell_differs(row->cells[x], record_at(file_bytes, rows, x));
                !d.empty())
                return where("row", rows, x) + d;
    }
    // Counted afresh, because the loop above stops early when the list is longer than the file.
    rows = row_count(editor_state.head.get());
    if (rows != file_rows)
        return std::to_string(rows) + " rows held, " + std::to_string(file_rows) + " in the file";
    // The view shows rows top_row.. of the program, empty cells past its end.
    for (int y = 0; y < kGridRows; ++y) {
        // With 12 rows in the file and top_row 5, y 0 to 6 are compared with rows 5 to 11 and the
        // remaining rows of the view must be empty.
        const int row = editor_state.top_row + y;
        for (int x = 0; x < kGridColumns; ++x) {
            std::string d;
            if (row < file_rows) {
                d = cell_differs(grid[x][y], record_at(file_bytes, row, x));
            } else {
                // An all-zero record decodes as id 0 with three empty texts, so the same
                // comparison serves for empty cells.
                static constexpr char kEmptyRecord[kCellRecordBytes] = {};
                d = cell_differs(grid[x][y], kEmptyRecord);
            }
            if (!d.empty()) return where("view grid row", y, x) + d;
        }
    }
    return {};
}

// scan reads folder_, which is declared before files_ and so is already set.
ProgramFileWatch::ProgramFileWatch(std::string folder)
    : folder_(std::move(folder)), files_(scan()) {}

std::map<std::string, ProgramFileWatch::Stamp> ProgramFileWatch::scan() const {
    std::map<std::string, Stamp> files;
    DIR* dir = ::opendir(folder_.c_str());
    if (dir == nullptr) return files;
    while (const dirent* entry = ::readdir(dir)) {
        struct stat st {};
        // Symbolic links are not followed, so they are skipped like folders, as is an entry that
        // vanished since it was listed.
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode))
            continue;
        files[entry->d_name] = {static_cast<std::uint64_t>(st.st_dev),
                                static_cast<std::uint64_t>(st.st_ino),
                                static_cast<std::uint64_t>(st.st_size),
                                st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec,
                                st.st_ctim.tv_sec * 1'000'000'000LL + st.st_ctim.tv_nsec};
    }
    ::closedir(dir);
    return files;
}

// A file that cannot be opened reads as empty. O_NONBLOCK keeps the open from waiting if the name
// is a pipe with no writer.
std::string ProgramFileWatch::read(const std::string& name) const {
    std::string bytes;
    const int fd = ::open((folder_ + "/" + name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return bytes;
    char buffer[65536];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
    ::close(fd);
    return bytes;
}

std::string ProgramFileWatch::look(const Grid grid, const EditorState& editor_state) {
    std::map<std::string, Stamp> now = scan();
    std::string written;
    for (const auto& [name, stamp] : now) {
        const auto before = files_.find(name);
        // Only new or changed files count; one that has disappeared is ignored.
        if (before != files_.end() && before->second == stamp) continue;
        if (!written.empty()) return "one event wrote both " + written + " and " + name;
        written = name;
    }
    files_ = std::move(now);
    // Must be worked out before head_ is overwritten. While head_ is null, as on the first look, a
    // list is only noted and not counted as an open.
    const bool opened = head_ != nullptr && editor_state.head.get() != head_;
    head_ = editor_state.head.get();

    if (!written.empty()) {
        // Counted before the checks, so a save that fails them is included.
        ++saves_;
        // `written` is a bare entry name, so the editor's filename must carry no folder part to
        // match.
        if (written != editor_state.filename)
            return "a save wrote " + quoted(written) + " while the program's file is " +
                   quoted(editor_state.filename);
        if (std::string d = program_differs(grid, editor_state, read(written)); !d.empty())
            return "after saving " + quoted(written) + ": " + d;
    }
    if (opened) {
        ++opens_;
        if (std::string d = program_differs(grid, editor_state, read(editor_state.filename));
            !d.empty())
            return "after opening " + quoted(editor_state.filename) + ": " + d;
    }
    return {};
}

}  // namespace scenario
