/*
 * Turns PLCopen XML text into the controller's program rows, or into a sentence saying why it
 * cannot. Rows kept beside the LD body are taken when exporting them again gives that same body;
 * otherwise LdReader rebuilds the program from the ladder elements. The reader indexes the
 * elements by localId, traces each output's power back to the left rail as a Series, lays it out
 * as grid rows, gathers neighbouring outputs of one rail into a run and appends closed runs to one
 * grid. A Refused value travels up through the calls and ends the import. The reader keeps
 * pointers into the parsed tree, so the tree must outlive it.
 */
#include "sim/plcopen_import.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "model/program_text.h"
#include "model/text_field.h"
#include "sim/network_layout.h"
#include "sim/operand.h"
#include "sim/plcopen_xml.h"
#include "sim/xml_reader.h"

namespace sim {

namespace {

// ---------------------------------------------------------------- the project

struct Refused {
    // Handed back unchanged as the string result of import_plcopen_xml, so it must read as a
    // complete message.
    std::string why;
};

// Gives the body rather than its LD child, because the kept rows hang on the body too. A non-null
// result is known to have an LD child, which is why later code dereferences body.child("LD")
// without a test.
const XmlElement* ld_of(const XmlElement& pou) {
    for (const XmlElement& child : pou.children) {
        if (child.name == "body" && child.child("LD") != nullptr) return &child;
    }
    return nullptr;
}

// The first program with an LD body, and that body.
std::variant<std::pair<const XmlElement*, const XmlElement*>, Refused> find_program(
    const XmlElement& project) {
    if (project.name != "project")
        return Refused{"not a PLCopen project: the root is <" + std::string(project.name) + ">"};
    const XmlElement* types = project.child("types");
    const XmlElement* pous = types == nullptr ? nullptr : types->child("pous");
    // Remembered whatever its language, so that the refusal below can name a program when none has
    // an LD body.
    const XmlElement* first_program = nullptr;
    if (pous != nullptr) {
        for (const XmlElement& pou : pous->children) {
            const std::string* type = pou.attribute("pouType");
            if (pou.name != "pou" || type == nullptr || *type != "program") continue;
            // A program in another language does not end the search: with an ST program first and
            // an LD program second, the second is taken.
            if (const XmlElement* body = ld_of(pou)) return std::pair{&pou, body};
            if (first_program == nullptr) first_program = &pou;
        }
    }
    if (first_program == nullptr) return Refused{"the project holds no program"};
    const XmlElement* body = first_program->child("body");
    // "no body" is also a marker: the message below tests for it to leave out the article, giving
    // "has no body" but "has a ST body".
    const std::string language = body == nullptr || body->children.empty()
                                     ? "no body"
                                     : std::string(body->children.front().name);
    const std::string* name = first_program->attribute("name");
    return Refused{"no program with an LD body: program '" + (name ? *name : "") + "' has " +
                   (language == "no body" ? language : "a " + language + " body")};
}

// Every variable a program declares must be an operand of this controller.
std::optional<Refused> check_interface(const XmlElement& pou) {
    const XmlElement* interface = pou.child("interface");
    // A program without an interface passes here; the operands it uses are still checked when its
    // contacts, coils and blocks are read.
    if (interface == nullptr) return std::nullopt;
    for (const XmlElement& list : interface->children) {
        // The variables are found in whichever list holds them, since the list's own name is not
        // looked at.
        for (const XmlElement& variable : list.children) {
            if (variable.name != "variable") continue;
            const std::string* name = variable.attribute("name");
            if (name == nullptr || !parse_operand(name->c_str()))
                return Refused{"variable '" + (name ? *name : "") +
                               "' is not an operand of this controller (X, Y, M, S, T, C)"};
        }
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- this system's rows

std::string trimmed(std::string_view text) {
    // A text made up of nothing but these four characters becomes the empty string.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\t' ||
                             text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\t' ||
                             text.back() == '\r'))
        text.remove_suffix(1);
    return std::string(text);
}

// Children are compared in order, and texts without their surrounding white space, so a file that
// was merely indented anew still matches. The begin and end places are left out, as they differ
// between two texts with equal content. The sizes must be compared before the loop, which indexes
// both lists by the first one's size.
bool same_tree(const XmlElement& a, const XmlElement& b) {
    if (a.name != b.name || a.attributes != b.attributes ||
        a.children.size() != b.children.size() || trimmed(a.text) != trimmed(b.text))
        return false;
    for (std::size_t k = 0; k < a.children.size(); ++k)
        if (!same_tree(a.children[k], b.children[k])) return false;
    return true;
}

// The first data element of the right name decides, even if it holds no programRows. Null is no
// error: the caller then reads the LD body itself.
const XmlElement* program_rows_of(const XmlElement& body) {
    const XmlElement* add = body.child("addData");
    if (add == nullptr) return nullptr;
    for (const XmlElement& data : add->children) {
        const std::string* name = data.attribute("name");
        if (data.name == "data" && name != nullptr && *name == kProgramRowsData)
            return data.child("programRows");
    }
    return nullptr;
}

// The LD element of a project this system wrote: one <LD> ... </LD>.
std::string_view ld_text(std::string_view project) {
    const std::size_t begin = project.find("<LD>");
    // With no opening tag, this search starts at npos and finds nothing either, so the test below
    // covers both cases.
    const std::size_t end = project.find("</LD>", begin);
    if (begin == std::string_view::npos || end == std::string_view::npos) return {};
    // The 5 is the length of the closing tag, which belongs to the result.
    return project.substr(begin, end + 5 - begin);
}

// Whether `ld` (its place in `text`) is the LD body exported from the rows:
// the same bytes, or else the same elements, attributes and texts.
bool is_exported_body(std::string_view text, const XmlElement& ld, const std::string& exported) {
    const std::string_view given = text.substr(ld.begin, ld.end - ld.begin);
    const std::string_view made = ld_text(exported);
    // Equal bytes settle the question without parsing either body.
    if (given == made) return true;
    // The body is parsed again from its own bytes because the tree `ld` comes from may have been
    // read without the LD content, and would then have nothing to compare.
    const std::variant<XmlElement, XmlError> given_tree = read_xml(given);
    const std::variant<XmlElement, XmlError> made_tree = read_xml(made);
    return std::holds_alternative<XmlElement>(given_tree) &&
           std::holds_alternative<XmlElement>(made_tree) &&
           same_tree(std::get<XmlElement>(given_tree), std::get<XmlElement>(made_tree));
}

// The rows kept in the body, when the LD body is still exactly what they give.
model::RowList exported_rows(std::string_view text, const XmlElement& body) {
    // A null result at any step here means that the rows cannot be used, not that the import
    // fails.
    const XmlElement* rows = program_rows_of(body);
    if (rows == nullptr) return nullptr;
    model::ProgramTextReader reader;
    std::string_view lines = rows->text;
    while (!lines.empty()) {
        // On a last line without a line break, end is npos: substr then takes all that is left,
        // and `lines` becomes empty below, which ends the loop.
        const std::size_t end = lines.find('\n');
        const std::string line = trimmed(lines.substr(0, end));
        if (!line.empty() && !reader.add_line(line)) return nullptr;
        lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
    }
    model::RowList head = reader.finish();
    if (!head) return nullptr;
    // Another tool may change the ladder and leave the kept rows as they were. Exporting the rows
    // again and comparing shows whether they still describe the ladder; without this, such a
    // change would be silently lost.
    const std::variant<std::string, Refusal> again = export_plcopen_xml(head.get(), {});
    if (!std::holds_alternative<std::string>(again) ||
        !is_exported_body(text, *body.child("LD"), std::get<std::string>(again)))
        return nullptr;
    return head;
}

// ---------------------------------------------------------------- any LD body

// Elements traced back from one input at most: coils in series may pass
// power along, but no network the grid holds comes near this.
constexpr std::size_t kDeepestTrace = 64;

// Must cope with a missing localId, because index() uses this label in the very message that
// reports one missing.
std::string element_label(const XmlElement& element) {
    const std::string* id = element.attribute("localId");
    return "element " + (id ? *id : std::string("without localId")) + " (" +
           std::string(element.name) + ")";
}

// The copy supplies the terminating null that parse_operand relies on and a view does not promise.
std::optional<Operand> operand_of(std::string_view text) {
    return parse_operand(std::string(text).c_str());
}

// Reads one LD body, once: the members gather state during read() and are not reset for another.
// The constructor only stores the reference; index() must have seen the whole body before anything
// is traced, since the tracing looks elements up by localId.
class LdReader {
  public:
    explicit LdReader(const XmlElement& ld) : ld_(ld) {}

