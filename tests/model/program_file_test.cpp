// The program file: read-only reading, refused files, atomic saving.
#include <fcntl.h>
#include <grp.h>
#include <linux/fs.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "model/program.h"
#include "tests/support/program_builder.h"
#include "tests/support/temp_folder.h"

using namespace model;

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

namespace {

// Reads the whole file unformatted, so zero bytes and line ends arrive as they are. A file that
// cannot be opened gives an empty result, which the comparisons then report.
Bytes read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Truncates first, so a shorter image leaves no tail of an earlier one. The stream is closed on
// return, and the data can be read back at once.
void write_bytes(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A file of `size` zero bytes, sparse, so large ones cost nothing.
void make_sized(const fs::path& p, off_t size) {
    // ftruncate extends the empty file without writing data. The assertions return only from this
    // helper, which is why it must be void.
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

// One 42-byte cell record from raw field bytes (padded with zeros).
Bytes cell_record(int id, const std::string& name, const std::string& parameter,
                  const std::string& spare_text = "") {
    // Layout of a record: id in bytes 0 and 1, name from 2, parameter from 12, spare text from 22
    // to 41. Names and parameters have 10 bytes each, the spare text 20. Longer strings are cut to
    // the field, and a string that fills it leaves no terminator.
    Bytes r(42, 0);
    // Going through the unsigned type makes the shift well defined for negative ids: -2 becomes
    // 0xFFFE, stored as FE FF.
    const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(id));
    r[0] = u & 0xFF;
    r[1] = u >> 8;
    std::memcpy(&r[2], name.data(), std::min<std::size_t>(name.size(), 10));
    std::memcpy(&r[12], parameter.data(), std::min<std::size_t>(parameter.size(), 10));
    std::memcpy(&r[22], spare_text.data(), std::min<std::size_t>(spare_text.size(), 20));
    return r;
}

// The file image the writer must produce for a list: field by field.
Bytes image_of(const Row* head) {
    // Built from the list in memory without the code under test, so a mistake in the writer cannot
    // hide in the expected value.
    Bytes out;
    for (const Row* r = head; r; r = r->next)
        for (const Cell& c : r->cells) {
            // One less than each field's size: the last byte of a field is reserved for the
            // terminator, even where memory holds none.
            Bytes rec = cell_record(c.id, std::string(c.name, strnlen(c.name, 9)),
                                    std::string(c.parameter, strnlen(c.parameter, 9)),
                                    std::string(c.spare_text, strnlen(c.spare_text, 19)));
            out.insert(out.end(), rec.begin(), rec.end());
        }
    return out;
}

// Compares cell by cell, not by bytes of memory. Row numbers of b are checked against their
// position, since reading must number the rows from 0. Both lists need at least one row, as the
// last one is looked at.
void expect_same_lists(const Row* a, const Row* b) {
    auto ra = rows_of(a), rb = rows_of(b);
    // A failed count ends the helper before the loop could index past the shorter list.
    ASSERT_EQ(ra.size(), rb.size());
    for (std::size_t k = 0; k < ra.size(); ++k) {
        EXPECT_EQ(rb[k]->row_number, static_cast<int>(k));
        for (int x = 0; x < 10; ++x)
            EXPECT_TRUE(same_cell(ra[k]->cells[x], rb[k]->cells[x])) << k << "," << x;
    }
    EXPECT_EQ(rb.back()->next, nullptr);
}

// Runs `body` in a child process and gives its exit status (-1: killed).
int in_child(const std::function<int()>& body) {
    // Output still buffered would be copied into the child and could then be printed twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    // _exit skips the exit handlers and the parent's objects copied by the fork, so the child does
    // not remove the test's folder or carry on with the remaining tests.
    if (pid == 0) _exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status; -1 cannot be mistaken for one, since statuses
    // run from 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Drops to the unprivileged user "nobody" (in a child process only).
bool become_nobody() {
    // The order matters: the groups and the group id can be changed only while still root, so the
    // user id goes last. It cannot be undone in that process, hence the child.
    return ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
}

// Exit status of a child whose machine or user does not allow the set-up. It differs from the
// small numbers used for failed checks, so a test can skip and not fail.
constexpr int kSkip = 77;

}  // namespace

// Gives each test a folder of its own, with helpers to name files in it, to find left-overs and to
// make a file immutable. Tests that set the immutable flag must record the path in immutable_, or
// the folder cannot be cleared afterwards.
class ProgramFile : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::permissions(dir_, fs::perms(0755));  // "nobody" may look inside
    }
    // Before the folder goes: an immutable file could not be removed.
    void TearDown() override {
        for (const fs::path& p : immutable_) set_immutable(p, false);
    }
    fs::path at(const std::string& name) const { return dir_ / name; }

    // Names in the folder other than those given: left-over temporary files.
    std::vector<std::string> others(const fs::path& folder, std::vector<std::string> known) const {
        // An empty result means nothing beyond the known names is there. The walk does not
        // descend, so a test that uses a subfolder checks that one separately.
        std::vector<std::string> found;
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string n = e.path().filename().string();
            if (std::find(known.begin(), known.end(), n) == known.end()) found.push_back(n);
        }
        return found;
    }

    static bool set_immutable(const fs::path& p, bool on) {
        // Read-only, because an immutable file refuses to be opened for writing, and the flag must
        // be removable again. O_NONBLOCK keeps the open from waiting on a pipe.
        const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0) return false;
        int flags = 0;
        // The flags are read first, so that only the immutable bit changes and the others are
        // written back as they were.
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (ok) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        // False covers a failed open as well as a file system or a user that does not allow the
        // flag; callers then skip their test.
        return ok;
    }

    // Must stay declared before dir_, whose initialiser uses it; members are built in the order of
    // their declaration.
    test_support::TempFolder folder_;
    fs::path dir_ = folder_.path();
    // Filled only after the flag was really set; TearDown clears the flag on each path listed
    // here.
    std::vector<fs::path> immutable_;
};

// ---------------------------------------------------------------- layout

TEST_F(ProgramFile, NewProgramSavesAs4200ZeroBytes) {
    // A new program has ten rows of ten cells, and 100 records of 42 bytes make the 4200.
    RowList list = empty_program();
    ASSERT_EQ(save_program_file(list.get(), at("new.lad").c_str()), 1);
    const Bytes b = read_bytes(at("new.lad"));
    ASSERT_EQ(b.size(), 4200u);
    for (std::size_t cell = 0; cell < 100; ++cell) {
        const std::size_t o = cell * 42;
        EXPECT_EQ(b[o], 0);
        EXPECT_EQ(b[o + 1], 0);   // id 0
        EXPECT_EQ(b[o + 2], 0);   // name ""
        EXPECT_EQ(b[o + 12], 0);  // parameter ""
        EXPECT_EQ(b[o + 22], 0);  // spare_text ""
    }
    // Bytes after the terminators are written as zero: the whole file is.
    EXPECT_EQ(std::count(b.begin(), b.end(), 0), 4200);
}

