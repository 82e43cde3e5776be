// The program file. Reading opens read-only, never waits on a pipe or
// device, and refuses files that are empty, cut inside a row record or longer
// than 32768 rows; saving replaces the file atomically or not at all.
//
// The file is a flat sequence of 420-byte row records of ten 42-byte cell
// records (id little-endian, then name 10, parameter 10, spare_text 20 bytes), written
// and read field by field through a block buffer: never a struct dump, and
// never the whole file in memory.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "model/link_rule.h"
#include "model/output_file.h"
#include "model/program.h"
#include "model/text_field.h"

namespace model {

namespace {

static_assert(kCellRecordBytes == 2 + 10 + 10 + 20);
static_assert(kRowRecordBytes == kGridColumns * kCellRecordBytes);

// Rows moved per read or write call: 256 rows, 107,520 bytes.
constexpr std::size_t kBlockRows = 256;
constexpr std::size_t kBlockBytes = kBlockRows * kRowRecordBytes;

using Bytes = unsigned char;

// ---------------------------------------------------------------- encoding

// A text field: its text (cut so that it ends inside the field), then zero
// bytes up to the field's width.
template <std::size_t N>
void put_text(Bytes* out, const char (&field)[N]) {
    put_field(out, N, field_text(field));
}

void encode_row(const Row& row, Bytes* out) {
    for (const Cell& cell : row.cells) {
        const auto id = static_cast<std::uint16_t>(cell.id);
        out[0] = static_cast<Bytes>(id & 0xFF);
        out[1] = static_cast<Bytes>(id >> 8);
        put_text(out + 2, cell.name);
        put_text(out + 12, cell.parameter);
        put_text(out + 22, cell.spare_text);
        out += kCellRecordBytes;
    }
}

// A text field read back whole, cut at the field's last byte, so the string
// in memory always ends inside the field: a field without a NUL keeps its
// first N - 1 bytes. Bytes after an earlier terminator come along unread;
// they carry no meaning and the writer never stores them. (One fixed-size
// copy: measuring each text first made opening a file twice as slow.)
template <std::size_t N>
void get_text(char (&field)[N], const Bytes* in) {
    std::memcpy(field, in, N - 1);
    field[N - 1] = '\0';
}

void decode_row(const Bytes* in, Row& row, int number) {
    row.row_number = static_cast<std::int16_t>(number);
    for (Cell& cell : row.cells) {
        cell.id = static_cast<std::int16_t>(static_cast<std::uint16_t>(in[0] | (in[1] << 8)));
        get_text(cell.name, in + 2);
        get_text(cell.parameter, in + 12);
        get_text(cell.spare_text, in + 22);
        in += kCellRecordBytes;
    }
}

// ---------------------------------------------------------------- file helpers

// Closes a descriptor on every way out.
struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

bool write_all(int fd, const Bytes* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;  // no progress: treat as a failed write
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes the rows to `fd`; false with the reason on any failure.
bool write_rows(int fd, const Row* head, SaveFailure& why) {
    std::unique_ptr<Bytes[]> block(new (std::nothrow) Bytes[kBlockBytes]);
    if (!block) {
        why = {SaveError::system_refused, ENOMEM};
        return false;
    }
    std::size_t filled = 0;
    long rows = 0;
    const auto flush = [&] {
        if (write_all(fd, block.get(), filled)) return true;
        why = {SaveError::system_refused, errno != 0 ? errno : EIO};
        return false;
    };
    for (const Row* row = head; row != nullptr; row = row->next) {
        // A file the reader would refuse is never written.
        if (++rows > kMaxRows) {
            why = {SaveError::too_many_rows, 0};
            return false;
        }
        encode_row(*row, block.get() + filled);
        filled += kRowRecordBytes;
        if (filled == kBlockBytes) {
            if (!flush()) return false;
            filled = 0;
        }
    }
    return filled == 0 || flush();
}

// What a file of `bytes` bytes is refused for, checked in the order the
// streaming read meets them (more than 32768 whole rows first).
ReadError refusal_for_length(unsigned long long bytes) {
    if (bytes / kRowRecordBytes > static_cast<unsigned long long>(kMaxRows))
        return ReadError::too_many_rows;
    if (bytes % kRowRecordBytes != 0) return ReadError::partial_record;
    if (bytes == 0) return ReadError::empty;
    return ReadError::none;
}

}  // namespace

// ---------------------------------------------------------------- reasons

const char* describe(ReadError error) {
    switch (error) {
        case ReadError::none:
            return "no error";
        case ReadError::cannot_open:
            return "cannot be opened";
        case ReadError::not_regular_file:
            return "not a regular file";
        case ReadError::empty:
            return "empty file";
        case ReadError::partial_record:
            return "length is not a multiple of 420 bytes";
        case ReadError::too_many_rows:
            return "more than 32768 rows";
        case ReadError::read_failed:
            return "cannot be read (input/output error)";
        case ReadError::no_memory:
            return "does not fit in memory";
        case ReadError::unsafe_link:
            return kUnsafeLinkReason;
    }
    return "cannot be read";
}

std::string describe(const ReadFailure& failure) {
    if (failure.system_error != 0) return std::strerror(failure.system_error);
    return describe(failure.error);
}

std::string describe(const SaveFailure& failure) {
    switch (failure.error) {
        case SaveError::none:
            return "no error";
        case SaveError::no_program:
            return "no program to write";
        case SaveError::no_name:
            return "no file name";
        case SaveError::not_regular_file:
            return "not a regular file";
        case SaveError::unsafe_link:
            return kUnsafeLinkReason;
        case SaveError::too_many_rows:
            return "more than 32768 rows";
        case SaveError::system_refused:
            return std::strerror(failure.system_error);
    }
    return "cannot be written";
}

// ---------------------------------------------------------------- save

int save_program_file(const Row* head, const char* filename, SaveFailure* failure) {
    SaveFailure ignored;
    SaveFailure& why = failure != nullptr ? *failure : ignored;
    why = {};
    if (head == nullptr) {
        why = {SaveError::no_program, 0};
        return 0;
    }
    if (filename == nullptr || filename[0] == '\0') {
        why = {SaveError::no_name, 0};
        return 0;
    }
    const OutputResult result = replace_file(filename, [&](int fd, std::string* content_why) {
        return write_program_content(head, fd, content_why);
    });
    switch (result.error) {
        case OutputError::none:
            return 1;
        case OutputError::no_name:
            why = {SaveError::no_name, 0};
            break;
        case OutputError::not_regular_file:
            why = {SaveError::not_regular_file, 0};
            break;
        case OutputError::unsafe_link:
            why = {SaveError::unsafe_link, 0};
            break;
        case OutputError::content_refused:
            why = {SaveError::too_many_rows, 0};
            break;
        case OutputError::same_as_input:  // no inputs are named
        case OutputError::system_refused:
            why = {SaveError::system_refused, result.system_error};
            break;
    }
    return 0;
}

bool write_program(int fd, const Row* head, SaveFailure* failure) {
    SaveFailure ignored;
    SaveFailure& why = failure != nullptr ? *failure : ignored;
    why = {};
    if (head == nullptr) {
        why = {SaveError::no_program, 0};
        return false;
    }
    return write_rows(fd, head, why);
}

bool write_program_content(const Row* head, int fd, std::string* why) {
    SaveFailure failure;
    if (write_program(fd, head, &failure)) return true;
    if (failure.error == SaveError::system_refused) {
        errno = failure.system_error;
    } else {
        *why = describe(failure);
    }
    return false;
}

// ---------------------------------------------------------------- read

int open_regular_file(const char* filename, ReadFailure* failure) {
    ReadFailure ignored;
    ReadFailure& why = failure != nullptr ? *failure : ignored;
    why = {};
    const auto refuse = [&](ReadError error, int system_error) {
        why = {error, system_error};
        return -1;
    };
    if (filename == nullptr) return refuse(ReadError::cannot_open, ENOENT);
    if (is_unsafe_link(filename)) return refuse(ReadError::unsafe_link, 0);
    // Looked at before it is opened: opening a device may act on it, and a
    // socket cannot be opened at all.
    struct stat info {};
    if (::stat(filename, &info) != 0) return refuse(ReadError::cannot_open, errno);
    if (S_ISDIR(info.st_mode)) return refuse(ReadError::cannot_open, EISDIR);
    if (!S_ISREG(info.st_mode)) return refuse(ReadError::not_regular_file, 0);
    // Opened without waiting, in case the name was swapped for a pipe
    // meanwhile, and looked at again.
    const int fd = ::open(filename, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse(ReadError::cannot_open, errno);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return refuse(ReadError::not_regular_file, 0);
    }
    return fd;
}

RowList read_program_file(const char* filename, ReadError* error) {
    ReadFailure failure;
    RowList list = read_program_file(filename, &failure);
    if (error != nullptr) *error = failure.error;
    return list;
}

RowList read_program_file(const char* filename, ReadFailure* failure) {
    ReadFailure ignored;
    ReadFailure& why = failure != nullptr ? *failure : ignored;
    Fd file(open_regular_file(filename, &why));
    if (file.fd < 0) {
        std::fputs("write to file error!!!\n", stderr);
        return RowList{};
    }
    return read_program(file.fd, &why);
}

RowList read_program(int fd, ReadFailure* failure) {
    ReadFailure ignored;
    ReadFailure& why = failure != nullptr ? *failure : ignored;
    why = {};
    const auto refuse = [&](ReadError error, int system_error = 0) {
        why = {error, system_error};
        return RowList{};
    };

    // 1. The first row, prepared before anything is read.
    RowList list(new (std::nothrow) Row);
    if (!list) {
        std::fputs("no mem \n", stderr);
        return refuse(ReadError::no_memory);
    }
    list->next = nullptr;

    // 2. An ordinary file whose length already tells it is refused unread.
    struct stat info {};
    if (::fstat(fd, &info) != 0) return refuse(ReadError::read_failed, errno);
    if (S_ISDIR(info.st_mode)) return refuse(ReadError::cannot_open, EISDIR);
    if (S_ISREG(info.st_mode)) {
        const ReadError by_length =
            refusal_for_length(static_cast<unsigned long long>(info.st_size));
        if (by_length != ReadError::none) return refuse(by_length);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    }

    std::unique_ptr<Bytes[]> block(new (std::nothrow) Bytes[kBlockBytes]);
    if (!block) return refuse(ReadError::no_memory);

    // 3. Row records until the end of the file, each one a new row behind
    // the last. What the file really holds decides, whatever its size said.
    int rows = 0;
    Row* last = nullptr;
    std::size_t held = 0;  // bytes in the block not yet made into rows
    for (;;) {
        const ssize_t n = ::read(fd, block.get() + held, kBlockBytes - held);
        if (n < 0) {
            if (errno == EINTR) continue;
            return refuse(ReadError::read_failed, errno);
        }
        if (n == 0) break;
        held += static_cast<std::size_t>(n);
        std::size_t used = 0;
        for (; held - used >= static_cast<std::size_t>(kRowRecordBytes); used += kRowRecordBytes) {
            if (rows == kMaxRows) return refuse(ReadError::too_many_rows);
            Row* row = last == nullptr ? list.get() : new (std::nothrow) Row;
            if (row == nullptr) return refuse(ReadError::no_memory);  // the rows so far go
            decode_row(block.get() + used, *row, rows);
            row->next = nullptr;
            if (last != nullptr) last->next = row;
            last = row;
            ++rows;
        }
        if (used != 0 && used != held) std::memmove(block.get(), block.get() + used, held - used);
        held -= used;
    }
    if (held != 0) return refuse(ReadError::partial_record);
    if (rows == 0) return refuse(ReadError::empty);
    return list;
}

}  // namespace model
