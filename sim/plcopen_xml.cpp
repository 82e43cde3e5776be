// The LD body is drawn on the editor's grid: column x of row y has its
// elements at cell (x, y), each network between a left rail and a right rail
// spanning its rows. Power runs as the simulator finds it: the node at the
// left edge of column x is fed by every element of column x - 1 whose row is
// joined to it there, a wire passing its own node on unchanged.
#include "sim/plcopen_xml.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <vector>

#include "model/program_text.h"
#include "model/text_field.h"
#include "sim/operand.h"
#include "sim/xml_writer.h"

namespace sim {

namespace {

// The drawing's grid, in the coordinate units of the file.
constexpr long kRailX = 20;
constexpr long kRailWidth = 3;
constexpr long kFirstCellX = 40;
constexpr long kCellWidth = 80;
constexpr long kTopY = 20;
constexpr long kRowHeight = 80;
constexpr long kElementInset = 30;  // an element's left edge inside its cell
constexpr long kContactWidth = 21;
constexpr long kContactHeight = 20;
constexpr long kBlockWidth = 50;
constexpr long kPinSpacing = 15;  // between a block's pins
constexpr long kConstantWidth = 40;
constexpr long kRightRailX = kFirstCellX + kCellWidth * model::kGridColumns + 40;

struct Point {
    long x;
    long y;
};

long centre_y(std::uint32_t row) {
    return kTopY + kRowHeight * static_cast<long>(row) + kRowHeight / 2;
}
long element_x(int column) {
    return kFirstCellX + kCellWidth * column + kElementInset;
}

std::string number(long value) {
    return std::to_string(value);
}

// Where power comes from: an element's output (a block's named pin) or a
// point of the left rail.
struct Source {
    std::uint32_t id;
    Point out;
    std::string_view pin;  // a block's output parameter, "" for others
};
using Node = std::vector<Source>;

// The sources of several edges joined in one node, each element once.
void join_into(Node& node, const Node& more) {
    for (const Source& source : more) {
        const bool known = std::any_of(node.begin(), node.end(),
                                       [&](const Source& s) { return s.id == source.id; });
        if (!known) node.push_back(source);
    }
}

std::string canonical_name(const char* text) {
    return operand_name(*parse_operand(text));
}

// The variable text a contact reads: a timer's or counter's output bit.
std::string contact_variable(const char* text) {
    const Operand operand = *parse_operand(text);
    const std::string name = operand_name(operand);
    return operand.letter == Letter::T || operand.letter == Letter::C ? name + ".Q" : name;
}

bool is_block_output(const Output& output) {
    const Letter letter = operand_at(output.bit).letter;
    return output.act == Act::timer || output.act == Act::counter ||
           (output.act == Act::reset && (letter == Letter::T || letter == Letter::C));
}

// What a network's elements read and write, as far as the order of a
// generator's calls is concerned.
struct NetworkBits {
    std::set<std::uint16_t> read;          // its contacts' operands
    std::set<std::uint16_t> coil_written;  // operands of its coils
    std::set<std::uint16_t> blocks;        // its timers' and counters' instances
};

NetworkBits bits_of(const Program& program, const Network& network) {
    NetworkBits bits;
    for (std::uint32_t y = network.first; y < network.first + network.count; ++y) {
        const FlatRow& row = program.rows[y];
        for (const FlatCell& cell : row.cells) {
            if (cell.pass != Pass::nothing && cell.pass != Pass::wire &&
                cell.pass != Pass::inverter)
                bits.read.insert(cell.bit);
        }
        if (row.output.act == Act::nothing || row.output.act == Act::end) continue;
        (is_block_output(row.output) ? bits.blocks : bits.coil_written).insert(row.output.bit);
    }
    return bits;
}

bool meet(const std::set<std::uint16_t>& a, const std::set<std::uint16_t>& b) {
    return std::any_of(a.begin(), a.end(), [&](std::uint16_t bit) { return b.contains(bit); });
}

// Beremiz's generator calls the blocks that have an executionOrderId first,
// in that order, then the coils in the body's order, then the other blocks.
// A network's timers and counters are called first unless coils of a network
// above share a bit with them and none below does: those are left unordered,
// after the coils. The first rows of those networks.
std::set<std::uint32_t> blocks_after_coils(const Program& program) {
    std::vector<NetworkBits> bits;
    for (const Network& network : program.networks) bits.push_back(bits_of(program, network));
    const auto shares = [&](std::size_t coils, std::size_t blocks) {
        return meet(bits[coils].coil_written, bits[blocks].read) ||
               meet(bits[coils].read, bits[blocks].blocks);
    };
    std::set<std::uint32_t> after;
    for (std::size_t b = 0; b < bits.size(); ++b) {
        if (bits[b].blocks.empty()) continue;
        bool above = false, below = false;
        for (std::size_t c = 0; c < bits.size(); ++c) {
            if (c == b || bits[c].coil_written.empty() || !shares(c, b)) continue;
            (c < b ? above : below) = true;
        }
        if (above && !below) after.insert(program.networks[b].first);
    }
    return after;
}

class BodyWriter {
  public:
    BodyWriter(XmlWriter& xml, const Program& program, const std::vector<const model::Row*>& rows)
        : xml_(xml),
          program_(program),
          rows_(rows),
          blocks_after_coils_(blocks_after_coils(program)) {
        for (const FlatRow& row : program.rows) {
            if (row.output.act == Act::reset) reset_.insert(row.output.bit);
            if (row.output.act == Act::counter) counted_.insert(row.output.bit);
        }
    }