TEST_F(ProgramFile, IdIsLittleEndianAtOffsetZeroOfItsRecord) {
    // A cell's place and id, with the two bytes expected in the file, low byte first.
    struct Case {
        int row, column, id;
        unsigned char lo, hi;
    };
    // Both ends of the 16-bit range and a negative id are among them: INT16_MIN is 0x8000 and
    // gives 00 80, -2 is 0xFFFE and gives FE FF.
    const Case cases[] = {{0, 0, 14, 0x0E, 0x00},        {2, 3, 26, 0x1A, 0x00},
                          {9, 9, 0x1234, 0x34, 0x12},    {5, 1, -2, 0xFE, 0xFF},
                          {7, 8, INT16_MIN, 0x00, 0x80}, {1, 2, INT16_MAX, 0xFF, 0x7F}};
    RowList list = empty_program();
    for (const Case& c : cases) {
        Row* r = list.get();
        // Safe up to row 9, since a new program has ten rows.
        for (int k = 0; k < c.row; ++k) r = r->next;
        r->cells[c.column].id = static_cast<std::int16_t>(c.id);
    }
    ASSERT_EQ(save_program_file(list.get(), at("ids.lad").c_str()), 1);
    const Bytes b = read_bytes(at("ids.lad"));
    ASSERT_EQ(b.size(), 4200u);
    for (const Case& c : cases) {
        // Rows follow each other every 420 bytes and cells every 42: row 2, column 3 starts at 840
        // + 126 = 966.
        const std::size_t o = c.row * 420 + c.column * 42;
        EXPECT_EQ(b[o], c.lo) << c.id;
        EXPECT_EQ(b[o + 1], c.hi) << c.id;
    }
}

TEST_F(ProgramFile, TextFieldsAtTheirOffsetsZeroPadded) {
    RowList list = empty_program();
    Cell& c = list->next->cells[5];  // row 1, column 5
    c.id = 9;
    std::strcpy(c.name, "ABCDEFGHI");
    std::strcpy(c.name, "Y017");  // leaves "FGHI" behind the terminator in memory
    std::strcpy(c.parameter, "K10");
    ASSERT_EQ(save_program_file(list.get(), at("text.lad").c_str()), 1);
    const Bytes b = read_bytes(at("text.lad"));
    // The expected record has zeros after "Y017", so the "FGHI" still in memory must not reach the
    // file.
    const Bytes expected = cell_record(9, "Y017", "K10");
    // Row 1, column 5 occupies bytes 630 up to 672.
    EXPECT_EQ(Bytes(b.begin() + 420 + 5 * 42, b.begin() + 420 + 6 * 42), expected);
    // The rest of the file must be untouched by that one cell: all other records stay zero.
    EXPECT_EQ(b, image_of(list.get()));
}

TEST_F(ProgramFile, AFieldWithoutTerminatorInMemoryIsWrittenCut) {
    RowList list = empty_program();
    Cell& c = list->cells[0];
    // Fills each array to its last byte, so that a writer looking for a terminator would run on
    // into the next field.
    std::memset(c.name, 'A', sizeof c.name);
    std::memset(c.parameter, 'B', sizeof c.parameter);
    std::memset(c.spare_text, 'C', sizeof c.spare_text);
    ASSERT_EQ(save_program_file(list.get(), at("cut.lad").c_str()), 1);
    const Bytes b = read_bytes(at("cut.lad"));
    // Ten bytes in memory come out as nine letters and a zero, and the twenty of the spare text as
    // nineteen and a zero.
    EXPECT_EQ(Bytes(b.begin(), b.begin() + 42),
              cell_record(0, std::string(9, 'A'), std::string(9, 'B'), std::string(19, 'C')));
}

// ---------------------------------------------------------------- round trips

TEST_F(ProgramFile, TwentyThreeRowsGrownByWriteBackRoundTrip) {
    RowList list = empty_program();
    // Two different patterns, so that rows written to the wrong place would show.
    Grid g;
    fill_pattern(g, 1);
    grid_to_rows(list.get(), g, 0);
    fill_pattern(g, 2);
    // The grid covers ten rows; put at row 13 it ends at row 22, so the list must also gain rows
    // 10 to 12, which neither pattern fills.
    grid_to_rows(list.get(), g, 13);  // the list grows to 23 rows
    ASSERT_EQ(row_count(list.get()), 23);
    ASSERT_EQ(save_program_file(list.get(), at("23.lad").c_str()), 1);
    EXPECT_EQ(fs::file_size(at("23.lad")), 23u * 420);
    // Starts with an error on purpose: only a reader that reports success explicitly turns it into
    // none.
    ReadError why = ReadError::no_memory;
    RowList back = read_program_file(at("23.lad").c_str(), &why);
    ASSERT_TRUE(back);
    EXPECT_EQ(why, ReadError::none);
    expect_same_lists(list.get(), back.get());
    // Saved again, the file is the same byte for byte.
    ASSERT_EQ(save_program_file(back.get(), at("23b.lad").c_str()), 1);
    EXPECT_EQ(read_bytes(at("23.lad")), read_bytes(at("23b.lad")));
}

TEST_F(ProgramFile, EveryIdAndFullTextsRoundTrip) {
    // 40 rows give 400 cells, enough for a different id in each.
    RowList list = make_list(40);
    int id = INT16_MIN;
    for (Row* r = list.get(); r; r = r->next)
        for (Cell& c : r->cells) {
            c.id = static_cast<std::int16_t>(id);
            id = id == INT16_MIN ? -1 : id + 1;  // -32768, -1, 0, 1, ... 398
            // Nine characters here and nineteen in the spare text are the longest that fit with
            // their terminator, so nothing may be lost on the way.
            std::strcpy(c.name, "123456789");
            std::strcpy(c.spare_text, "nineteen-characters");
        }
    ASSERT_EQ(save_program_file(list.get(), at("ids.lad").c_str()), 1);
    RowList back = read_program_file(at("ids.lad").c_str());
    ASSERT_TRUE(back);
    expect_same_lists(list.get(), back.get());
}