    std::variant<model::RowList, Refused> read() {
        // All elements are indexed before the first is traced, because a connection may refer to
        // an element further on in the document.
        for (const XmlElement& element : ld_.children) {
            if (const std::optional<Refused> refused = index(element)) return *refused;
        }
        // Networks follow document order, except that a timer or counter read by an earlier output
        // is laid out ahead of that output.
        for (const XmlElement& element : ld_.children) {
            if (is_output(element)) {
                if (std::optional<Refused> refused = lay_out(element)) return *refused;
            }
        }
        // add_network closes a run when the next output does not belong to it, so the last run is
        // still waiting here and would be lost without this call.
        if (std::optional<Refused> refused = close_run()) return *refused;
        return rows();
    }

  private:
    // Passing this check is what lets later code dereference an element's localId, and a block's
    // typeName, without testing for null.
    std::optional<Refused> index(const XmlElement& element) {
        static const std::set<std::string_view> kKnown = {
            "leftPowerRail", "rightPowerRail", "contact", "coil",
            "block",         "inVariable",     "return",  "comment"};
        // An unknown element refuses the whole program rather than being skipped, since leaving it
        // out could change what the ladder means.
        if (kKnown.count(element.name) == 0) return refuse(element, not_here(element.name));
        const std::string* id = element.attribute("localId");
        if (id == nullptr) return refuse(element, "it has no localId");
        // emplace leaves an existing entry alone and reports false, so a second element with the
        // same localId is refused instead of taking over the first one's connections.
        if (!by_id_.emplace(*id, &element).second)
            return refuse(element, "its localId is taken twice");
        if (element.name == "block") {
            const std::string* type = element.attribute("typeName");
            const std::string block = type ? *type : "";
            if (block != "NOT" && block != "TON" && block != "CTU")
                return refuse(element, "block type '" + block +
                                           "' has no form in this controller (NOT, TON, CTU)");
        }
        return std::nullopt;
    }

