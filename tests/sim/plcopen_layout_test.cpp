// Foreign LD networks against their meaning: each network's outputs are
// worked out here from its connections alone, and compared with a scan of
// the program the import lays out, over every combination of its inputs.
// Hand-written networks, then random series/parallel networks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "il/checker.h"
#include "model/program_text.h"
#include "sim/plcopen_import.h"
#include "sim/program.h"
#include "sim/scan.h"
#include "tests/support/foreign_ld.h"

namespace {

constexpr int kInputs = 6;  // the networks read X0..X5

// A foreign LD body as its elements and their connections.
struct Net {
    enum class Kind { rail, contact, inverter, coil };
    struct Element {
        Kind kind;
        int number;             // of the contact's X or the coil's Y
        bool negated;           // a normally closed contact
        std::vector<int> from;  // localIds its input is connected to
    };
    std::map<int, Element> elements;  // by localId

    int add(Kind kind, int number, bool negated, std::vector<int> from) {
        const int id = static_cast<int>(elements.size()) + 1;
        elements[id] = {kind, number, negated, std::move(from)};
        return id;
    }
    int rail() { return add(Kind::rail, 0, false, {}); }
    int contact(int x, std::vector<int> from, bool negated = false) {
        return add(Kind::contact, x, negated, std::move(from));
    }
    int inverter(std::vector<int> from) { return add(Kind::inverter, 0, false, std::move(from)); }
    int coil(int y, std::vector<int> from) { return add(Kind::coil, y, false, std::move(from)); }

    // The body in the given order of its elements.
    std::string xml(const std::vector<int>& order) const {
        std::string ld;
        for (const int id : order) {
            const Element& e = elements.at(id);
            switch (e.kind) {
                case Kind::rail:
                    ld += foreign_ld::rail(id);
                    break;
                case Kind::contact:
                    ld += foreign_ld::contact(id, "X" + std::to_string(e.number), e.from,
                                              e.negated ? "negated=\"true\"" : "");
                    break;
                case Kind::inverter:
                    ld += foreign_ld::not_block(id, e.from);
                    break;
                case Kind::coil:
                    ld += foreign_ld::coil(id, "Y" + std::to_string(e.number), e.from);
                    break;
            }
        }
        return foreign_ld::project(ld);
    }

    std::string xml() const {
        std::vector<int> order;
        for (const auto& [id, element] : elements) order.push_back(id);
        return xml(order);
    }