TEST_F(ProgramFile, FullListOf32768RowsRoundTrips) {
    // The largest list that can be saved: 32768 rows of 420 bytes are the 13762560 expected below.
    RowList list = make_list(kMaxRows);
    ASSERT_EQ(save_program_file(list.get(), at("big.lad").c_str()), 1);
    EXPECT_EQ(fs::file_size(at("big.lad")), 13762560u);
    RowList back = read_program_file(at("big.lad").c_str());
    ASSERT_TRUE(back);
    expect_same_lists(list.get(), back.get());
}

TEST_F(ProgramFile, AListLongerThan32768RowsIsNotSaved) {
    // A full list is the starting point, so that one more row is exactly the first length past the
    // limit.
    RowList list = make_list(kMaxRows);
    Row* last = list.get();
    while (last->next) last = last->next;
    last->next = new Row{};  // built by hand: no operation makes this
    // A valid one-row file with recognisable bytes, to show that the refused save did not touch
    // it.
    write_bytes(at("old.lad"), Bytes(420, 7));
    EXPECT_EQ(save_program_file(list.get(), at("old.lad").c_str()), 0);
    EXPECT_EQ(read_bytes(at("old.lad")), Bytes(420, 7));
    // The refusal must not leave a temporary file either.
    EXPECT_TRUE(others(dir_, {"old.lad"}).empty());
}

// ---------------------------------------------------------------- reading

TEST_F(ProgramFile, ReadsRecordsFieldByField) {
    Bytes file;
    // 20 records are two full rows. Cell 3 gets id 14, so that ids are seen to come from the file
    // and not from the position.
    for (int k = 0; k < 20; ++k) {
        Bytes rec = cell_record(k == 3 ? 14 : k, "X" + std::to_string(k), "K" + std::to_string(k));
        file.insert(file.end(), rec.begin(), rec.end());
    }
    write_bytes(at("two.lad"), file);
    RowList list = read_program_file(at("two.lad").c_str());
    ASSERT_TRUE(list);
    auto rows = rows_of(list.get());
    ASSERT_EQ(rows.size(), 2u);
    // The file holds no row numbers; the reader assigns them by position.
    EXPECT_EQ(rows[0]->row_number, 0);
    EXPECT_EQ(rows[1]->row_number, 1);
    EXPECT_EQ(rows[0]->cells[3].id, 14);
    // Record 17 is row 1, cell 7, since each row takes ten records.
    EXPECT_STREQ(rows[1]->cells[7].name, "X17");
    EXPECT_STREQ(rows[1]->cells[7].parameter, "K17");
    EXPECT_STREQ(rows[1]->cells[7].spare_text, "");
    EXPECT_EQ(rows[1]->next, nullptr);
}

TEST_F(ProgramFile, FieldsWithoutNulAreCutAtTheirLastByte) {
    // Strings of 10, 10 and 20 characters fill their fields completely and leave no room for a
    // terminator.
    Bytes file = cell_record(1, "ABCDEFGHIJ", "abcdefghij", "0123456789abcdefghij");
    // A field whose string ends early keeps only the string.
    Bytes second = cell_record(2, std::string("X1\0garbage", 10), std::string("\0zzzzzzzzz", 10),
                               std::string("m\0mmmmmmmmmmmmmmmmmm", 20));
    // The second record is built with explicit lengths, because its strings carry data behind a
    // zero byte, where a plain literal would end.
    file.insert(file.end(), second.begin(), second.end());
    // Two records use 84 bytes; the other 336 are eight cells of 0xFF, which read as id -1 and as
    // texts without an end.
    file.resize(420, 0xFF);  // the remaining cells: every byte 0xFF, no NUL anywhere
    write_bytes(at("nonul.lad"), file);
    RowList list = read_program_file(at("nonul.lad").c_str());
    ASSERT_TRUE(list);
    const Cell* e = list->cells;
    // The tenth character gives way to the terminator, so the text in memory is always a proper
    // string.
    EXPECT_STREQ(e[0].name, "ABCDEFGHI");
    EXPECT_STREQ(e[0].parameter, "abcdefghi");
    EXPECT_STREQ(e[0].spare_text, "0123456789abcdefghi");
    EXPECT_STREQ(e[1].name, "X1");
    EXPECT_STREQ(e[1].parameter, "");
    EXPECT_STREQ(e[1].spare_text, "m");
    // What follows a terminator is never stored: saved again, those bytes are 0.
    ASSERT_EQ(save_program_file(list.get(), at("again.lad").c_str()), 1);
    const Bytes again = read_bytes(at("again.lad"));
    // The second record comes back clean: "garbage" and the z and m bytes behind the terminators
    // are gone.
    EXPECT_EQ(Bytes(again.begin() + 42, again.begin() + 84), cell_record(2, "X1", "", "m"));
    EXPECT_EQ(
        Bytes(again.begin() + 84, again.begin() + 126),
        cell_record(-1, std::string(9, '\xFF'), std::string(9, '\xFF'), std::string(19, '\xFF')));
    // The whole row is checked, so a text running over into the next field would show as a wrong
    // length.
    for (int x = 2; x < 10; ++x) {
        EXPECT_EQ(e[x].id, -1);
        EXPECT_EQ(std::strlen(e[x].name), 9u);
        EXPECT_EQ(std::strlen(e[x].parameter), 9u);
        EXPECT_EQ(std::strlen(e[x].spare_text), 19u);
    }
}

// Ids no element has are kept as read, read as empty cells, and written
// back exactly as read through the grid and the list.
TEST_F(ProgramFile, OddIdsAreKeptAndWrittenBackAsRead) {
    // Negative ids, both ends of the range and positive numbers that belong to no element; ten of
    // them fill exactly one row.
    const int odd[] = {-1, INT16_MIN, 27, 100, INT16_MAX, 0x7F00, -13, 39, 40, -26};
    Bytes file;
    for (int id : odd) {
        Bytes rec = cell_record(id, "M1", "K1");
        file.insert(file.end(), rec.begin(), rec.end());
    }
    write_bytes(at("odd.lad"), file);
    RowList list = read_program_file(at("odd.lad").c_str());
    ASSERT_TRUE(list);
    Grid g;
    // The file's single row gives a result of 1, though the grid has room for more.
    EXPECT_EQ(rows_to_grid(list.get(), g, 0), 1);
    for (int x = 0; x < 10; ++x) {
        // The stored number stays in the grid as it was read; only the functions that interpret it
        // answer as for an empty cell. The grid is indexed by column first, then by row.
        EXPECT_EQ(g[x][0].id, odd[x]);
        EXPECT_EQ(element_id(g[x][0].id), kEmptyCell);
        EXPECT_EQ(base_kind(g[x][0].id), kEmptyCell);
        EXPECT_FALSE(has_link(g[x][0].id));
    }
    grid_to_rows(list.get(), g, 0);  // the one-row list grows to ten rows
    ASSERT_EQ(save_program_file(list.get(), at("odd2.lad").c_str()), 1);
    Bytes expected = read_bytes(at("odd.lad"));
    // The 420 original bytes come first, followed by nine new rows of zeros.
    expected.resize(4200, 0);
    EXPECT_EQ(read_bytes(at("odd2.lad")), expected);
}