    void network(const Network& network) {
        if (!has_elements(network)) return;
        const std::uint32_t rail = next_id_++;
        blocks_first_ = calls_block(network) && !blocks_after_coils_.contains(network.first);
        left_rail(rail, network);
        std::vector<Node> nodes(network.count);
        for (std::uint32_t r = 0; r < network.count; ++r)
            nodes[r] = {Source{rail, {kRailX + kRailWidth, centre_y(network.first + r)}, {}}};
        std::vector<Node> passed(network.count);
        for (int x = 0; x < kPassColumns; ++x) {
            for (std::uint32_t r = 0; r < network.count; ++r)
                passed[r] = cell(network.first + r, x, nodes[r]);
            join(network, x + 1, passed, nodes);
        }
        std::vector<Source> outputs;
        for (std::uint32_t r = 0; r < network.count; ++r)
            output(network.first + r, nodes[r], outputs);
        if (!outputs.empty()) right_rail(network, outputs);
    }

  private:
    bool has_elements(const Network& network) const {
        for (std::uint32_t y = network.first; y < network.first + network.count; ++y) {
            const FlatRow& row = program_.rows[y];
            if (row.output.act != Act::nothing) return true;
            for (const FlatCell& cell : row.cells)
                if (cell.pass != Pass::nothing) return true;
        }
        return false;
    }

    // Whether an output of the network is a timer's or counter's block.
    bool calls_block(const Network& network) const {
        for (std::uint32_t y = network.first; y < network.first + network.count; ++y)
            if (is_block_output(program_.rows[y].output)) return true;
        return false;
    }

    // Rows joined at the left edge of `column` share one node.
    void join(const Network& network, int column, const std::vector<Node>& passed,
              std::vector<Node>& nodes) const {
        const unsigned boundary = 1u << column;
        for (std::uint32_t top = 0; top < network.count;) {
            std::uint32_t bottom = top;
            Node node = passed[top];
            while (bottom + 1 < network.count &&
                   (program_.rows[network.first + bottom].joined_below & boundary) != 0)
                join_into(node, passed[++bottom]);
            for (std::uint32_t r = top; r <= bottom; ++r) nodes[r] = node;
            top = bottom + 1;
        }
    }

    void left_rail(std::uint32_t id, const Network& network) {
        xml_.open("leftPowerRail", {{"localId", number(id)},
                                    {"width", number(kRailWidth)},
                                    {"height", number(kRowHeight * network.count)}});
        xml_.empty("position",
                   {{"x", number(kRailX)}, {"y", number(kTopY + kRowHeight * network.first)}});
        for (std::uint32_t r = 0; r < network.count; ++r) {
            xml_.open("connectionPointOut", {{"formalParameter", ""}});
            xml_.empty("relPosition",
                       {{"x", number(kRailWidth)}, {"y", number(kRowHeight * r + kRowHeight / 2)}});
            xml_.close("connectionPointOut");
        }
        xml_.close("leftPowerRail");
    }

