// Decodes bytes into a short program and an input script, then compiles and
// runs them and tests what must hold whatever they are: the checker's verdict
// is the simulator's, a script read back from its own steps is the same
// script, two runs of the same script end in the same state, and the
// instruction list of every network reads as the controller's machine reads
// it and is compared with the picture.
//
// Input layout (missing bytes read as 0): row count (1 + byte % 12), rows of
// 10 cells, scan time (1 + byte % 100 ms), then the rest as the script's text.
// A cell is its id (byte % 32, so a few ids lie outside 0..26), name and
// parameter (length byte % 10, then the bytes).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "il/checker.h"
#include "sim/list_picture_agreement.h"
#include "sim/operand.h"
#include "sim/program.h"
#include "sim/scan.h"
#include "sim/script.h"

using namespace model;
using namespace il;

namespace {

class Reader {
  public:
    Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    void text(char* to, std::size_t width) {
        const std::size_t length = byte() % width;
        std::memset(to, 0, width);
        for (std::size_t k = 0; k < length && k < width - 1; ++k) to[k] = static_cast<char>(byte());
    }
    std::string rest() const {
        return at_ < size_ ? std::string(reinterpret_cast<const char*>(data_ + at_), size_ - at_)
                           : "";
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void require(bool condition) {
    if (!condition) std::abort();
}

RowList read_program(Reader& in) {
    RowList head = empty_program();
    require(head != nullptr);
    const int rows = 1 + in.byte() % 12;
    if (rows > kGridRows) {
        Grid empty;
        clear_grid(empty);
        grid_to_rows(head.get(), empty, rows - kGridRows);
    }
    int y = 0;
    for (Row* row = head.get(); row != nullptr; row = row->next, ++y) {
        for (Cell& cell : row->cells) {
            cell = Cell{};
            if (y >= rows) continue;
            cell.id = static_cast<std::int16_t>(in.byte() % 32);
            in.text(cell.name, sizeof cell.name);
            in.text(cell.parameter, sizeof cell.parameter);
        }
    }
    return head;
}

// The step as a script line.
std::string line_of(const sim::Step& step) {
    std::string name = sim::operand_name(step.operand);
    if (step.kind == sim::Step::Kind::expect_count) name += ".count";
    if (step.kind == sim::Step::Kind::expect_ms) name += ".ms";
    const std::string time = std::to_string(step.time_ms) + " ";
    const std::string value = "=" + std::to_string(step.value);
    switch (step.kind) {
        case sim::Step::Kind::set_input:
            return time + name + value;
        case sim::Step::Kind::force:
            return time + "force " + name + value;
        case sim::Step::Kind::release:
            return time + "release " + name;
        case sim::Step::Kind::expect_bit:
        case sim::Step::Kind::expect_count:
        case sim::Step::Kind::expect_ms:
            break;
    }
    return time + "expect " + name + value;
}

void script_reads_back(const std::vector<sim::Step>& steps) {
    std::string text;
    for (const sim::Step& step : steps) text += line_of(step) + "\n";
    std::istringstream again(text);
    auto reread = sim::parse_script(again);
    require(std::holds_alternative<std::vector<sim::Step>>(reread));
    const auto& back = std::get<std::vector<sim::Step>>(reread);
    require(back.size() == steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        require(back[i].time_ms == steps[i].time_ms && back[i].kind == steps[i].kind &&
                back[i].operand == steps[i].operand && back[i].value == steps[i].value);
    }
}

// Every network with an output is compared, in row order; a network that
// agrees names the same outputs both ways and has only lines the machine
// reads; one that does not says what to change.
void list_and_picture_compare(const Row* head, const sim::Program& program) {
    int last_row = -1;
    for (const sim::NetworkComparison& c : sim::compare_list_with_picture(head, program)) {
        require(c.first_row > last_row);
        last_row = c.first_row;
        require(c.agree ? c.list.size() == c.picture.size() && c.differing.empty() &&
                              c.unreadable.empty()
                        : !c.advice.empty() && sim::describe(c).starts_with("row "));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Reader in(data, size);
    RowList head = read_program(in);
    const int scan_ms = 1 + in.byte() % 100;
    std::istringstream text(in.rest());

    const int rule = check_program(head.get());
    const std::variant<sim::Program, sim::Refusal> compiled = sim::compile(head.get());
    const auto* refusal = std::get_if<sim::Refusal>(&compiled);
    require((rule != 0) ==
            (refusal != nullptr && refusal->reason == sim::Refusal::Reason::checker));
    if (refusal != nullptr)
        require(refusal->row >= 0 && refusal->column >= 0 && refusal->column < 10);
    else
        list_and_picture_compare(head.get(), std::get<sim::Program>(compiled));

    auto script = sim::parse_script(text);
    if (auto* error = std::get_if<sim::ScriptError>(&script)) {
        require(error->line >= 1 && !error->why.empty());
        return 0;
    }
    const auto& steps = std::get<std::vector<sim::Step>>(script);
    script_reads_back(steps);
    if (refusal != nullptr) return 0;

    // At most 2000 scans.
    const sim::Program& program = std::get<sim::Program>(compiled);
    const std::int64_t end_ms = std::min<std::int64_t>(sim::last_time(steps), 1999LL * scan_ms);
    sim::State first(program, scan_ms), second(program, scan_ms);
    sim::Energized lit;
    const auto failures = sim::run_script(program, steps, first, end_ms, {}, &lit);
    const auto again = sim::run_script(program, steps, second, end_ms);
    require(first == second && failures.size() == again.size());
    require(first.scans == end_ms / scan_ms + 1);
    require(lit.size() == program.rows.size() * kGridColumns);
    return 0;
}