TEST_F(ProgramFile, AReadOnlyFileOpens) {
    RowList list = make_list(12);
    ASSERT_EQ(save_program_file(list.get(), at("ro.lad").c_str()), 1);
    fs::permissions(at("ro.lad"), fs::perms(0444));
    RowList back = read_program_file(at("ro.lad").c_str());
    ASSERT_TRUE(back);
    expect_same_lists(list.get(), back.get());
    // Root may write a 0444 file anyway, so the same is checked as an
    // ordinary user, for whom opening it for update would be refused.
    const std::string path = at("ro.lad").string();
    // Each check has its own exit status: 2 means that this user could write the file after all,
    // so the case would prove nothing, and 1 means that reading failed.
    EXPECT_EQ(in_child([&] {
                  if (!become_nobody()) return kSkip;
                  if (::open(path.c_str(), O_RDWR) >= 0) return 2;  // not read-only after all
                  ReadError why{};
                  RowList r = read_program_file(path.c_str(), &why);
                  return r && row_count(r.get()) == 12 && why == ReadError::none ? 0 : 1;
              }),
              0);
}

TEST_F(ProgramFile, AnImmutableFileOpensForRootToo) {
    RowList list = make_list(3);
    ASSERT_EQ(save_program_file(list.get(), at("imm.lad").c_str()), 1);
    // The flag needs a file system and a user that allow it; without them there is nothing to
    // test.
    if (!set_immutable(at("imm.lad"), true)) GTEST_SKIP() << "no immutable files here";
    // Recorded before the first assertion, so that TearDown clears the flag even when the test
    // ends early.
    immutable_.push_back(at("imm.lad"));
    EXPECT_LT(::open(at("imm.lad").c_str(), O_RDWR), 0);  // update is refused, even to root
    RowList back = read_program_file(at("imm.lad").c_str());
    ASSERT_TRUE(back);
    EXPECT_EQ(row_count(back.get()), 3);
}

TEST_F(ProgramFile, AMissingFileCannotBeOpened) {
    ::testing::internal::CaptureStderr();
    // Initialised with the zero value; the check below shows that the reader set the reason.
    ReadError why{};
    RowList list = read_program_file(at("nothere.lad").c_str(), &why);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(list);
    EXPECT_EQ(why, ReadError::cannot_open);
    // The text on standard error is fixed and compared whole, with its line end; the actual reason
    // reaches the caller through why.
    EXPECT_EQ(err, "write to file error!!!\n");
}

TEST_F(ProgramFile, OtherNamesThatCannotBeOpened) {
    fs::create_directory(at("folder"));
    // A folder, an empty name, a path through a missing folder and a path that uses a device as a
    // folder: all of them count as cannot_open.
    for (const std::string& name : {at("folder").string(), std::string(""),
                                    at("nothere/x.lad").string(), std::string("/dev/null/x")}) {
        ::testing::internal::CaptureStderr();
        ReadError why{};
        EXPECT_FALSE(read_program_file(name.c_str(), &why)) << name;
        EXPECT_EQ(why, ReadError::cannot_open) << name;
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "write to file error!!!\n") << name;
    }
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(read_program_file(nullptr));  // no reason wanted: fine too
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "write to file error!!!\n");
}

// A length and the reason expected for it. The length is a long long because some cases go beyond
// what an int holds. The stream cases also use it with ReadError::none, for lengths that must be
// read.
struct Refused {
    long long bytes;
    ReadError reason;
};

// Found by GoogleTest through the type of its argument; without it a failed case would be shown as
// raw bytes.
void PrintTo(const Refused& c, std::ostream* os) {
    *os << c.bytes << " bytes: " << describe(c.reason);
}

// Joins the fixture's folder and helpers with a length as the parameter, so each length runs as a
// test of its own.
class RefusedFile : public ProgramFile, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedFile, GivesNoListAndTheReason) {
    const Refused c = GetParam();
    make_sized(at("f.lad"), c.bytes);
    ::testing::internal::CaptureStderr();
    // Starts at none, so a reader that returns no list but forgets the reason fails.
    ReadError why = ReadError::none;
    RowList list = read_program_file(at("f.lad").c_str(), &why);
    // Unlike a file that cannot be opened, a file with a bad length prints nothing.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // the caller reports
    EXPECT_FALSE(list);
    EXPECT_EQ(why, c.reason);
}

// The longest valid file in bytes, 13762560.
constexpr long long kFull = 32768LL * 420;

// The neighbours of each edge. Up to 419 bytes past the limit no further row is complete, so the
// reason is partial_record; from 420 on it is too_many_rows, which also wins at 421, where both
// would apply. The sparse files let even 2 to the power of 40 bytes be tried.
INSTANTIATE_TEST_SUITE_P(Lengths, RefusedFile,
                         ::testing::Values(Refused{0, ReadError::empty},
                                           Refused{1, ReadError::partial_record},
                                           Refused{41, ReadError::partial_record},
                                           Refused{419, ReadError::partial_record},
                                           Refused{421, ReadError::partial_record},
                                           Refused{4199, ReadError::partial_record},
                                           Refused{4201, ReadError::partial_record},
                                           Refused{kFull - 1, ReadError::partial_record},
                                           Refused{kFull + 1, ReadError::partial_record},
                                           Refused{kFull + 419, ReadError::partial_record},
                                           Refused{kFull + 420, ReadError::too_many_rows},
                                           Refused{kFull + 421, ReadError::too_many_rows},
                                           Refused{kFull * 3, ReadError::too_many_rows},
                                           Refused{1LL << 40, ReadError::too_many_rows}));

TEST_F(ProgramFile, ExactlyThe32768RowLimitIsRead) {
    make_sized(at("max.lad"), kFull);
    // Starts with an error, so that a successful read must be seen to reset it.
    ReadError why = ReadError::empty;
    RowList list = read_program_file(at("max.lad").c_str(), &why);
    ASSERT_TRUE(list);
    EXPECT_EQ(why, ReadError::none);
    auto rows = rows_of(list.get());
    ASSERT_EQ(rows.size(), 32768u);
    // Rows count from 0, so the last of 32768 is number 32767.
    EXPECT_EQ(rows.back()->row_number, 32767);
    for (const Cell& c : rows.back()->cells) EXPECT_TRUE(is_empty_cell(c));
}

