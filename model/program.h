// The ladder program model. Cells, rows, the row list, the view grid and
// the operations that move rows between list and grid,
// edit cells and store programs in files. Standard library only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace model {

// ---------------------------------------------------------------- element ids
// Ids 1..12 are the base kinds; adding 13 adds a vertical link to the cell.
enum ElementId : std::int16_t {
    kEmptyCell = 0,
    kContactNo = 1,            // normally-open contact
    kContactNoParallel = 2,    // normally-open parallel contact
    kContactNc = 3,            // normally-closed contact
    kContactNcParallel = 4,    // normally-closed parallel contact
    kContactFall = 5,          // falling-edge contact (upward arrow, ...F)
    kContactFallParallel = 6,  // falling-edge parallel contact
    kContactRise = 7,          // rising-edge contact (downward arrow, ...P)
    kContactRiseParallel = 8,  // rising-edge parallel contact
    kOutputCoil = 9,           // output coil, always in column 9
    kInstructionBox = 10,      // instruction box, always in column 9
    kHorizontalWire = 11,      // horizontal wire
    kPowerInverter = 12,       // inverter
    kVerticalLink = 13,        // vertical link; 14..25 = base kind + link
    kDoubleLink = 26,
};
constexpr int kLinkOffset = 13;    // id + 13 = the same kind carrying a link
constexpr int kMaxElementId = 26;  // no operation produces an id above this

constexpr int kGridColumns = 10;                 // columns 0..8 for contacts and wires
constexpr int kOutputColumn = kGridColumns - 1;  // coils and boxes stand here
constexpr int kGridRows = 10;                    // rows of the view grid
constexpr int kMaxRows = 32768;                  // row numbers are 16-bit: 0..32767
constexpr int kPathBytes = 4096;  // the longest file path the system takes, with its NUL

// ---------------------------------------------------------------- records
// One cell. Its 42-byte file image is id (2, little-endian), name (10),
// parameter (10), spare_text (20); text fields hold NUL-terminated strings.
struct Cell {
    std::int16_t id;
    char name[10];
    char parameter[10];
    char spare_text[20];
};

// One row of the program.
struct Row {
    std::int16_t row_number;  // row number = position in the list, from 0
    Cell cells[kGridColumns];
    Row* next;  // null in the last row
};
// Releases a whole list, row by row (no recursion, lists can be long).
struct FreeRows {
    void operator()(Row* head) const noexcept;
};
// The owner of a row list: its first row.
using RowList = std::unique_ptr<Row, FreeRows>;

// The view grid and the undo grid: [column x][row y].
using Grid = Cell[kGridColumns][kGridRows];

// ---------------------------------------------------------------- cells
// The id a cell is taken for by every reader and edit. An id outside 0..26
// (only a damaged or foreign file holds one) is an empty cell; the cell
// itself keeps the id, so an untouched cell is written back exactly as read.
inline int element_id(int id) {
    return id >= kEmptyCell && id <= kMaxElementId ? id : kEmptyCell;
}
// Base kind of an id: 13 subtracted while the id is above 12 (13, 26 -> 0).
int base_kind(int id);
// True when the id counts as carrying a vertical link (13..26).
inline bool has_link(int id) {
    return element_id(id) >= kVerticalLink;
}
// The id of base kind `kind` (1..12) carrying a vertical link (14..25).
inline int with_link(int kind) {
    return kind + kLinkOffset;
}
// What a base kind (1..12, as base_kind gives it) is.
constexpr bool is_contact(int kind) {
    return kind >= kContactNo && kind <= kContactRiseParallel;
}
// Contacts pair up as (series, parallel): the parallel one is the even id.
constexpr bool is_parallel_contact(int kind) {
    return is_contact(kind) && kind % 2 == 0;
}
constexpr bool is_series_contact(int kind) {
    return is_contact(kind) && kind % 2 == 1;
}
// Coils and boxes: the elements of the output column.
constexpr bool is_output(int kind) {
    return kind == kOutputCoil || kind == kInstructionBox;
}
// Sets id 0 and all three strings to "".
void clear_cell(Cell& cell);

// ---------------------------------------------------------------- list and grid
RowList empty_program();           // 10 empty rows numbered 0..9; null on failure
RowList numbered_rows(int count);  // empty rows numbered 0..count-1; null for 0 or on failure
int clear_rows(Row* head);         // empties every cell, keeps the rows
int row_count(const Row* head);    // number of rows (0 for null)
int rows_to_grid(const Row* head, Grid grid,
                 int top_row);                        // list -> grid; 1, or 0 when no row top_row
