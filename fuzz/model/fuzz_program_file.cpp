// Fuzzer for read_program_file: every input is written to a file and read as a
// program. Checked for each input:
//  - the reason agrees with the length: 0 bytes empty; more than 32768 whole
//    rows too many; otherwise not a multiple of 420 a partial record; else
//    read, with no list exactly when refused;
//  - a list read has length / 420 rows numbered 0..n-1, ending in null;
//  - every id is the little-endian value of its two bytes, every text is
//    terminated inside its field and is the field's bytes up to the first NUL
//    or cut at the last byte;
//  - the grid operations and edits survive the cells (odd ids included),
//    and saving the list gives the input back with the bytes after each
//    terminator zeroed.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/program.h"

using namespace model;

namespace {

std::string g_input, g_saved;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

void check(bool ok, const char* what) {
    if (!ok) fail(what);
}

void write_file(const std::string& path, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    check(fd >= 0, "cannot create the input file");
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        check(n > 0, "cannot write the input file");
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    ::close(fd);
}

std::vector<std::uint8_t> read_file(const std::string& path) {
    std::vector<std::uint8_t> out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    check(fd >= 0, "cannot open the saved file");
    std::uint8_t buf[65536];
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) out.insert(out.end(), buf, buf + n);
    ::close(fd);
    return out;
}

ReadError expected_reason(std::size_t size) {
    if (size / kRowRecordBytes > static_cast<std::size_t>(kMaxRows))
        return ReadError::too_many_rows;
    if (size % kRowRecordBytes != 0) return ReadError::partial_record;
    if (size == 0) return ReadError::empty;
    return ReadError::none;
}

// A text field as read: its bytes up to the first NUL, at most width - 1.
void check_text(const char* field, std::size_t width, const std::uint8_t* in) {
    const void* nul = std::memchr(field, 0, width);
    check(nul != nullptr, "a text field is not terminated");
    const std::size_t length = static_cast<const char*>(nul) - field;
    std::size_t expected = 0;
    while (expected < width - 1 && in[expected] != 0) ++expected;
    check(length == expected, "a text has the wrong length");
    check(std::memcmp(field, in, length) == 0, "a text has the wrong bytes");
}

// The file image of the input with the bytes after each terminator zeroed.
std::vector<std::uint8_t> canonical(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> out(data, data + size);
    static constexpr std::size_t kFields[][2] = {{2, 10}, {12, 10}, {22, 20}};
    for (std::size_t cell = 0; cell < size; cell += kCellRecordBytes) {
        for (const auto& f : kFields) {
            std::uint8_t* field = &out[cell + f[0]];
            bool ended = false;
            for (std::size_t i = 0; i < f[1]; ++i) {
                if (i == f[1] - 1 || field[i] == 0) ended = true;
                if (ended) field[i] = 0;
            }
        }
    }
    return out;
}

void exercise(Row* head, int rows) {
    Grid grid, undo;
    Cell clip{};
    for (int top = 0; top < rows; top += kGridRows) {
        check(rows_to_grid(head, grid, top) == 1, "lktote misses a row");
        copy_grid(grid, undo);
        for (int x = 0; x < kGridColumns; ++x) {
            for (int y = 0; y < kGridRows; ++y) {
                (void)base_kind(grid[x][y].id);
                copy_cell(grid, x, y, clip);
                check(std::memchr(clip.name, 0, sizeof clip.name) != nullptr, "clipboard text");
            }
        }
        for (int y = 0; y < kGridRows; ++y) {
            cut_cell(grid, y, y, clip);
            insert_cell(grid, 9 - y, y, clip);
            delete_cell(grid, (y * 3) % 10, y);
        }
        copy_grid(undo, grid);  // undo
        grid_to_rows(head, grid, top);
    }
    check(row_count(head) == ((rows + kGridRows - 1) / kGridRows) * kGridRows ||
              row_count(head) == rows,
          "write-back grew the list wrongly");
}

}  // namespace

// The two files live only while one input runs (libFuzzer ends without
// running exit handlers, so nothing is left for later to clean up).
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    const std::string stem = std::string(base) + "/fuzz-readfmfile-" + std::to_string(::getpid());
    g_input = stem + "-input.lad";
    g_saved = stem + "-saved.lad";
    return 0;
}

namespace {
struct RemoveFiles {
    ~RemoveFiles() {
        ::unlink(g_input.c_str());
        ::unlink(g_saved.c_str());
    }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RemoveFiles remove_files;
    write_file(g_input, data, size);
    ReadError why = ReadError::no_memory;
    RowList list = read_program_file(g_input.c_str(), &why);
    const ReadError expected = expected_reason(size);
    check(why == expected, "the reason does not agree with the length");
    check(static_cast<bool>(list) == (expected == ReadError::none), "list given when refused");
    check(std::strlen(describe(why)) > 0, "no description");
    if (!list) return 0;

    const int rows = static_cast<int>(size / kRowRecordBytes);
    check(rows >= 1 && rows <= kMaxRows, "row count out of range");
    int k = 0;
    for (const Row* row = list.get(); row != nullptr; row = row->next, ++k) {
        check(k < rows, "more rows than records");
        check(row->row_number == k, "rows not numbered from 0");
        const std::uint8_t* record = data + static_cast<std::size_t>(k) * kRowRecordBytes;
        for (int x = 0; x < kGridColumns; ++x) {
            const std::uint8_t* in = record + x * kCellRecordBytes;
            const Cell& cell = row->cells[x];
            check(cell.id == static_cast<std::int16_t>(in[0] | (in[1] << 8)), "id not as stored");
            check_text(cell.name, sizeof cell.name, in + 2);
            check_text(cell.parameter, sizeof cell.parameter, in + 12);
            check_text(cell.spare_text, sizeof cell.spare_text, in + 22);
        }
    }
    check(k == rows, "fewer rows than records");

    // Saved unchanged, the file is the input with its meaningless bytes zeroed.
    check(save_program_file(list.get(), g_saved.c_str()) == 1, "save failed");
    check(read_file(g_saved) == canonical(data, size), "saved file differs from the input");

    exercise(list.get(), rows);
    return 0;
}