// A pipe (standard input) has no length to look at: the reasons come from
// what is read.
class RefusedStream : public ProgramFile, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedStream, GivesTheSameReasonsAsAFile) {
    const Refused c = GetParam();
    ::signal(SIGPIPE, SIG_IGN);  // the reader may stop before the writer
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    // A pipe holds far less than the larger cases, so writing everything before reading would
    // block for ever; the two sides must run at the same time.
    std::thread writer([&] {
        const int fd = ends[1];
        // 28685 bytes is one short of 683 records, so the writes end inside a record and the
        // reader has to join the pieces.
        std::vector<char> chunk(4096 * 7 + 13, 0);  // odd sizes, cutting records
        long long left = c.bytes;
        while (left > 0) {
            const auto n = ::write(fd, chunk.data(), std::min<long long>(left, chunk.size()));
            // Once the reader has stopped and closed its end, write fails here, because SIGPIPE is
            // ignored, and the thread can finish.
            if (n <= 0) break;
            left -= n;
        }
        ::close(fd);
    });
    ReadFailure why;
    RowList list = read_program(ends[0], &why);
    ::close(ends[0]);
    // Joined only after the read end is closed: a writer blocked on a full pipe is released by
    // that, while joining first could wait for ever.
    writer.join();
    EXPECT_EQ(why.error, c.reason);
    if (c.reason == ReadError::none) {
        ASSERT_TRUE(list);
        // 4200 bytes give 10 rows and the full length gives 32768.
        EXPECT_EQ(row_count(list.get()), static_cast<int>(c.bytes / 420));
    } else {
        EXPECT_FALSE(list);
    }
}

// Two lengths that must be read stand among the refused ones, the larger at the very limit. One
// byte more is a partial record, a whole row more is too many rows, just as for a file.
INSTANTIATE_TEST_SUITE_P(Lengths, RefusedStream,
                         ::testing::Values(Refused{0, ReadError::empty},
                                           Refused{419, ReadError::partial_record},
                                           Refused{4201, ReadError::partial_record},
                                           Refused{4200, ReadError::none},
                                           Refused{kFull, ReadError::none},
                                           Refused{kFull + 1, ReadError::partial_record},
                                           Refused{kFull + 420, ReadError::too_many_rows},
                                           Refused{kFull * 2, ReadError::too_many_rows}));

TEST(Describe, ShortEnglishReasons) {
    EXPECT_STREQ(describe(ReadError::cannot_open), "cannot be opened");
    EXPECT_STREQ(describe(ReadError::not_regular_file), "not a regular file");
    EXPECT_STREQ(describe(ReadError::empty), "empty file");
    EXPECT_STREQ(describe(ReadError::partial_record), "length is not a multiple of 420 bytes");
    EXPECT_STREQ(describe(ReadError::too_many_rows), "more than 32768 rows");
    EXPECT_STREQ(describe(ReadError::read_failed), "cannot be read (input/output error)");
    EXPECT_STREQ(describe(ReadError::no_memory), "does not fit in memory");
    EXPECT_STREQ(describe(ReadError::none), "no error");
    // A value outside the enumeration must still give a text, not a null pointer.
    EXPECT_STREQ(describe(static_cast<ReadError>(99)), "cannot be read");
}

// ---------------------------------------------------------------- saving

TEST_F(ProgramFile, SavingReplacesTheFileAndKeepsItsMode) {
    write_bytes(at("p.lad"), Bytes(840, 9));
    fs::permissions(at("p.lad"), fs::perms(0640));
    // A second name for the old data. It goes on showing that data after the save only if the save
    // puts a new file in place and does not write into the old one.
    ASSERT_EQ(::link(at("p.lad").c_str(), at("keep").c_str()), 0);
    RowList list = make_list(23);
    ASSERT_EQ(save_program_file(list.get(), at("p.lad").c_str()), 1);
    EXPECT_EQ(read_bytes(at("p.lad")), image_of(list.get()));
    // The new file would not get 0640 by itself under a usual mask, so the mode must have been
    // carried over.
    EXPECT_EQ(fs::status(at("p.lad")).permissions(), fs::perms(0640));
    // Written beside, then renamed: the old file's data was never touched.
    EXPECT_EQ(read_bytes(at("keep")), Bytes(840, 9));
    // Only the two known names may remain; the temporary file has become p.lad by the rename.
    EXPECT_TRUE(others(dir_, {"p.lad", "keep"}).empty());
}

TEST_F(ProgramFile, ANewFileGetsTheModeOfAnyNewFile) {
    RowList list = empty_program();
    // The modes expected are 0644, 0600 and 0664: what a plain creation with 0666 gives under each
    // mask.
    for (mode_t mask : {022, 077, 002}) {
        const mode_t old = ::umask(mask);
        const fs::path p = at("m" + std::to_string(mask));
        // The result is kept and checked only after the old mask is back, so that a failure cannot
        // leave the process with a changed mask.
        const int r = save_program_file(list.get(), p.c_str());
        ::umask(old);
        ASSERT_EQ(r, 1);
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask) << mask;
    }
}

TEST_F(ProgramFile, ReplacingAReadOnlyFileAsRootKeepsItReadOnly) {
    write_bytes(at("ro.lad"), Bytes(420, 1));
    fs::permissions(at("ro.lad"), fs::perms(0444));
    RowList list = empty_program();
    // An ordinary user is refused here; that side is covered by the test on permissions.
    if (::geteuid() != 0) GTEST_SKIP() << "only root may write a 0444 file";
    ASSERT_EQ(save_program_file(list.get(), at("ro.lad").c_str()), 1);
    // The size shows that the 420-byte file was really replaced, so the mode below is that of the
    // new file.
    EXPECT_EQ(fs::file_size(at("ro.lad")), 4200u);
    EXPECT_EQ(fs::status(at("ro.lad")).permissions(), fs::perms(0444));
}