    void right_rail(const Network& network, const std::vector<Source>& outputs) {
        const long top = kTopY + kRowHeight * network.first;
        xml_.open("rightPowerRail", {{"localId", number(next_id_++)},
                                     {"width", number(kRailWidth)},
                                     {"height", number(kRowHeight * network.count)}});
        xml_.empty("position", {{"x", number(kRightRailX)}, {"y", number(top)}});
        for (const Source& output : outputs) {
            const Point in{kRightRailX, output.out.y};
            connection_point_in({0, output.out.y - top}, in, {output});
        }
        xml_.close("rightPowerRail");
    }

    // The wire from each source to the input point `in`, as drawn: straight
    // along a row, else across to a column just left of the input and down.
    void connection_point_in(Point relative, Point in, const Node& sources) {
        xml_.open("connectionPointIn");
        xml_.empty("relPosition", {{"x", number(relative.x)}, {"y", number(relative.y)}});
        for (const Source& source : sources) {
            if (source.pin.empty()) {
                xml_.open("connection", {{"refLocalId", number(source.id)}});
            } else {
                xml_.open("connection", {{"refLocalId", number(source.id)},
                                         {"formalParameter", std::string(source.pin)}});
            }
            point(in);
            if (source.out.y != in.y) {
                point({in.x - 10, in.y});
                point({in.x - 10, source.out.y});
            }
            point(source.out);
            xml_.close("connection");
        }
        xml_.close("connectionPointIn");
    }

    void point(Point p) { xml_.empty("position", {{"x", number(p.x)}, {"y", number(p.y)}}); }

    void connection_point_out(Point relative) {
        xml_.open("connectionPointOut");
        xml_.empty("relPosition", {{"x", number(relative.x)}, {"y", number(relative.y)}});
        xml_.close("connectionPointOut");
    }

    // The sources cell (column, y) passes to its right edge.
    Node cell(std::uint32_t y, int column, const Node& in) {
        const FlatCell& flat = program_.rows[y].cells[column];
        const model::Cell& source = rows_[y]->cells[column];
        switch (flat.pass) {
            case Pass::nothing:
                return {};
            case Pass::wire:
                return in;
            case Pass::inverter:
                return {inverter(y, column, in)};
            case Pass::open_contact:
            case Pass::closed_contact:
            case Pass::rising_contact:
            case Pass::falling_contact:
                break;
        }
        const std::uint32_t id = next_id_++;
        const char* edge = flat.pass == Pass::rising_contact    ? "rising"
                           : flat.pass == Pass::falling_contact ? "falling"
                                                                : "none";
        const Point at{element_x(column), centre_y(y) - kContactHeight / 2};
        xml_.open("contact", {{"localId", number(id)},
                              {"width", number(kContactWidth)},
                              {"height", number(kContactHeight)},
                              {"negated", flat.pass == Pass::closed_contact ? "true" : "false"},
                              {"edge", edge}});
        point(at);
        connection_point_in({0, kContactHeight / 2}, {at.x, centre_y(y)}, in);
        connection_point_out({kContactWidth, kContactHeight / 2});
        xml_.text("variable", contact_variable(source.name));
        xml_.close("contact");
        return {Source{id, {at.x + kContactWidth, centre_y(y)}, {}}};
    }

    // A NOT of a network whose timer or counter is called first is ordered
    // before it; another is computed where the block or coil reading it is.
    Source inverter(std::uint32_t y, int column, const Node& in) {
        const std::uint32_t id = next_id_++;
        const Point at{element_x(column), centre_y(y) - kContactHeight / 2};
        std::vector<XmlAttribute> attributes{{"localId", number(id)},
                                             {"width", number(kContactWidth + 10)},
                                             {"height", number(2 * kContactHeight)},
                                             {"typeName", "NOT"}};
        if (blocks_first_) attributes.emplace_back("executionOrderId", number(++order_));
        xml_.open("block", attributes);
        point(at);
        xml_.open("inputVariables");
        pin_in("IN", 0, at, in);
        xml_.close("inputVariables");
        xml_.empty("inOutVariables");
        xml_.open("outputVariables");
        pin_out("OUT", 0, kContactWidth + 10);
        xml_.close("outputVariables");
        xml_.close("block");
        return {id, {at.x + kContactWidth + 10, centre_y(y)}, "OUT"};
    }

