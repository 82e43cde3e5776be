// The translator writes no block instructions (ANB, ORB, MPS ...), so of a
// controller's stack only the top is ever read: one result register is the
// whole machine. A load starts a new result; a series or parallel line
// combines the result with its contact; an output line hands the result on
// and keeps it.
#include "sim/instruction_list_machine.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

#include "sim/operand.h"

namespace sim {

namespace {

enum class Combine { load, series, parallel };

struct ContactLine {
    const char* mnemonic;
    Combine combine;
    Input::Kind kind;
    bool negated;
};

const ContactLine kContactLines[] = {
    {"LD", Combine::load, Input::Kind::bit, false},
    {"LDI", Combine::load, Input::Kind::bit, true},
    {"LDP", Combine::load, Input::Kind::rising, false},
    {"LDF", Combine::load, Input::Kind::falling, false},
    {"AND", Combine::series, Input::Kind::bit, false},
    {"ANDI", Combine::series, Input::Kind::bit, true},
    {"ANDP", Combine::series, Input::Kind::rising, false},
    {"ANDF", Combine::series, Input::Kind::falling, false},
    {"OR", Combine::parallel, Input::Kind::bit, false},
    {"ORI", Combine::parallel, Input::Kind::bit, true},
    {"ORP", Combine::parallel, Input::Kind::rising, false},
    {"ORF", Combine::parallel, Input::Kind::falling, false},
};

const char* const kBoxWords[] = {"SET", "RET", "PLS", "PLF"};

// The next word of `text`, blanks before it skipped; `text` moves past it.
std::string_view next_word(std::string_view& text) {
    const std::size_t start = std::min(text.find_first_not_of(' '), text.size());
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    text.remove_prefix(end);
    return word;
}

class Machine {
  public:
    // False when the line is not one the translator writes.
    bool run(const std::string& line) {
        std::string_view rest = line;
        const std::string_view mnemonic = next_word(rest);
        const std::string name(next_word(rest));
        if (mnemonic == "NOP") return true;
        if (mnemonic == "INV") {
            result_ = !result();
            return true;
        }
        if (mnemonic == "END") {
            reading_.outputs.push_back({"END", result()});
            return true;
        }
        const std::optional<Operand> operand = parse_operand(name.c_str());
        if (!operand) return false;
        const int place = bit_index(*operand);
        for (const ContactLine& contact : kContactLines) {
            if (mnemonic == contact.mnemonic) {
                Formula closed = read(contact.kind, place);
                if (contact.negated) closed = !closed;
                if (contact.combine == Combine::load) result_ = closed;
                if (contact.combine == Combine::series) result_ = result() & closed;
                if (contact.combine == Combine::parallel) result_ = result() | closed;
                return true;
            }
        }
        if (mnemonic == "OUT") {
            output(operand_name(*operand), place, *operand);
            return true;
        }
        for (const char* word : kBoxWords) {
            if (mnemonic == word) {
                output(std::string(mnemonic) + " " + operand_name(*operand), place, *operand);
                return true;
            }
        }
        return false;
    }

    ListReading& reading() { return reading_; }

  private:
    // A line with no load before it in the network works on what the rung
    // above left in the result.
    Formula result() const { return result_ ? *result_ : Formula::of({Input::Kind::previous}); }

    // Rows below an output read the bit it wrote; where the write cannot be
    // put as a formula (a timer, a counter, a pulse, any edge read after a
    // write) the bit is an input of its own.
    Formula read(Input::Kind kind, int place) const {
        const auto written = rewritten_.find(place);
        if (written == rewritten_.end()) return Formula::of({kind, place});
        if (kind == Input::Kind::bit && written->second) return *written->second;
        return Formula::of({Input::Kind::rewritten, place});
    }

    Formula bit(int place) const { return read(Input::Kind::bit, place); }

    void output(std::string label, int place, Operand operand) {
        const Formula power = result();
        reading_.outputs.push_back({std::move(label), power});
        const std::string& word = reading_.outputs.back().label;
        std::optional<Formula> after;
        const bool plain_bit = operand.letter != Letter::T && operand.letter != Letter::C;
        if (word.starts_with("SET")) {
            after = power | bit(place);
        } else if (word.starts_with("RET")) {
            after = (!power) & bit(place);
        } else if (!word.starts_with("PL") && plain_bit) {
            after = power;
        }
        rewritten_.insert_or_assign(place, after);
    }

    std::optional<Formula> result_;
    std::map<int, std::optional<Formula>> rewritten_;  // bits outputs wrote, as formulas if known
    ListReading reading_;
};

}  // namespace

ListReading read_instruction_list(const std::vector<std::string>& lines) {
    Machine machine;
    for (const std::string& line : lines) {
        if (!machine.run(line)) {
            machine.reading().unreadable = line;
            break;
        }
    }
    return std::move(machine.reading());
}

}  // namespace sim