    static std::string not_here(std::string_view name) {
        if (name == "jump" || name == "label")
            return "jumps and labels have no form in this controller";
        if (name == "connector" || name == "continuation")
            return "connectors and continuations have no form in this controller";
        if (name == "outVariable" || name == "inOutVariable")
            return "variables are read by contacts and written by coils here";
        return "<" + std::string(name) + "> has no form in this controller's ladder";
    }

    // A NOT block is a step in some other output's power and starts no network of its own. A timer
    // or counter block is both: an output here, and a contact to whatever reads it in source().
    static bool is_output(const XmlElement& element) {
        const std::string* type = element.attribute("typeName");
        return element.name == "coil" || element.name == "return" ||
               (element.name == "block" && type != nullptr && *type != "NOT");
    }

    static Refused refuse(const XmlElement& element, const std::string& why) {
        return Refused{element_label(element) + ": " + why};
    }

    // ------------------------------------------------ power

    // The series that feeds a connection point.
    std::variant<Series, Refused> input(const XmlElement& owner, const XmlElement* point) {
        // A missing connection point and one without connections end in the same refusal, so
        // callers may pass on the null that child() or pin() gave them.
        std::vector<const XmlElement*> connections;
        if (point != nullptr) {
            for (const XmlElement& child : point->children)
                if (child.name == "connection") connections.push_back(&child);
        }
        if (connections.empty()) return refuse(owner, "an input has no connection");
        std::vector<Series> branches;
        // Several connections into one point are an OR. Contacts X0 and X1, both fed by the rail,
        // give the branches [X0] and [X1], which either() turns into one parallel term; a single
        // connection comes back as a plain series.
        for (const XmlElement* connection : connections) {
            const std::string* ref = connection->attribute("refLocalId");
            const auto source = ref == nullptr ? by_id_.end() : by_id_.find(*ref);
            if (source == by_id_.end()) return refuse(owner, "a connection to no element");
            std::variant<Series, Refused> branch = output_of(*source->second);
            if (Refused* refused = std::get_if<Refused>(&branch)) return *refused;
            branches.push_back(std::get<Series>(std::move(branch)));
        }
        return either(std::move(branches));
    }

    std::variant<Series, Refused> output_of(const XmlElement& element) {
        const std::string& id = *element.attribute("localId");
        // An element feeding several others is traced once and its series reused. Refusals are not
        // kept, since the first one ends the import.
        if (const auto known = done_.find(id); known != done_.end()) return known->second;
        // A series the grid holds is at most nine elements long: a longer
        // one is refused before it is traced any deeper.
        if (visiting_.size() > kDeepestTrace) return refuse(element, kTooWide);
        // visiting_ holds the elements on the current path, so meeting one again means that its
        // power depends on itself. Without this test a loop would recurse until the depth limit
        // stopped it.
        if (!visiting_.insert(id).second) return refuse(element, "its connections form a loop");
        std::variant<Series, Refused> series = source(element);
        // Taken off the path again, so that an element reached through two parallel branches is
        // not mistaken for a loop.
        visiting_.erase(id);
        if (const Series* result = std::get_if<Series>(&series)) done_.emplace(id, *result);
        return series;
    }

