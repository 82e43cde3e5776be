// The program's text form: writing a row as a line, reading lines back.
#include "model/program_text.h"

#include <charconv>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "model/text_escape.h"

namespace model {

namespace {

// The separators of a line: between fields, and inside a cell.
constexpr char kFieldSeparator = ' ';
constexpr char kCellSeparator = ':';
// Both separators go to escape_text with every field, so a space or colon inside a name is not
// taken for a boundary by split.
constexpr std::string_view kSeparators = " :";

// The length is bounded by N, so a field without a NUL gives all its N bytes and nothing past it
// is read.
template <std::size_t N>
std::string escaped_field(const char (&field)[N]) {
    return escape_text(std::string_view(field, strnlen(field, N)), kSeparators);
}

// Splits `text` at every `separator`: each piece, empty ones included.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t end = text.find(separator);
        pieces.push_back(text.substr(0, end));
        // The last piece runs to the end of the text, so "a::b" gives "a", "" and "b", and an
        // empty text gives one empty piece.
        if (end == std::string_view::npos) return pieces;
        text.remove_prefix(end + 1);
    }
}

// A decimal number, optionally negative, nothing else.
bool read_number(std::string_view text, long* value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, *value);
    // Reaching the end is required because from_chars stops quietly at the first character it
    // cannot use: "12x" would otherwise pass as 12.
    return !text.empty() && error == std::errc{} && stop == end;
}

}  // namespace

// spare_text is not part of the line, so a row read back from text has it empty.
std::string cell_text(const Cell& cell) {
    return std::to_string(cell.id) + kCellSeparator + escaped_field(cell.name) + kCellSeparator +
           escaped_field(cell.parameter);
}

std::string row_text(const Row& row) {
    std::string line = std::to_string(row.row_number);
    for (const Cell& cell : row.cells) {
        line += kFieldSeparator;
        line += cell_text(cell);
    }
    return line;
}

// Only the first refusal is kept. The rows read so far are freed, and last_ is cleared with them
// because it points into that list.
bool ProgramTextReader::refuse(std::string reason) {
    if (error_line_ == 0) {
        error_line_ = lines_;
        error_ = std::move(reason);
    }
    head_.reset();
    last_ = nullptr;
    return false;
}

bool ProgramTextReader::add_line(std::string_view line) {
    ++lines_;
    if (error_line_ != 0) return false;
    if (lines_ > kMaxRows) return refuse("more than 32768 rows");
    if (line.size() > kLongestLine) return refuse("longer than 4096 bytes");
    // What dump writes is printable ASCII only; anything else was not
    // written by it and would be taken silently.
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F) {
            return refuse("raw byte " + escape_text(std::string_view(&c, 1)) +
                          " (write bytes outside printable ASCII as \\xHH)");
        }
    }
    const std::vector<std::string_view> fields = split(line, kFieldSeparator);
    // A doubled or trailing space adds an empty field and is refused here too.
    if (fields.size() != 1 + kGridColumns) {
        return refuse(std::to_string(fields.size()) +
                      " fields where a row number and 10 cells were expected");
    }
    // The number as dump writes it: no sign, no leading zero ("-0", "+1", "01").
    const std::string expected_number = std::to_string(lines_ - 1);
    if (fields[0] != expected_number) {
        return refuse("row number '" + shown_input(fields[0]) + "' where " + expected_number +
                      " was expected");
    }

    // Row{} zeroes the whole row: next is null, and each text is already terminated when its bytes
    // are copied in below.
    auto row = std::unique_ptr<Row>(new (std::nothrow) Row{});
    if (!row) return refuse("out of memory");
    row->row_number = static_cast<std::int16_t>(lines_ - 1);
    for (int column = 0; column < kGridColumns; ++column) {
        const std::string where = "cell " + std::to_string(column) + ": ";
        const std::vector<std::string_view> parts = split(fields[1 + column], kCellSeparator);
        if (parts.size() != 3) {
            return refuse(where + std::to_string(parts.size()) +
                          " parts where id:name:canshu was expected");
        }
        long id = 0;
        if (!read_number(parts[0], &id) || id < -32768 || id > 65535) {
            return refuse(where + "id '" + shown_input(parts[0]) +
                          "' is not a 16-bit number (-32768 to 65535)");
        }
        Cell& cell = row->cells[column];
        // Signed and unsigned spellings of the same 16 bits give the same id: 65535 and -1 both
        // become -1, and 40000 becomes -25536.
        cell.id = static_cast<std::int16_t>(static_cast<std::uint16_t>(id & 0xFFFF));
        struct Field {
            const char* name;
            char* bytes;
            std::size_t size;
        };
        const Field texts[] = {{"name", cell.name, sizeof cell.name},
                               {"canshu", cell.parameter, sizeof cell.parameter}};
        for (int k = 0; k < 2; ++k) {
            std::string bytes, why;
            // Unescaped only after the line is split, so a separator that an escape stands for
            // stays in the text.
            if (!unescape_text(parts[1 + k], &bytes, &why))
                return refuse(std::string(where).append(texts[k].name).append(": ").append(why));
            // Readers stop at the first NUL, so the rest of such a text would be lost silently.
            if (bytes.find('\0') != std::string::npos)
                return refuse(where + texts[k].name + " holds a zero byte");
            // Nine bytes are the most a 10-byte field takes, leaving the last one as the NUL.
            if (bytes.size() >= texts[k].size) {
                return refuse(where + texts[k].name + " is " + std::to_string(bytes.size()) +
                              " bytes long, more than 9");
            }
            std::memcpy(texts[k].bytes, bytes.data(), bytes.size());
        }
    }

    // Ownership passes to head_ for the first row and to the previous row's next after that; last_
    // only marks the tail, so appending needs no walk.
    Row* added = row.release();
    if (last_ == nullptr) {
        head_.reset(added);
    } else {
        last_->next = added;
    }
    last_ = added;
    return true;
}

RowList ProgramTextReader::finish() {
    if (error_line_ == 0 && !head_) {
        error_line_ = lines_ + 1;
        error_ = "no rows";
    }
    last_ = nullptr;
    return std::move(head_);
}

}  // namespace model