TEST_F(ProgramFile, ASymbolicLinkIsFollowed) {
    fs::create_directory(at("real"));
    write_bytes(at("real/p.lad"), Bytes(420, 3));
    // The target is relative and so counts from the link's own folder, not from the current one.
    fs::create_symlink("real/p.lad", at("link.lad"));
    RowList list = empty_program();
    ASSERT_EQ(save_program_file(list.get(), at("link.lad").c_str()), 1);
    // Renaming onto the name as given would have turned the link into a file and left the real one
    // old.
    EXPECT_TRUE(fs::is_symlink(at("link.lad")));
    EXPECT_EQ(fs::file_size(at("real/p.lad")), 4200u);
    // The temporary file could be made beside the target or beside the link, so both folders are
    // looked at.
    EXPECT_TRUE(others(at("real"), {"p.lad"}).empty());
    EXPECT_TRUE(others(dir_, {"real", "link.lad"}).empty());
}

TEST_F(ProgramFile, ABareNameSavesIntoTheCurrentFolder) {
    const fs::path before = fs::current_path();
    // A name without a slash has no folder part, so the temporary file must go to the current
    // folder. That folder is changed for the whole process and put back before the checks.
    fs::current_path(dir_);
    RowList list = empty_program();
    const int r = save_program_file(list.get(), "bare.lad");
    fs::current_path(before);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(fs::file_size(at("bare.lad")), 4200u);
}

TEST_F(ProgramFile, NamesThatCannotBeSavedTo) {
    fs::create_directory(at("folder"));
    write_bytes(at("folder/inside"), Bytes(5, 5));
    RowList list = empty_program();
    EXPECT_EQ(save_program_file(list.get(), ""), 0);
    EXPECT_EQ(save_program_file(list.get(), nullptr), 0);
    EXPECT_EQ(save_program_file(nullptr, at("none.lad").c_str()), 0);  // no list, nothing to save
    EXPECT_EQ(save_program_file(list.get(), at("folder").c_str()), 0);
    // With a slash at the end the last part of the name is empty; it must still be refused as a
    // folder.
    EXPECT_EQ(save_program_file(list.get(), (at("folder").string() + "/").c_str()), 0);
    EXPECT_EQ(save_program_file(list.get(), at("missing/x.lad").c_str()), 0);
    EXPECT_EQ(save_program_file(list.get(), at("folder/inside/x.lad").c_str()),
              0);  // a file as folder
    // The link points into a folder that does not exist, so there is no place to create the
    // target.
    fs::create_symlink("nowhere/p.lad", at("dangling.lad"));
    EXPECT_EQ(save_program_file(list.get(), at("dangling.lad").c_str()), 0);
    // After all the refusals the folder, the file in it and the list of names must be as they
    // were.
    EXPECT_TRUE(fs::is_directory(at("folder")));
    EXPECT_EQ(read_bytes(at("folder/inside")), Bytes(5, 5));
    EXPECT_TRUE(others(dir_, {"folder", "dangling.lad"}).empty());
    EXPECT_TRUE(others(at("folder"), {"inside"}).empty());
}