    std::variant<Series, Refused> source(const XmlElement& element) {
        // The rail is the empty series, so the series does not tell which rail it was;
        // trace_sources finds that out separately.
        if (element.name == "leftPowerRail") return Series{};
        // A coil in the middle of a line passes on the power that entered it, not the bit of its
        // operand.
        if (element.name == "coil") return input(element, element.child("connectionPointIn"));
        if (element.name == "contact") {
            std::variant<Leaf, Refused> leaf = contact(element);
            if (Refused* refused = std::get_if<Refused>(&leaf)) return *refused;
            return then(
                element, input(element, element.child("connectionPointIn")),
                Term{.kind = Term::Kind::contact, .leaf = std::get<Leaf>(leaf), .branches = {}});
        }
        if (element.name == "block") {
            const std::string type = *element.attribute("typeName");
            if (type == "NOT") {
                // The inverter goes after all the terms before it and inverts their result as a
                // whole: X0, X1, NOT means not (X0 and X1).
                return then(element, input(element, pin(element, "IN")),
                            Term{.kind = Term::Kind::inverter, .leaf = {}, .branches = {}});
            }
            // The output bit of a timer or counter, read after its block acts.
            const std::string* instance = element.attribute("instanceName");
            if (instance == nullptr)
                return refuse(element, "a timer or counter without instanceName");
            const std::optional<Operand> operand = operand_of(*instance);
            if (!operand)
                return refuse(element, "'" + *instance + "' is not an operand of this controller");
            // Noted here so that lay_out can place the block's own network ahead of the one that
            // reads it. The block's input is not traced at this point, so a timer fed by its own Q
            // forms no loop.
            read_blocks_.push_back(&element);
            return Series{Term{.kind = Term::Kind::contact,
                               .leaf = Leaf{model::kContactNo, operand_name(*operand)},
                               .branches = {}}};
        }
        // Reached when a connection names an element that is no power source, such as an
        // inVariable, a return or the right rail.
        return refuse(element, "it passes no power on");
    }

    // The series `before` followed by `term`, refused once wider than the
    // grid's nine columns.
    static std::variant<Series, Refused> then(const XmlElement& element,
                                              std::variant<Series, Refused> before, Term term) {
        Series* series = std::get_if<Series>(&before);
        // A refusal from further up the line passes through unchanged, so the message names the
        // element where the trouble began.
        if (series == nullptr) return before;
        series->push_back(std::move(term));
        // Checked after each added term, so a series that is too wide stops growing at once
        // instead of being copied on through the elements after it.
        if (series_width(*series) > kPassColumns) return refuse(element, kTooWide);
        return before;
    }

    std::variant<Leaf, Refused> contact(const XmlElement& element) {
        const XmlElement* variable = element.child("variable");
        std::string text = variable == nullptr ? "" : trimmed(variable->text);
        // "T5.Q" names the output bit of timer T5, which a contact here reads simply as T5.
        if (text.ends_with(".Q")) text.resize(text.size() - 2);
        const std::optional<Operand> operand = operand_of(text);
        if (!operand) return refuse(element, "'" + text + "' is not an operand of this controller");
        const std::string* negated = element.attribute("negated");
        const std::string* edge = element.attribute("edge");
        const bool is_negated = negated != nullptr && (*negated == "true" || *negated == "1");
        const std::string edge_text = edge == nullptr ? "none" : *edge;
        // A contact has one kind in the grid, either normally closed or an edge, so the two
        // together cannot be expressed.
        if (is_negated && edge_text != "none")
            return refuse(element, "a negated edge contact has no form in this controller");
        const int kind = is_negated               ? model::kContactNc
                         : edge_text == "rising"  ? model::kContactRise
                         : edge_text == "falling" ? model::kContactFall
                                                  : model::kContactNo;
        // operand_name gives one spelling per operand: X001 and X1 both become "X1". either()
        // compares leaves by this text and close_run compares operand names, so both depend on it.
        return Leaf{kind, operand_name(*operand)};
    }

    // Null stands for three cases that callers treat alike: no inputs at all, no pin of that name,
    // or a pin without a connection point.
    static const XmlElement* pin(const XmlElement& block, std::string_view name) {
        const XmlElement* inputs = block.child("inputVariables");
        if (inputs == nullptr) return nullptr;
        for (const XmlElement& variable : inputs->children) {
            const std::string* formal = variable.attribute("formalParameter");
            if (formal != nullptr && *formal == name) return variable.child("connectionPointIn");
        }
        return nullptr;
    }

    // The expression of the inVariable a pin is connected to; null when none.
    const std::string* constant(const XmlElement* point) const {
        if (point == nullptr) return nullptr;
        // Looks at the first connection and goes no further than the element it names. The result
        // points into the parsed tree and is not trimmed, so callers trim it before comparing or
        // converting.
        const XmlElement* connection = point->child("connection");
        const std::string* ref =
            connection == nullptr ? nullptr : connection->attribute("refLocalId");
        const auto found = ref == nullptr ? by_id_.end() : by_id_.find(*ref);
        if (found == by_id_.end() || found->second->name != "inVariable") return nullptr;
        const XmlElement* expression = found->second->child("expression");
        return expression == nullptr ? nullptr : &expression->text;
    }

