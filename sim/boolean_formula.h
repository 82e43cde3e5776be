// Boolean formulas over the inputs of one network, as trees shared by value:
// what the instruction list and the picture each make of a network's outputs.
#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace sim {

// What an output of a network may depend on.
struct Input {
    enum class Kind : std::uint8_t {
        bit,        // an operand's bit as it stands when the network is reached
        rising,     // the condition of a rising-edge contact of the operand
        falling,    // the condition of a falling-edge contact of the operand
        previous,   // what the rung above left in the controller's result
        rewritten,  // the operand's bit after an output of this network changed it
    };
    Kind kind;
    int place = 0;  // the operand's place in the bit table; 0 for previous
    auto operator<=>(const Input&) const = default;
};

// "X3", "rise(X3)", "fall(X3)", "previous", "T0'".
std::string input_name(const Input& input);

class Formula {
  public:
    static Formula constant(bool value);
    static Formula of(Input input);

    // Constants fold away, and p & a | p & b is kept as p & (a | b).
    friend Formula operator&(const Formula& a, const Formula& b);
    friend Formula operator|(const Formula& a, const Formula& b);
    friend Formula operator!(const Formula& a);

    bool evaluate(const std::function<bool(const Input&)>& value) const;
    void collect_inputs(std::set<Input>& inputs) const;
    // "X0 & (X1 | X2) & !X3": & binds tighter than |, but a | inside an &
    // and an & inside a | are both put in parentheses.
    std::string text() const;
    bool operator==(const Formula& other) const;

  private:
    struct Node;
    explicit Formula(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    std::shared_ptr<const Node> node_;
};

}  // namespace sim
