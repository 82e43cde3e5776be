/*
 * Builds trees of and, or and not over a network's inputs, then evaluates, prints and compares
 * them by walking down from the root. Nodes are const and shared, so combining two formulas copies
 * pointers, not subtrees. The operators simplify while they build: a constant can be a whole
 * formula but does not end up below another node, and the walks meet no double negation.
 */
#include "sim/boolean_formula.h"

#include "sim/operand.h"

namespace sim {

// Fields an op does not use keep their defaults, so operator== can compare them all without
// looking at the op first.
struct Formula::Node {
    enum class Op : std::uint8_t { constant, input, negation, conjunction, disjunction };
    Op op;
    bool value = false;  // constant
    Input input{};       // input
    // Null in constants and inputs; a negation fills left alone.
    Formula left{nullptr};
    Formula right{nullptr};
};

// The place is looked up before the kind is known, so even previous needs a valid one, its 0.
std::string input_name(const Input& input) {
    std::string name = operand_name(operand_at(input.place));
    switch (input.kind) {
        case Input::Kind::bit:
            return name;
        case Input::Kind::rising:
            return "rise(" + name + ")";
        case Input::Kind::falling:
            return "fall(" + name + ")";
        case Input::Kind::previous:
            return "previous";
        case Input::Kind::rewritten:
            return name + "'";
    }
    return name;
}

Formula Formula::constant(bool value) {
    return Formula(std::make_shared<const Node>(Node{Node::Op::constant, value}));
}

Formula Formula::of(Input input) {
    return Formula(std::make_shared<const Node>(Node{Node::Op::input, false, input}));
}

// Removes a negation rather than stacking a second, so !!X0 gives back the node of X0.
Formula operator!(const Formula& a) {
    const Formula::Node& n = *a.node_;
    if (n.op == Formula::Node::Op::constant) return Formula::constant(!n.value);
    if (n.op == Formula::Node::Op::negation) return n.left;
    return Formula(std::make_shared<const Formula::Node>(
        Formula::Node{Formula::Node::Op::negation, false, {}, a}));
}

Formula operator&(const Formula& a, const Formula& b) {
    using Node = Formula::Node;
    // Tries the constant on either side: 1 & X0 gives X0, 0 & X0 gives the 0.
    for (const auto& [one, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        if (one->node_->op == Node::Op::constant) return one->node_->value ? *other : *one;
    }
    return Formula(std::make_shared<const Node>(Node{Node::Op::conjunction, false, {}, a, b}));
}

// Mirrors operator&: a 1 decides the result and a 0 drops out. Only left halves are compared for a
// common factor, so X1 & X0 | X2 & X0 stays a disjunction.
Formula operator|(const Formula& a, const Formula& b) {
    using Node = Formula::Node;
    for (const auto& [one, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        if (one->node_->op == Node::Op::constant) return one->node_->value ? *one : *other;
    }
    // Two paths through the same node: p & a | p & b = p & (a | b).
    if (a.node_->op == Node::Op::conjunction && b.node_->op == Node::Op::conjunction &&
        a.node_->left == b.node_->left)
        return a.node_->left & (a.node_->right | b.node_->right);
    return Formula(std::make_shared<const Node>(Node{Node::Op::disjunction, false, {}, a, b}));
}

// The second side is skipped when the first decides, so `value` may not be called for each input
// in the tree.
bool Formula::evaluate(const std::function<bool(const Input&)>& value) const {
    switch (node_->op) {
        case Node::Op::constant:
            return node_->value;
        case Node::Op::input:
            return value(node_->input);
        case Node::Op::negation:
            return !node_->left.evaluate(value);
        case Node::Op::conjunction:
            return node_->left.evaluate(value) && node_->right.evaluate(value);
        case Node::Op::disjunction:
            return node_->left.evaluate(value) || node_->right.evaluate(value);
    }
    return false;
}

void Formula::collect_inputs(std::set<Input>& inputs) const {
    if (node_->op == Node::Op::input) inputs.insert(node_->input);
    // The null children of a leaf end the recursion.
    if (node_->left.node_) node_->left.collect_inputs(inputs);
    if (node_->right.node_) node_->right.collect_inputs(inputs);
}

std::string Formula::text() const {
    switch (node_->op) {
        case Node::Op::constant:
            return node_->value ? "1" : "0";
        case Node::Op::input:
            return input_name(node_->input);
        case Node::Op::negation: {
            const Node::Op inner = node_->left.node_->op;
            const bool single = inner == Node::Op::input || inner == Node::Op::negation;
            return single ? "!" + node_->left.text() : "!(" + node_->left.text() + ")";
        }
        case Node::Op::conjunction:
        case Node::Op::disjunction:
            break;
    }
    // A chain of one operator reads without parentheses; the other operator
    // inside it is put in them.
    const auto operand = [this](const Formula& side) {
        // Grouping within a chain is lost in the text: (X0 & X1) & X2 and X0 & (X1 & X2) print
        // alike, though operator== tells them apart.
        const Node::Op inner = side.node_->op;
        const bool other = (inner == Node::Op::conjunction || inner == Node::Op::disjunction) &&
                           inner != node_->op;
        return other ? "(" + side.text() + ")" : side.text();
    };
    const char* joint = node_->op == Node::Op::conjunction ? " & " : " | ";
    return operand(node_->left) + joint + operand(node_->right);
}

// Compares shape, not meaning: X0 & X1 and X1 & X0 are different. Shared subtrees are settled by
// their pointer without a walk.
bool Formula::operator==(const Formula& other) const {
    if (node_ == other.node_) return true;
    const Node& a = *node_;
    const Node& b = *other.node_;
    if (a.op != b.op || a.value != b.value || a.input != b.input) return false;
    // Both pointers must be set before the recursive call, which reads through them; two leaves'
    // null children already match as equal pointers.
    const auto same = [](const Formula& x, const Formula& y) {
        return x.node_ == y.node_ || (x.node_ && y.node_ && x == y);
    };
    return same(a.left, b.left) && same(a.right, b.right);
}

}  // namespace sim