    // ------------------------------------------------ outputs

    // RET Tn: a TON called through EN with IN the constant FALSE. RET Cn: a
    // CTU without CU, its power on R.
    bool resets(const XmlElement& block) const {
        // A CU pin written without a connection point counts as missing too, because pin() returns
        // null for it.
        if (*block.attribute("typeName") == "CTU") return pin(block, "CU") == nullptr;
        const std::string* in = constant(pin(block, "IN"));
        // The comparison is exact, so an IN of "false" or "0" is not taken for a reset.
        return in != nullptr && trimmed(*in) == "FALSE";
    }

    // The pin a timer's or counter's block takes power on.
    const XmlElement* power_pin(const XmlElement& block) const {
        const bool timer = *block.attribute("typeName") == "TON";
        // The pin may be missing; input() then refuses the block for having no connection.
        if (resets(block)) return pin(block, timer ? "EN" : "R");
        return pin(block, timer ? "IN" : "CU");
    }

    std::variant<OutputCell, Refused> output_cell(const XmlElement& element) {
        if (element.name == "return") return OutputCell{model::kInstructionBox, "END", ""};
        if (element.name == "coil") return coil(element);
        const std::string type = *element.attribute("typeName");
        const std::string* instance = element.attribute("instanceName");
        // A missing instance name and one that is no operand both leave this empty and share the
        // refusal below.
        const std::optional<Operand> operand = instance ? operand_of(*instance) : std::nullopt;
        const Letter letter = type == "TON" ? Letter::T : Letter::C;
        // The letter must suit the block as well: a TON named C3 is refused although C3 is an
        // operand.
        if (!operand || operand->letter != letter)
            return refuse(element, std::string("a ") + type + " instance is named " +
                                       (letter == Letter::T ? "T0..T255" : "C0..C255"));
        const std::string name = operand_name(*operand);
        // Decided before PT, R and PV are looked at, so a reset needs none of them.
        if (resets(element)) return OutputCell{model::kInstructionBox, "RET", name};
        if (type == "TON") {
            const std::string* time = constant(pin(element, "PT"));
            const std::optional<long> ms = time ? time_ms(trimmed(*time)) : std::nullopt;
            // The preset counts steps of 100 ms: T#1s500ms is 1500 ms and becomes K15, the limits
            // give K1 and K32767, and 150 ms is refused rather than rounded.
            if (!ms || *ms % 100 != 0 || *ms < 100 || *ms > 3276700)
                return refuse(element,
                              "PT is not a time constant of 100 ms to 3276.7 s in steps of 100 ms");
            return OutputCell{model::kOutputCoil, name, "K" + std::to_string(*ms / 100)};
        }
        const XmlElement* reset = pin(element, "R");
        const std::string* reset_value = constant(reset);
        // An R pin without a connection passes, and so does one joined to the constant FALSE.
        // Anything else on it, a contact included, makes reset_value null or different and is
        // refused.
        if (reset != nullptr && reset->child("connection") != nullptr &&
            (reset_value == nullptr || trimmed(*reset_value) != "FALSE"))
            return refuse(element, "R is FALSE or unconnected here: RET resets a counter");
        const std::string* limit = constant(pin(element, "PV"));
        const std::optional<long> preset = limit ? whole_number(trimmed(*limit)) : std::nullopt;
        // The same range as a timer's preset, K1 to K32767; a missing or unreadable PV is refused
        // here too.
        if (!preset || *preset < 1 || *preset > 32767)
            return refuse(element, "PV is not a constant of 1 to 32767");
        return OutputCell{model::kOutputCoil, name, "K" + std::to_string(*preset)};
    }