    // Pin `index` of a block at `at`, its input fed by `sources`.
    void pin_in(std::string_view name, int index, Point at, const Node& sources) {
        const long dy = kContactHeight / 2 + kPinSpacing * index;
        xml_.open("variable", {{"formalParameter", std::string(name)}});
        connection_point_in({0, dy}, {at.x, at.y + dy}, sources);
        xml_.close("variable");
    }
    void pin_out(std::string_view name, int index, long width) {
        xml_.open("variable", {{"formalParameter", std::string(name)}});
        connection_point_out({width, kContactHeight / 2 + kPinSpacing * index});
        xml_.close("variable");
    }

    // An inVariable with a constant for pin `index` of the block at `at`.
    Source constant(const std::string& expression, int index, Point at) {
        const std::uint32_t id = next_id_++;
        const long y = at.y + kContactHeight / 2 + kPinSpacing * index;
        const Point left{at.x - 10 - kConstantWidth, y - kContactHeight / 2};
        xml_.open("inVariable", {{"localId", number(id)},
                                 {"width", number(kConstantWidth)},
                                 {"height", number(kContactHeight)}});
        point(left);
        connection_point_out({kConstantWidth, kContactHeight / 2});
        xml_.text("expression", expression);
        xml_.close("inVariable");
        return {id, {left.x + kConstantWidth, y}, {}};
    }

    void output(std::uint32_t y, const Node& in, std::vector<Source>& outputs) {
        const FlatRow& flat = program_.rows[y];
        const model::Cell& cell = rows_[y]->cells[model::kOutputColumn];
        const Point at{element_x(model::kOutputColumn), centre_y(y) - kContactHeight / 2};
        switch (flat.output.act) {
            case Act::nothing:
                return;
            case Act::coil:
                outputs.push_back(coil(at, in, canonical_name(cell.name), "none", "none"));
                return;
            case Act::set:
                outputs.push_back(coil(at, in, canonical_name(cell.parameter), "none", "set"));
                return;
            case Act::reset:
                outputs.push_back(reset(at, in, *parse_operand(cell.parameter)));
                return;
            case Act::pulse_rise:
                outputs.push_back(coil(at, in, canonical_name(cell.parameter), "rising", "none"));
                return;
            case Act::pulse_fall:
                outputs.push_back(coil(at, in, canonical_name(cell.parameter), "falling", "none"));
                return;
            case Act::timer:
                outputs.push_back(timer(at, in, canonical_name(cell.name), flat.output.preset));
                return;
            case Act::counter:
                outputs.push_back(counter(at, in, canonical_name(cell.name), flat.output.preset));
                return;
            case Act::end:
                end(at, in);
                return;
        }
    }

    Source coil(Point at, const Node& in, const std::string& variable, const char* edge,
                const char* storage) {
        const std::uint32_t id = next_id_++;
        xml_.open("coil", {{"localId", number(id)},
                           {"width", number(kContactWidth)},
                           {"height", number(kContactHeight)},
                           {"negated", "false"},
                           {"edge", edge},
                           {"storage", storage},
                           {"executionOrderId", number(++order_)}});
        point(at);
        connection_point_in({0, kContactHeight / 2}, {at.x, at.y + kContactHeight / 2}, in);
        connection_point_out({kContactWidth, kContactHeight / 2});
        xml_.text("variable", variable);
        xml_.close("coil");
        return {id, {at.x + kContactWidth, at.y + kContactHeight / 2}, {}};
    }

    // OUT Tn Kk: the timer as a TON with a preset of k times 100 ms. A timer
    // that a RET resets is called with EN TRUE, since the RET's call leaves
    // EN as its power left it.
    Source timer(Point at, const Node& in, const std::string& name, std::int32_t preset) {
        if (!reset_.contains(bit_index(*parse_operand(name.c_str())))) {
            const Source time = constant("T#" + std::to_string(preset * 100) + "ms", 1, at);
            return block("TON", name, at, {{"IN", in}, {"PT", {time}}}, {"Q", "ET"});
        }
        const Source enable = constant("TRUE", 0, at);
        const Source time = constant("T#" + std::to_string(preset * 100) + "ms", 2, at);
        return block("TON", name, at, {{"EN", {enable}}, {"IN", in}, {"PT", {time}}},
                     {"ENO", "Q", "ET"});
    }