TEST_F(ProgramFile, TheFullDeviceItselfIsNotReplaced) {
    // Kept for comparison: a save that renamed a file over the device would change its type and
    // its device number.
    struct stat before {};
    // Anything else under that name is no machine's to try.
    if (::stat("/dev/full", &before) != 0 || !S_ISCHR(before.st_mode))
        GTEST_SKIP() << "/dev/full is not a character device here";
    RowList list = empty_program();
    EXPECT_EQ(save_program_file(list.get(), "/dev/full"), 0);
    struct stat after {};
    ASSERT_EQ(::stat("/dev/full", &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    // The folder of the device must hold no temporary file; those are recognised by the start of
    // their name.
    for (const auto& e : fs::directory_iterator("/dev"))
        EXPECT_EQ(e.path().filename().string().rfind(".ladder-save-", 0), std::string::npos);
}

// A write that fails half way (here: past the file size limit, which holds
// for root too) leaves the old file as it was and no temporary file behind.
TEST_F(ProgramFile, AWriteFailingHalfWayChangesNothing) {
    write_bytes(at("p.lad"), Bytes(4200, 6));
    fs::permissions(at("p.lad"), fs::perms(0600));
    RowList list = make_list(1000);  // 420,000 bytes
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process; when it is ignored, the write beyond the limit fails
    // with an error the save can handle.
    auto previous = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, so that it can be raised again without privileges. At 150000
    // bytes the save of 420000 starts but cannot finish.
    small.rlim_cur = 150000;  // the second block of the save is refused
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit and the signal are put back before any check, so that the test's own output is not
    // subject to them.
    const int r = save_program_file(list.get(), at("p.lad").c_str());
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, previous);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(read_bytes(at("p.lad")), Bytes(4200, 6));
    // The mode is part of the old state as well: a failed save must not have loosened 0600.
    EXPECT_EQ(fs::status(at("p.lad")).permissions(), fs::perms(0600));
    EXPECT_TRUE(others(dir_, {"p.lad"}).empty());
    // Without the limit the same save succeeds.
    EXPECT_EQ(save_program_file(list.get(), at("p.lad").c_str()), 1);
    // Shows that the limit alone was the cause of the failure, not the list or the place.
    EXPECT_EQ(fs::file_size(at("p.lad")), 420000u);
}

// A really full device: a 64 KiB tmpfs in a private mount namespace.
TEST_F(ProgramFile, AFullDeviceChangesNothing) {
    const fs::path small = at("small");
    fs::create_directory(small);
    // The mount lives in the child's own namespace and disappears with it, so the parent has
    // nothing to unmount.
    const int status = in_child([&]() -> int {
        if (::unshare(CLONE_NEWNS) != 0) return kSkip;
        // Mounts may be shared between namespaces; marking the whole tree private keeps the new
        // one from appearing outside the child.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return kSkip;
        if (::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0) return kSkip;
        const fs::path p = small / "p.lad";
        write_bytes(p, Bytes(8400, 4));
        // Makes sure that the old file really fitted, or the comparisons after the failed save
        // would mean nothing.
        if (read_bytes(p) != Bytes(8400, 4)) return 10;
        RowList list = make_list(1000);  // 420,000 bytes: does not fit
        if (save_program_file(list.get(), p.c_str()) != 0) return 11;
        if (read_bytes(p) != Bytes(8400, 4)) return 12;
        int entries = 0;
        // Counts the entries: just p.lad may be left, so a second one is a forgotten temporary
        // file.
        for (const auto& e : fs::directory_iterator(small)) entries += e.exists();
        if (entries != 1) return 13;
        // The old and the new file exist together during a save, and 16800 bytes fit easily into
        // the 64 KiB. It also shows that the failed save gave its space back.
        RowList fits = make_list(20);  // 8,400 bytes fit beside the old file
        if (save_program_file(fits.get(), p.c_str()) != 1) return 14;
        if (read_bytes(p) != image_of(fits.get())) return 15;
        return 0;
    });
    if (status == kSkip) GTEST_SKIP() << "cannot mount a tmpfs here";
    // A status from 10 to 15 tells which step in the child failed.
    EXPECT_EQ(status, 0);
}

// No permission, as an ordinary user (root is never refused by permissions).
TEST_F(ProgramFile, NoPermissionChangesNothing) {
    fs::create_directory(at("locked"));
    write_bytes(at("locked/p.lad"), Bytes(420, 2));
    fs::permissions(at("locked/p.lad"), fs::perms(0666));
    // The file itself is writable for everybody, so only the folder can refuse here: no new name
    // may be created in it.
    fs::permissions(at("locked"), fs::perms(0555));
    fs::create_directory(at("open"));
    fs::permissions(at("open"), fs::perms(0777));
    write_bytes(at("open/ro.lad"), Bytes(420, 8));
    // The opposite case: the folder would allow a rename over this file, since that needs no right
    // to the file itself. The save must therefore respect the file's own mode.
    fs::permissions(at("open/ro.lad"), fs::perms(0444));
    // The names are made before the fork, ready for the child to use.
    const std::string locked = at("locked/p.lad").string(), ro = at("open/ro.lad").string();
    const int status = in_child([&] {
        if (!become_nobody()) return kSkip;
        RowList list = empty_program();
        if (save_program_file(list.get(), locked.c_str()) != 0) return 1;  // folder not writable
        if (save_program_file(list.get(), ro.c_str()) != 0) return 2;      // file not writable
        return 0;
    });
    if (status == kSkip) GTEST_SKIP() << "cannot become an ordinary user";
    EXPECT_EQ(status, 0);
    // The files are compared in the parent, which has kept its rights.
    EXPECT_EQ(read_bytes(at("locked/p.lad")), Bytes(420, 2));
    EXPECT_EQ(read_bytes(at("open/ro.lad")), Bytes(420, 8));
    EXPECT_TRUE(others(at("locked"), {"p.lad"}).empty());
    EXPECT_TRUE(others(at("open"), {"ro.lad"}).empty());
}

// An immutable folder refuses new names even to root.
TEST_F(ProgramFile, AnImmutableFolderChangesNothing) {
    fs::create_directory(at("frozen"));
    write_bytes(at("frozen/p.lad"), Bytes(420, 5));
    // On a folder the flag forbids adding, removing and renaming entries, so neither a temporary
    // file nor the rename is possible.
    if (!set_immutable(at("frozen"), true)) GTEST_SKIP() << "no immutable folders here";
    // From here on TearDown must clear the flag, or the folder could not be emptied.
    immutable_.push_back(at("frozen"));
    RowList list = empty_program();
    EXPECT_EQ(save_program_file(list.get(), at("frozen/p.lad").c_str()), 0);
    EXPECT_EQ(read_bytes(at("frozen/p.lad")), Bytes(420, 5));
    EXPECT_TRUE(others(at("frozen"), {"p.lad"}).empty());
}

// ---------------------------------------------------------------- hostile files

// Reading a pipe without a writer, a socket or a terminal would wait for
// ever: each is refused at once, unopened, with its own reason. A reader
// that waits is ended by the alarm and fails the case.
TEST_F(ProgramFile, PipesSocketsAndTerminalsAreRefusedAtOnce) {
    ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure was zeroed, and copying one byte less than its size keeps the terminator in
    // place.
    std::strncpy(address.sun_path, at("sock").c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test process.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    // Copied at once, because ptsname may return a buffer that the next call overwrites. The
    // descriptor stays open during the loop, so the name stays valid.
    const std::string pty = ::ptsname(terminal);  // nobody types into it
    for (const std::string& name : {at("pipe").string(), at("sock").string(), pty}) {
        // A child for each name, so that a reader that waits is ended by the signal of the alarm
        // and not the whole test program. in_child then returns -1.
        const int status = in_child([&] {
            ::alarm(10);
            ::testing::internal::CaptureStderr();
            ReadFailure why;
            const bool read = static_cast<bool>(read_program_file(name.c_str(), &why));
            const std::string err = ::testing::internal::GetCapturedStderr();
            // Exit status 1 means a wrong result or error kind, 2 a wrong description and 3 a
            // wrong text on standard error.
            if (read || why.error != ReadError::not_regular_file) return 1;
            if (describe(why) != "not a regular file") return 2;
            return err == "write to file error!!!\n" ? 0 : 3;
        });
        EXPECT_EQ(status, 0) << name << (status == -1 ? ": the reader waited" : "");
    }
    ::close(sock);
    ::close(terminal);
}

// Each file that cannot be read says why in the system's words.
TEST_F(ProgramFile, AFileThatCannotBeOpenedGivesTheSystemsReason) {
    fs::create_directory(at("folder"));
    // A link to itself: following it never arrives, and the system gives up with its own error.
    fs::create_symlink("loop", at("loop"));
    write_bytes(at("private.lad"), Bytes(420, 0));
    fs::permissions(at("private.lad"), fs::perms(0600));
    // The error kind is cannot_open for all of these; only the description tells them apart.
    const struct {
        fs::path name;
        std::string reason;
    } cases[] = {
        {at("nothere.lad"), "No such file or directory"},
        {at("folder"), "Is a directory"},
        {at("loop"), "Too many levels of symbolic links"},
        {at("private.lad/x"), "Not a directory"},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        ReadFailure why;
        EXPECT_FALSE(read_program_file(c.name.c_str(), &why));
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(why.error, ReadError::cannot_open) << c.name;
        EXPECT_EQ(describe(why), c.reason) << c.name;
    }
    const std::string name = at("private.lad");
    // The file is 0600 and belongs to the user running the test, so its refusal can be seen only
    // after changing to another user.
    const int status = in_child([&] {
        if (!become_nobody()) return kSkip;
        ::testing::internal::CaptureStderr();
        ReadFailure why;
        const bool read = static_cast<bool>(read_program_file(name.c_str(), &why));
        ::testing::internal::GetCapturedStderr();
        return !read && describe(why) == "Permission denied" ? 0 : 1;
    });
    if (status == kSkip) GTEST_SKIP() << "cannot become an ordinary user";
    EXPECT_EQ(status, 0);
}

TEST_F(ProgramFile, AFailedSaveSaysWhy) {
    fs::create_directory(at("folder"));
    RowList list = empty_program();
    // FOLDER and MISSING are placeholders, because the test's folder is not known when the table
    // is written.
    const struct {
        const char* name;
        std::string reason;
    } cases[] = {
        {"", "no file name"},
        {"/dev/null", "not a regular file"},
        {"FOLDER", "Is a directory"},
        {"FOLDER/", "Is a directory"},
        {"MISSING/x.lad", "No such file or directory"},
    };
    for (const auto& c : cases) {
        std::string name = c.name;
        // Only the word is replaced and what follows is kept: "FOLDER/" becomes the folder's path
        // with its slash at the end.
        if (name.starts_with("FOLDER")) name = at("folder").string() + name.substr(6);
        if (name.starts_with("MISSING")) name = at("missing").string() + name.substr(7);
        SaveFailure why;
        EXPECT_EQ(save_program_file(list.get(), name.c_str(), &why), 0) << name;
        EXPECT_EQ(describe(why), c.reason) << name;
    }
    SaveFailure why;
    EXPECT_EQ(save_program_file(nullptr, at("p.lad").c_str(), &why), 0);
    // A missing list is a reason of its own, told apart from any trouble with the file name.
    EXPECT_EQ(why.error, SaveError::no_program);
}

// Another process watching the folder during saves of a large program sees
// the temporary file only as 0600 while its data is being written, even
// though the file it replaces, and so the final file, is 0644.
TEST_F(ProgramFile, TheTemporaryFileStaysPrivateUntilItsDataIsWritten) {
    write_bytes(at("p.lad"), Bytes(420, 0));
    fs::permissions(at("p.lad"), fs::perms(0644));
    RowList list = make_list(kMaxRows);
    // 32768 rows of 420 bytes; the watcher uses this size to tell a finished temporary file from
    // one still being written.
    const off_t full = off_t{kMaxRows} * kRowRecordBytes;
    std::fflush(nullptr);
    const pid_t saver = ::fork();
    if (saver == 0) {
        // Many saves of the largest program, so that the watcher has a good chance to catch one
        // half way.
        for (int k = 0; k < 40; ++k) {
            if (save_program_file(list.get(), at("p.lad").c_str()) != 1) _exit(1);
        }
        _exit(0);
    }
    int partial_seen = 0, exposed = 0;
    int status = 0;
    // With WNOHANG waitpid returns 0 while the child is still running, so the loop ends when the
    // child does and status is then filled in.
    while (::waitpid(saver, &status, WNOHANG) == 0) {
        for (const auto& entry : fs::directory_iterator(dir_)) {
            if (!entry.path().filename().string().starts_with(".ladder-save-")) continue;
            struct stat info {};
            // The name may be gone between the listing and this call; that is the normal end of a
            // save, not an error.
            if (::stat(entry.path().c_str(), &info) != 0) continue;  // renamed meanwhile
            if (info.st_size == full) continue;  // all written: its final mode is due
            // Counted before the mode is looked at, so that the check below can tell "never
            // exposed" from "never seen".
            ++partial_seen;
            if ((info.st_mode & 07777) != 0600) ++exposed;
        }
    }
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Without a sighting the next check would pass having tested nothing.
    EXPECT_GT(partial_seen, 0) << "no save was seen half way";
    EXPECT_EQ(exposed, 0) << "of " << partial_seen;
    EXPECT_EQ(fs::status(at("p.lad")).permissions(), fs::perms(0644));
}

// The link rule, with two ordinary users: a save follows a link of the user
// saving or of the target's owner; another user's link in a sticky
// world-writable folder (as /tmp) is refused and the target left alone.
TEST_F(ProgramFile, ASaveFollowsOnlyLinksThatAreSafeToFollow) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
    // Two different user ids that are not root; system calls take them as numbers, so no accounts
    // by these ids are needed.
    constexpr uid_t kUser = 41001, kOther = 41002;
    fs::create_directory(at("home"));
    // The user who saves must own the target's folder, or the temporary file could not be created
    // there and every case would fail.
    ASSERT_EQ(::chown(at("home").c_str(), kUser, kUser), 0);
    fs::create_directory(at("shared"));
    // The leading 1 is the sticky bit, which makes this folder behave like /tmp; the folder
    // "plain" below is open to all without it.
    fs::permissions(at("shared"), fs::perms(01777));
    fs::create_directory(at("plain"));
    fs::permissions(at("plain"), fs::perms(0777));
    const fs::path target = at("home/p.lad");
    // The saving user is kUser throughout. Only the second case combines a sticky folder with a
    // link that belongs neither to that user nor to the target's owner, and only that one is
    // refused.
    const struct {
        fs::path link;
        uid_t link_owner, target_owner;
        bool followed;
    } cases[] = {
        {at("shared/own"), kUser, kUser, true},
        {at("shared/others"), kOther, kUser, false},
        {at("shared/owners"), kOther, kOther, true},  // the link of the target's owner
        {at("plain/others"), kOther, kUser, true},    // not a sticky folder
    };
    for (const auto& c : cases) {
        // Starts each case with 420 bytes, so that the size afterwards tells whether the save
        // reached the target.
        write_bytes(target, Bytes(420, 7));
        ASSERT_EQ(::chown(target.c_str(), c.target_owner, c.target_owner), 0);
        // When the target belongs to kOther, it must be writable for all; otherwise the save would
        // fail for lack of permission and say nothing about the link.
        fs::permissions(target, fs::perms(c.target_owner == kUser ? 0600 : 0666));
        fs::create_symlink(target, c.link);
        // lchown changes the owner of the link itself, where chown would follow it to the target.
        ASSERT_EQ(::lchown(c.link.c_str(), c.link_owner, c.link_owner), 0);
        const int status = in_child([&] {
            // Groups first and the user last, as in become_nobody: after setuid the process may no
            // longer change the others.
            if (::setgroups(0, nullptr) != 0 || ::setgid(kUser) != 0 || ::setuid(kUser) != 0)
                return kSkip;
            RowList list = empty_program();
            SaveFailure why;
            const int saved = save_program_file(list.get(), c.link.c_str(), &why);
            if (c.followed) return saved == 1 ? 0 : 1;
            // The kind of the error is checked too, so that a save failing for another reason does
            // not count as the refusal wanted.
            if (saved != 0 || why.error != SaveError::unsafe_link) return 2;
            return describe(why).find("symbolic link") != std::string::npos ? 0 : 3;
        });
        if (status == kSkip) GTEST_SKIP() << "cannot become an ordinary user";
        EXPECT_EQ(status, 0) << c.link;
        EXPECT_TRUE(fs::is_symlink(c.link)) << c.link;
        // One row of 420 bytes means the target was left alone, ten rows of 4200 that it was
        // replaced.
        EXPECT_EQ(fs::file_size(target), c.followed ? 4200u : 420u) << c.link;
        fs::remove(c.link);
    }
}