    std::variant<OutputCell, Refused> coil(const XmlElement& element) {
        const XmlElement* variable = element.child("variable");
        const std::string text = variable == nullptr ? "" : trimmed(variable->text);
        const std::optional<Operand> operand = operand_of(text);
        if (!operand) return refuse(element, "'" + text + "' is not an operand of this controller");
        // An absent attribute reads as the empty string, which the tests below treat like "none".
        const auto attribute = [&](const char* key) {
            const std::string* value = element.attribute(key);
            return value == nullptr ? std::string() : *value;
        };
        if (attribute("negated") == "true" || attribute("negated") == "1")
            return refuse(element, "a negated coil has no form in this controller");
        const std::string storage = attribute("storage"), edge = attribute("edge");
        const bool stored = !storage.empty() && storage != "none";
        const bool edged = !edge.empty() && edge != "none";
        // One coil becomes one grid output, which is either a set or reset or a pulse, so both
        // together are refused.
        if (stored && edged) return refuse(element, "a coil both stored and edge-triggered");
        const std::string name = operand_name(*operand);
        const Letter letter = operand->letter;
        const bool bit = letter == Letter::Y || letter == Letter::M || letter == Letter::S;
        // Reset reaches further than set: timers and counters can be reset by a coil but not set
        // by one, and inputs can be neither.
        if (storage == "reset" && letter != Letter::X)
            return OutputCell{model::kInstructionBox, "RET", name};
        if (storage == "set" && bit) return OutputCell{model::kInstructionBox, "SET", name};
        if (edged && (letter == Letter::Y || letter == Letter::M))
            return OutputCell{model::kInstructionBox, edge == "rising" ? "PLS" : "PLF", name};
        if (!stored && !edged && bit) return OutputCell{model::kOutputCoil, name, ""};
        // What is left over ends here, for example any coil on X, a plain or set coil on T or C,
        // or an edge coil on S.
        return refuse(element, "a coil of this kind cannot drive '" + text + "'");
    }

    // T#500ms, TIME#1s500ms and the like, in milliseconds.
    static std::optional<long> time_ms(std::string text) {
        // The cast to unsigned char is needed because tolower and isdigit are undefined for
        // negative values, which a plain char may hold.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const char* prefix : {"time#", "t#"}) {
            if (text.starts_with(prefix)) {
                text.erase(0, std::string_view(prefix).size());
                // At most one prefix is removed. A text without one, such as "500ms", is accepted
                // as well.
                break;
            }
        }
        if (text.empty()) return std::nullopt;
        long total = 0;
        std::size_t k = 0;
        // Each round takes one number with its unit. "1s500ms" adds 1 times 1000, then 500 times
        // 1, and gives 1500.
        while (k < text.size()) {
            long value = 0;
            const std::size_t start = k;
            // Digits stop being read once the value reaches nine digits. A further digit is then
            // found where the unit should be, and the text is refused below.
            while (k < text.size() && std::isdigit(static_cast<unsigned char>(text[k])) &&
                   value < 100000000)
                value = value * 10 + (text[k++] - '0');
            if (k == start) return std::nullopt;
            const std::size_t unit = k;
            while (k < text.size() && std::isalpha(static_cast<unsigned char>(text[k]))) ++k;
            const std::string_view name = std::string_view(text).substr(unit, k - unit);
            const long scale = name == "ms" ? 1 : name == "s" ? 1000 : name == "m" ? 60000 : 0;
            // Hours and days are refused here, and so are fractions: in "1.5s" the point ends the
            // number and leaves an empty unit.
            if (scale == 0) return std::nullopt;
            total += value * scale;
            if (total > 100000000) return std::nullopt;
        }
        return total;
    }

    static std::optional<long> whole_number(const std::string& text) {
        // Six digits are at most 999999, so the sum below cannot overflow; the caller applies the
        // real range. Signs and inner spaces are refused, leading zeros are not.
        if (text.empty() || text.size() > 6) return std::nullopt;
        long value = 0;
        for (const char c : text) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        return value;
    }

    // ------------------------------------------------ the grid

    // The output's network, laid out below the networks before it.
    std::optional<Refused> lay_out(const XmlElement& element, std::size_t depth = 0) {
        // Bounds the recursion through timers and counters that read one another, which visiting_
        // does not see because each trace ends at a block.
        if (depth > kDeepestTrace)
            return refuse(element, "timers and counters read one another too deep");
        const std::string& id = *element.attribute("localId");
        if (laid_.count(id) != 0) return std::nullopt;
        // Marked before its power is traced: a timer that reads its own Q comes back to itself
        // through the loop below and must find itself done, or the recursion would not end there.
        laid_.insert(id);
        const std::string type =
            element.attribute("typeName") ? *element.attribute("typeName") : "";
        // Coils and returns take power at their own connection point; a block takes it on a pin
        // that depends on whether it counts, times or resets.
        const XmlElement* point =
            element.name == "block" ? power_pin(element) : element.child("connectionPointIn");
        // read_blocks_ only grows, so the blocks met while tracing this output are those from this
        // place on.
        const std::size_t reads_before = read_blocks_.size();
        std::variant<Series, Refused> series = input(element, point);
        if (Refused* refused = std::get_if<Refused>(&series)) return *refused;
        // A timer or counter whose output this one reads acts first.
        const std::vector<const XmlElement*> read(
            read_blocks_.begin() + static_cast<long>(reads_before), read_blocks_.end());
        // Runs over a copy because the nested calls append to read_blocks_, which may move its
        // storage and would leave iterators into it invalid.
        for (const XmlElement* block : read) {
            if (std::optional<Refused> refused = lay_out(*block, depth + 1)) return refused;
        }
        std::variant<OutputCell, Refused> output = output_cell(element);
        if (Refused* refused = std::get_if<Refused>(&output)) return *refused;

        std::variant<std::vector<CellRow>, std::string> network =
            lay_out_network(std::get<Series>(series), std::get<OutputCell>(output));
        if (const std::string* why = std::get_if<std::string>(&network))
            return refuse(element, *why);
        // The rows are handed over but not yet placed: add_network may hold them back until it
        // knows which outputs follow on the same rail.
        return add_network(element, point, std::get<Series>(series), std::get<OutputCell>(output),
                           std::get<std::vector<CellRow>>(std::move(network)));
    }