    // OUT Cn Kk: the counter as a CTU counting power's rising edges up to k.
    Source counter(Point at, const Node& in, const std::string& name, std::int32_t preset) {
        const Source reset = constant("FALSE", 1, at);
        const Source limit = constant(std::to_string(preset), 2, at);
        return block("CTU", name, at, {{"CU", in}, {"R", {reset}}, {"PV", {limit}}}, {"Q", "CV"});
    }

    // RET: a reset coil on a bit; on a timer, its TON called only when
    // powered (EN) with IN FALSE, which clears Q, ET and the edge it starts
    // on; on a counter, its CTU with power on R, which clears CV and Q (CU
    // left out: the call sees no new edge; PV kept, or 1 for a counter no
    // coil counts, so that Q stays off).
    Source reset(Point at, const Node& in, Operand operand) {
        const std::string name = operand_name(operand);
        if (operand.letter == Letter::T) {
            const Source off = constant("FALSE", 1, at);
            return block("TON", name, at, {{"EN", in}, {"IN", {off}}}, {"ENO"});
        }
        if (operand.letter == Letter::C) {
            if (counted_.contains(bit_index(operand)))
                return block("CTU", name, at, {{"R", in}}, {"Q"});
            const Source limit = constant("1", 1, at);
            return block("CTU", name, at, {{"R", in}, {"PV", {limit}}}, {"Q"});
        }
        return coil(at, in, name, "none", "reset");
    }

    struct PinIn {
        std::string_view name;
        Node sources;
    };
    Source block(const char* type, const std::string& instance, Point at,
                 const std::vector<PinIn>& inputs,
                 std::initializer_list<std::string_view> outputs) {
        const std::uint32_t id = next_id_++;
        const long height = kContactHeight + kPinSpacing * static_cast<long>(inputs.size() - 1);
        std::vector<XmlAttribute> attributes{{"localId", number(id)},
                                             {"width", number(kBlockWidth)},
                                             {"height", number(height)},
                                             {"typeName", type},
                                             {"instanceName", instance}};
        if (blocks_first_) attributes.emplace_back("executionOrderId", number(++order_));
        xml_.open("block", attributes);
        point(at);
        xml_.open("inputVariables");
        for (std::size_t i = 0; i < inputs.size(); ++i)
            pin_in(inputs[i].name, static_cast<int>(i), at, inputs[i].sources);
        xml_.close("inputVariables");
        xml_.empty("inOutVariables");
        xml_.open("outputVariables");
        int index = 0;
        for (const std::string_view output : outputs) pin_out(output, index++, kBlockWidth);
        xml_.close("outputVariables");
        xml_.close("block");
        return {id, {at.x + kBlockWidth, at.y + kContactHeight / 2}, *outputs.begin()};
    }

    // END: the scan ends here when powered.
    void end(Point at, const Node& in) {
        xml_.open("return", {{"localId", number(next_id_++)},
                             {"width", number(kContactWidth)},
                             {"height", number(kContactHeight)}});
        point(at);
        connection_point_in({0, kContactHeight / 2}, {at.x, at.y + kContactHeight / 2}, in);
        xml_.close("return");
    }