int grid_to_rows(Row* head, Grid grid, int top_row);  // grid -> rows top_row..top_row+9, appending
int clear_grid(Grid grid);                            // empties all 100 cells
void copy_grid(const Grid from, Grid to);             // copies all 100 cells

// ---------------------------------------------------------------- cell edits
int insert_cell(Grid grid, int x, int y, Cell cell);  // insert with shift; 0 if column 9 is taken
void delete_cell(Grid grid, int x, int y);            // delete, keeping a link
void cut_cell(Grid grid, int x, int y, Cell& clipboard);   // copy without link, then delete
void copy_cell(Grid grid, int x, int y, Cell& clipboard);  // copy without link
void replace_cell(Grid grid, int x, int y, Cell cell);     // overwrite

// ---------------------------------------------------------------- program file
constexpr int kCellRecordBytes = 42;
constexpr int kRowRecordBytes = 420;

// Why a file was not read. For a length L the reason is, in this order:
// too_many_rows when L / 420 > 32768, partial_record when L % 420 != 0,
// empty when L == 0 (so 1..419 bytes are a partial record).
enum class ReadError {
    none,
    cannot_open,       // missing, unreadable, a folder ... ("write to file error!!!")
    not_regular_file,  // a pipe, device or socket: never opened, never waited on
    empty,             // 0 bytes
    partial_record,    // length not a multiple of 420
    too_many_rows,     // more rows than a 16-bit row number counts
    read_failed,       // an I/O error while reading
    no_memory,         // a row could not be allocated ("no mem " for the first)
    unsafe_link,       // another user's link in a sticky world-writable folder
};
const char* describe(ReadError error);  // a short English reason

// A failed read: the program's reason, and the system's error number where
// the system refused (cannot_open, read_failed), 0 otherwise.
struct ReadFailure {
    ReadError error = ReadError::none;
    int system_error = 0;
};
// The reason as a message gives it after "FILE: ": the system's own words
// where it refused ("Permission denied"), else describe(error).
std::string describe(const ReadFailure& failure);

// Why a save failed.
enum class SaveError {
    none,
    no_program,        // a null list
    no_name,           // a null or empty file name
    not_regular_file,  // the name is a device, pipe or socket
    unsafe_link,       // another user's link in a sticky world-writable folder
    too_many_rows,     // the reader would refuse the file
    system_refused,    // the system said no: see system_error
};
struct SaveFailure {
    SaveError error = SaveError::none;
    int system_error = 0;  // errno for system_refused, 0 otherwise
};
std::string describe(const SaveFailure& failure);

// Writes every row to `filename`, atomically: 1 only once the new file has
// replaced the old one; 0 leaves an existing file untouched, with the reason
// in *failure when given. The new file is private (0600) until its data is
// on disk; only then does it get its final mode: the old file's, or that of
// any new file (0666 less the umask). Refused with 0: a null list, a null or
// empty name, a name that is not an ordinary file (folder, device, pipe), a
// file the caller may not write, a list longer than 32768 rows.
//
// A symbolic link is followed (the link stays and its target is replaced)
// when the link belongs to the user saving or to the target's owner; another
// user's link in a sticky world-writable folder (/tmp) is refused, as the
// kernel's protected-symlinks rule refuses to follow it.
int save_program_file(const Row* head, const char* filename, SaveFailure* failure = nullptr);
// Writes every row as program file records to an open descriptor (standard
// output, say); false with the reason on a failed write or too many rows.
bool write_program(int fd, const Row* head, SaveFailure* failure);
// The same as the content of an output file (model/output_file.h): false
// with errno set, or with *why set when the list is too long.
bool write_program_content(const Row* head, int fd, std::string* why);

// Opens `filename` for reading without ever waiting: anything but an ordinary
// file (folder, pipe, device, socket) is refused unopened. The descriptor, or
// -1 with the reason.
int open_regular_file(const char* filename, ReadFailure* failure);
// Reads a program file into a new list; null (with the reason in *error or
// *failure when given) when the file cannot be opened or is refused. A file
// that cannot be opened also prints "write to file error!!!" on stderr.
RowList read_program_file(const char* filename, ReadError* error = nullptr);
RowList read_program_file(const char* filename, ReadFailure* failure);
// Reads a program from a descriptor already open (standard input, a pipe),
// with the same refusals as a file; the descriptor stays open.
RowList read_program(int fd, ReadFailure* failure);

}  // namespace model