    // ------------------------------------------------ networks

    // Outputs fed from one left rail are one network, as this system exports
    // a network: where one of them reads a bit that an output before it
    // writes, they are laid out joined, so that it reads the bit as it was
    // before the network acted. Only outputs that read no timer's or
    // counter's Q are joined: that Q is read after its block acts.
    struct Laid {
        // Kept to name the element if its rows cannot be placed; its power has already become
        // `rows`.
        const XmlElement* output;
        std::vector<CellRow> rows;
        std::set<std::string> reads;  // operands of its contacts
        std::string writes;           // its operand; none for END
    };

    // What trace_sources finds behind one output: the localIds of the left rails, and whether some
    // path ends at a timer or counter instead.
    struct Sources {
        std::set<std::string> rails;
        bool reads_block = false;
    };

    std::optional<Refused> add_network(const XmlElement& element, const XmlElement* point,
                                       const Series& power, const OutputCell& output,
                                       std::vector<CellRow> rows) {
        Sources sources;
        std::set<std::string> seen;
        // Works from the connections and not from `power`, because a Series no longer tells one
        // rail from another.
        trace_sources(point, sources, seen);
        // The rail is named only when it is the single source; an empty name marks an output that
        // must stand alone.
        const std::string rail = sources.rails.size() == 1 && !sources.reads_block
                                     ? *sources.rails.begin()
                                     : std::string();
        // An output that does not belong to the waiting run closes it first, so the networks reach
        // the grid in the order they were added.
        if (!run_.empty() && (rail.empty() || rail != run_rail_)) {
            if (std::optional<Refused> refused = close_run()) return refused;
        }
        // An output coil carries its operand as the name. An instruction box carries the
        // instruction there and the operand as parameter: SET with M0 writes M0, and END has an
        // empty parameter and writes nothing.
        Laid laid{&element,
                  std::move(rows),
                  {},
                  output.id == model::kOutputCoil ? output.name : output.parameter};
        operands_of(power, laid.reads);
        run_.push_back(std::move(laid));
        run_rail_ = rail;
        // With no single rail to share, the output forms a run of one and is placed at once,
        // joined to nothing.
        if (rail.empty()) return close_run();
        return std::nullopt;
    }

    // The left rails the power of a connection point comes from, through
    // contacts, coils and NOT blocks, and whether it reads a block's Q.
    void trace_sources(const XmlElement* point, Sources& sources,
                       std::set<std::string>& seen) const {
        if (point == nullptr) return;
        // `seen` is shared across all branches, so each element is followed once however many
        // paths lead to it. An entry that is no connection, or that refers to nothing, is passed
        // over.
        for (const XmlElement& connection : point->children) {
            const std::string* ref = connection.attribute("refLocalId");
            const auto found = ref == nullptr ? by_id_.end() : by_id_.find(*ref);
            if (connection.name != "connection" || found == by_id_.end() ||
                !seen.insert(*ref).second)
                continue;
            const XmlElement& source = *found->second;
            const std::string* type = source.attribute("typeName");
            if (source.name == "leftPowerRail")
                sources.rails.insert(*ref);
            else if (source.name == "contact" || source.name == "coil")
                trace_sources(source.child("connectionPointIn"), sources, seen);
            else if (type != nullptr && *type == "NOT")
                trace_sources(pin(source, "IN"), sources, seen);
            else
                sources.reads_block = true;
        }
    }

    // Descends into parallel branches, whose contacts count like those of the main line; inverters
    // and the parallel terms themselves have no operand.
    static void operands_of(const Series& series, std::set<std::string>& operands) {
        for (const Term& term : series) {
            if (term.kind == Term::Kind::contact) operands.insert(term.leaf.operand);
            for (const Series& branch : term.branches) operands_of(branch, operands);
        }
    }