    // The power an element passes on: an OR of its connections, then what
    // the element does with it.
    bool power(int id, unsigned inputs) const {
        const Element& e = elements.at(id);
        if (e.kind == Kind::rail) return true;
        bool in = false;
        for (const int source : e.from) in = in || power(source, inputs);
        switch (e.kind) {
            case Kind::contact:
                return in && (((inputs >> e.number) & 1u) != 0) != e.negated;
            case Kind::inverter:
                return !in;
            default:
                return in;
        }
    }
};

// Scans the program imported for every combination of the inputs; a
// failure names the combination, the coil and the rows.
void expect_meaning(const Net& net, const model::RowList& head, const std::string& what) {
    std::string rows;
    for (const model::Row* row = head.get(); row != nullptr; row = row->next)
        rows += model::row_text(*row) + "\n";
    ASSERT_EQ(il::check_program(head.get()), 0) << what << "\n" << rows;
    const std::variant<sim::Program, sim::Refusal> compiled = sim::compile(head.get());
    ASSERT_TRUE(std::holds_alternative<sim::Program>(compiled)) << what;
    const sim::Program& program = std::get<sim::Program>(compiled);
    for (unsigned inputs = 0; inputs < (1u << kInputs); ++inputs) {
        sim::State state(program);
        for (int x = 0; x < kInputs; ++x) state.set_input(x, ((inputs >> x) & 1u) != 0);
        sim::run_scan(program, state);
        for (const auto& [id, element] : net.elements) {
            if (element.kind != Net::Kind::coil) continue;
            ASSERT_EQ(state.bit({sim::Letter::Y, element.number}), net.power(id, inputs))
                << what << ": Y" << element.number << " with inputs " << inputs << "\n"
                << rows;
        }
    }
}

struct Fixture {
    const char* what;
    Net (*build)();
};

// Elements written as other editors write them: each element lists the
// elements its input is connected to; an OR is several of them.
const Fixture kFixtures[] = {
    {"(X0 X1) | X2",
     [] {
         Net n;
         const int r = n.rail(), a = n.contact(0, {r}), b = n.contact(1, {a});
         n.coil(0, {b, n.contact(2, {r})});
         return n;
     }},
    {"X0 ((X1 X2) | X3) X4",
     [] {
         Net n;
         const int r = n.rail(), a = n.contact(0, {r}), c = n.contact(2, {n.contact(1, {a})});
         n.coil(0, {n.contact(4, {c, n.contact(3, {a})})});
         return n;
     }},
    {"(X0 | X1) (X2 | !X3)",
     [] {
         Net n;
         const int r = n.rail(), a = n.contact(0, {r}), b = n.contact(1, {r});
         n.coil(1, {n.contact(2, {a, b}), n.contact(3, {a, b}, true)});
         return n;
     }},
    {"((X0 X1) | (X2 X3)) X4 | X5",
     [] {
         Net n;
         const int r = n.rail();
         const int ab = n.contact(1, {n.contact(0, {r})}), cd = n.contact(3, {n.contact(2, {r})});
         n.coil(2, {n.contact(4, {ab, cd}), n.contact(5, {r})});
         return n;
     }},
    {"X0 (X1 | X2 (X3 | X4 X5)) nested three deep",
     [] {
         Net n;
         const int r = n.rail(), a = n.contact(0, {r}), c = n.contact(2, {a});
         const int inner = n.contact(5, {n.contact(4, {c})});
         n.coil(0, {n.contact(1, {a}), n.contact(3, {c}), inner});
         return n;
     }},
    {"(X0 X1 X2) | X3 | (X4 X5), branches of three widths",
     [] {
         Net n;
         const int r = n.rail();
         const int abc = n.contact(2, {n.contact(1, {n.contact(0, {r})})});
         const int ef = n.contact(5, {n.contact(4, {r})});
         n.coil(0, {abc, n.contact(3, {r}), ef});
         return n;
     }},
    {"NOT of a parallel: !(X0 X1 | X2) X3",
     [] {
         Net n;
         const int r = n.rail(), b = n.contact(1, {n.contact(0, {r})});
         n.coil(0, {n.contact(3, {n.inverter({b, n.contact(2, {r})})})});
         return n;
     }},
    {"two coils after one start: X0 X1 -> Y0, X0 (X2 X3 | X4) -> Y1",
     [] {
         Net n;
         const int r = n.rail(), a = n.contact(0, {r});
         n.coil(0, {n.contact(1, {a})});
         n.coil(1, {n.contact(3, {n.contact(2, {a})}), n.contact(4, {a})});
         return n;
     }},
    {"a parallel reaching column 8: X0 X1 X2 X3 X4 X5 X0 (X1 X2 | X3)",
     [] {
         Net n;
         int at = n.rail();
         for (const int x : {0, 1, 2, 3, 4, 5, 0}) at = n.contact(x, {at});
         n.coil(0, {n.contact(2, {n.contact(1, {at})}), n.contact(3, {at})});
         return n;
     }},
    {"branches that begin alike, written apart: X0 X1 X2 | X0 X1 X3 | X0 X4",
     [] {
         Net n;
         const int r = n.rail();
         const int p = n.contact(2, {n.contact(1, {n.contact(0, {r})})});
         const int q = n.contact(3, {n.contact(1, {n.contact(0, {r})})});
         n.coil(0, {p, q, n.contact(4, {n.contact(0, {r})})});
         return n;
     }},
    {"a parallel in a parallel's first branch: ((X0 | X1) X2 | X3) X4",
     [] {
         Net n;
         const int r = n.rail();
         const int c = n.contact(2, {n.contact(0, {r}), n.contact(1, {r})});
         n.coil(0, {n.contact(4, {c, n.contact(3, {r})})});
         return n;
     }},
    {"a branch that starts with NOT: X0 (!X0' | X1) where !X0' inverts X0's power",
     [] {
         Net n;
         const int r = n.rail(), a = n.contact(0, {r});
         n.coil(0, {n.contact(2, {n.inverter({a}), n.contact(1, {a})})});
         return n;
     }},
};

TEST(PlcopenLayout, HandWrittenNetworksMeanWhatTheirConnectionsSay) {
    for (const Fixture& fixture : kFixtures) {
        const Net net = fixture.build();
        std::variant<model::RowList, std::string> read = sim::import_plcopen_xml(net.xml());
        ASSERT_TRUE(std::holds_alternative<model::RowList>(read))
            << fixture.what << ": " << std::get<std::string>(read);
        expect_meaning(net, std::get<model::RowList>(read), fixture.what);
    }
}

// Random series/parallel networks, at most nine columns wide, each element
// connected to what powers it, written in a shuffled order.
class RandomNet {
  public:
    explicit RandomNet(std::uint32_t seed) : random_(seed) {}