    XmlWriter& xml_;
    const Program& program_;
    const std::vector<const model::Row*>& rows_;
    std::set<std::uint16_t> reset_;    // timers and counters a RET resets
    std::set<std::uint16_t> counted_;  // counters with a coil
    std::uint32_t next_id_ = 1;
    std::uint32_t order_ = 0;  // the scan's order of blocks and coils, for generators
    const std::set<std::uint32_t> blocks_after_coils_;  // networks, by first row
    bool blocks_first_ = false;  // the network's NOT and timer or counter blocks are ordered
};

// Xn and Yn at the controller's bit addresses, Mn and Sn plain, timers and
// counters as the instances of their blocks.
void declare(XmlWriter& xml, Operand operand) {
    const std::string name = operand_name(operand);
    const std::string byte_bit =
        std::to_string(operand.number / 8) + "." + std::to_string(operand.number % 8);
    switch (operand.letter) {
        case Letter::X:
            xml.open("variable", {{"name", name}, {"address", "%IX" + byte_bit}});
            break;
        case Letter::Y:
            xml.open("variable", {{"name", name}, {"address", "%QX" + byte_bit}});
            break;
        default:
            xml.open("variable", {{"name", name}});
    }
    xml.open("type");
    if (operand.letter == Letter::T) {
        xml.empty("derived", {{"name", "TON"}});
    } else if (operand.letter == Letter::C) {
        xml.empty("derived", {{"name", "CTU"}});
    } else {
        xml.empty("BOOL");
    }
    xml.close("type");
    xml.close("variable");
}

void program_rows(XmlWriter& xml, const std::vector<const model::Row*>& rows) {
    std::string text;
    for (const model::Row* row : rows) {
        text += model::row_text(*row);
        text += '\n';
    }
    xml.open("addData");
    xml.open("data", {{"name", std::string(kProgramRowsData)}, {"handleUnknown", "discard"}});
    xml.open("programRows", {{"xmlns", std::string(kProgramRowsData)}});
    xml.lines(text);
    xml.close("programRows");
    xml.close("data");
    xml.close("addData");
}

}  // namespace

std::string xml_date_time(std::time_t time) {
    std::tm utc{};
    gmtime_r(&time, &utc);
    // Written out rather than by strftime, whose locale and time zone code
    // would come into the web build for this one line.
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

std::variant<std::string, Refusal> export_plcopen_xml(const model::Row* head,
                                                      const ProjectInfo& info) {
    std::variant<Program, Refusal> compiled = compile(head);
    if (const Refusal* refusal = std::get_if<Refusal>(&compiled)) return *refusal;
    const Program& program = std::get<Program>(compiled);
    std::vector<const model::Row*> rows;
    for (const model::Row* row = head; row != nullptr; row = row->next) rows.push_back(row);

    std::string out;
    out.reserve(rows.size() * 2048 + 4096);
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    XmlWriter xml(out);
    xml.open("project", {{"xmlns", "http://www.plcopen.org/xml/tc6_0201"},
                         {"xmlns:xhtml", "http://www.w3.org/1999/xhtml"},
                         {"xmlns:xsd", "http://www.w3.org/2001/XMLSchema"}});
    xml.empty("fileHeader", {{"companyName", "ladder"},
                             {"productName", info.name},
                             {"productVersion", "1"},
                             {"creationDateTime", info.created}});
    xml.open("contentHeader", {{"name", info.name}, {"modificationDateTime", info.created}});
    xml.open("coordinateInfo");
    for (const char* language : {"fbd", "ld", "sfc"}) {
        xml.open(language);
        xml.empty("scaling", {{"x", "10"}, {"y", "10"}});
        xml.close(language);
    }
    xml.close("coordinateInfo");
    xml.close("contentHeader");

    xml.open("types");
    xml.empty("dataTypes");
    xml.open("pous");
    xml.open("pou", {{"name", info.name}, {"pouType", "program"}});
    xml.open("interface");
    xml.open("localVars");
    for (const std::uint16_t bit : program.used) declare(xml, operand_at(bit));
    xml.close("localVars");
    xml.close("interface");
    xml.open("body");
    xml.open("LD");
    BodyWriter body(xml, program, rows);
    for (const Network& network : program.networks) body.network(network);
    xml.close("LD");
    program_rows(xml, rows);
    xml.close("body");
    xml.close("pou");
    xml.close("pous");
    xml.close("types");

    xml.open("instances");
    xml.open("configurations");
    xml.open("configuration", {{"name", "Config0"}});
    xml.open("resource", {{"name", "Res0"}});
    xml.open("task", {{"name", "task0"},
                      {"priority", "0"},
                      {"interval", "T#" + std::to_string(info.scan_ms) + "ms"}});
    xml.empty("pouInstance", {{"name", "instance0"}, {"typeName", info.name}});
    xml.close("task");
    xml.close("resource");
    xml.close("configuration");
    xml.close("configurations");
    xml.close("instances");
    xml.close("project");
    return out;
}

}  // namespace sim