    // The outputs of the run laid out under the program so far.
    std::optional<Refused> close_run() {
        bool joined = false;
        std::set<std::string> written;
        // An output's reads are tested before its own operand is added, so a coil that holds
        // itself through its own contact does not ask for joining. With X0 driving M0 and then M0
        // driving Y0 on one rail, the second output finds M0 already written, and the run is
        // joined.
        for (const Laid& laid : run_) {
            for (const std::string& operand : laid.reads)
                joined = joined || written.count(operand) != 0;
            if (!laid.writes.empty()) written.insert(laid.writes);
        }
        // The run is moved out first, and clear() then gives the moved-from vector a known empty
        // state, ready for the next output.
        std::vector<Laid> run = std::move(run_);
        run_.clear();
        for (std::size_t k = 0; k < run.size(); ++k) {
            // One conflict joins the whole run, not just the two outputs concerned. The first
            // network is never joined, because what lies above it belongs to another run.
            if (!append_network(grid_, run[k].rows, joined && k > 0))
                return refuse(*run[k].output,
                              "its network reads what the one before it writes, and no link "
                              "joins the two");
            // Tested after each network, so the message names the output that passed the limit.
            if (grid_.size() > static_cast<std::size_t>(model::kMaxRows))
                return refuse(*run[k].output, "the program grows beyond 32768 rows");
        }
        return std::nullopt;
    }

    std::variant<model::RowList, Refused> rows() {
        // A short program is filled up with empty rows to the grid's smallest size; a longer one
        // keeps its length.
        if (grid_.size() < static_cast<std::size_t>(model::kGridRows))
            grid_.resize(model::kGridRows, CellRow{});
        model::RowList head = row_list(grid_);
        // The compiled program is not kept. Compiling is a last test, so that rows the simulator
        // would refuse are reported here and not returned.
        std::variant<Program, Refusal> compiled = compile(head.get());
        if (const Refusal* refusal = std::get_if<Refusal>(&compiled))
            return Refused{"the program read is refused: " + describe(*refusal)};
        return head;
    }

    const XmlElement& ld_;
    // Elements by localId, pointing into the parsed tree; filled by index() and only looked up
    // afterwards.
    std::map<std::string, const XmlElement*> by_id_;
    // Finished series by localId, successful ones only.
    std::map<std::string, Series> done_;
    // The path being traced at the moment; its size is also the trace's depth.
    std::set<std::string> visiting_;
    // The outputs laid out or still being laid out, by localId.
    std::set<std::string> laid_;
    // Timers and counters in the order their Q was first traced; lay_out takes its share from the
    // end.
    std::vector<const XmlElement*> read_blocks_;
    std::vector<Laid> run_;  // outputs of one rail not yet laid out
    // The localId of the rail that run_ shares; it means nothing while run_ is empty.
    std::string run_rail_;
    std::vector<CellRow> grid_;
};

}  // namespace

std::variant<model::RowList, std::string> import_plcopen_xml(std::string_view text) {
    // First without the LD bodies' content: a body this system exported is
    // recognised by its bytes alone.
    std::variant<XmlElement, XmlError> outline = read_xml(text, "LD");
    // The outline read reports its error with a line number; later refusals name an element or a
    // program instead.
    if (const XmlError* error = std::get_if<XmlError>(&outline))
        return "line " + std::to_string(error->line) + ": not XML: " + error->what;
    const auto exported = find_program(std::get<XmlElement>(outline));
    if (const Refused* refused = std::get_if<Refused>(&exported)) return refused->why;
    // Null means that there were no kept rows or that they no longer match the ladder, and the
    // import goes on with the LD body. Rows that do match are returned without check_interface or
    // LdReader.
    if (model::RowList rows = exported_rows(
            text, *std::get<std::pair<const XmlElement*, const XmlElement*>>(exported).second))
        return rows;

    const std::variant<XmlElement, XmlError> document = read_xml(text);
    const auto found = find_program(std::get<XmlElement>(document));
    const auto [pou, body] = std::get<std::pair<const XmlElement*, const XmlElement*>>(found);
    // Checked before the ladder is read, so a foreign variable is reported by its declared name
    // rather than by the first contact that uses it.
    if (const std::optional<Refused> refused = check_interface(*pou)) return refused->why;
    // The reader lives for this one statement and points into `document`, which outlasts it. The
    // rows it returns hold copies of the cells and do not depend on the tree.
    std::variant<model::RowList, Refused> read = LdReader(*body->child("LD")).read();
    if (Refused* refused = std::get_if<Refused>(&read)) return refused->why;
    return std::get<model::RowList>(std::move(read));
}

}  // namespace sim