    Net build() {
        Net net;
        net_ = &net;
        const int rail = net.rail();
        if (below(3) == 0) {  // two coils after one start
            auto [start, width] = emit(2, 4, {rail});
            net.coil(0, emit(2, 9 - width, start).first);
            net.coil(1, emit(2, 9 - width, start).first);
        } else {
            net.coil(0, emit(3, 9, {rail}).first);
        }
        return net;
    }

    std::vector<int> order(const Net& net) {
        std::vector<int> ids;
        for (const auto& [id, element] : net.elements) ids.push_back(id);
        std::shuffle(ids.begin(), ids.end(), random_);
        return ids;
    }

  private:
    int below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

    // Elements powered by `from`, at most `width` columns wide: the elements
    // whose outputs make its power, and the columns taken.
    std::pair<std::vector<int>, int> emit(int depth, int width, std::vector<int> from) {
        const int shape = depth == 0 || width == 1 ? 0 : below(3);
        if (shape == 0) {
            if (below(8) == 0) return {{net_->inverter(from)}, 1};
            return {{net_->contact(below(kInputs), from, below(3) == 0)}, 1};
        }
        if (shape == 1) {
            auto [first, used] = emit(depth - 1, width - 1, from);
            auto [second, more] = emit(depth - 1, width - used, first);
            return {second, used + more};
        }
        std::vector<int> outputs;
        int widest = 0;
        for (int branches = 2 + below(2); branches > 0; --branches) {
            auto [branch, used] = emit(depth - 1, width, from);
            outputs.insert(outputs.end(), branch.begin(), branch.end());
            widest = std::max(widest, used);
        }
        return {outputs, widest};
    }

    std::mt19937 random_;
    Net* net_ = nullptr;
};

TEST(PlcopenLayout, RandomSeriesParallelNetworksMeanWhatTheirConnectionsSay) {
    int laid = 0, refused = 0;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        RandomNet generator(seed);
        const Net net = generator.build();
        std::variant<model::RowList, std::string> read =
            sim::import_plcopen_xml(net.xml(generator.order(net)));
        if (const std::string* why = std::get_if<std::string>(&read)) {
            // The one tree the grid cannot draw: two branches of one
            // parallel that each start with a NOT or a plain connection.
            EXPECT_NE(why->find("begin with a NOT block or a plain connection"), std::string::npos)
                << "seed " << seed << ": " << *why;
            ++refused;
            continue;
        }
        expect_meaning(net, std::get<model::RowList>(read), "seed " + std::to_string(seed));
        if (::testing::Test::HasFatalFailure()) return;
        ++laid;
    }
    EXPECT_GT(laid, 300);
    std::printf("%d random networks laid out and scanned alike, %d refused\n", laid, refused);
}

// Y1 after the first scan with X0 on, Y0 = X0 and Y1 = Y0 read from the
// rail `second_rail` powers.
bool y1_after_one_scan(int second_rail) {
    using namespace foreign_ld;
    const std::string xml = project(rail(1) + rail(6) + contact(2, "X0", {1}) + coil(3, "Y0", {2}) +
                                    contact(4, "Y0", {second_rail}) + coil(5, "Y1", {4}));
    std::variant<model::RowList, std::string> read = sim::import_plcopen_xml(xml);
    EXPECT_TRUE(std::holds_alternative<model::RowList>(read)) << std::get<std::string>(read);
    if (!std::holds_alternative<model::RowList>(read)) return false;
    const sim::Program program =
        std::get<sim::Program>(sim::compile(std::get<model::RowList>(read).get()));
    sim::State state(program);
    state.set_input(0, true);
    sim::run_scan(program, state);
    EXPECT_TRUE(state.bit({sim::Letter::Y, 0}));
    return state.bit({sim::Letter::Y, 1});
}

TEST(PlcopenLayout, OutputsOfOneRailReadEachOtherAsTheNetworkFoundThem) {
    EXPECT_FALSE(y1_after_one_scan(1));  // one network: Y0 as it was before the network acted
    EXPECT_TRUE(y1_after_one_scan(6));   // networks apart: the Y0 the network above wrote
}

TEST(PlcopenLayout, ANetworkWiderThanNineColumnsIsRefused) {
    Net n;
    int at = n.rail();
    for (int k = 0; k < 8; ++k) at = n.contact(k % kInputs, {at});
    n.coil(0, {n.contact(0, {n.contact(1, {at})}), n.contact(2, {at})});
    const std::variant<model::RowList, std::string> read = sim::import_plcopen_xml(n.xml());
    ASSERT_TRUE(std::holds_alternative<std::string>(read));
    EXPECT_EQ(std::get<std::string>(read),
              "element 11 (contact): its network is too wide for nine columns");
}

}  // namespace
