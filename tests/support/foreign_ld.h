// LD bodies written the way other PLCopen editors write them, for the
// import's tests: elements in any order at positions that mean nothing,
// connected by refLocalId, an OR as several connections in one
// connectionPointIn.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace foreign_ld {

// Wraps the body in a project with a single program POU. All arguments are inserted as they stand,
// without XML escaping, so `variables` must already be declaration markup and `ld` element markup.
// `language` names the element around the body, which lets a test present a body in another
// language.
inline std::string project(const std::string& ld, const std::string& variables = "",
                           const std::string& language = "LD") {
    return "<?xml version=\"1.0\"?>\n<project xmlns=\"http://www.plcopen.org/xml/tc6_0201\">"
           "<fileHeader companyName=\"c\" productName=\"p\" productVersion=\"1\" "
           "creationDateTime=\"2026-01-01T00:00:00\"/><contentHeader name=\"p\"/><types>"
           "<dataTypes/><pous><pou name=\"main\" pouType=\"program\"><interface><localVars>" +
           variables + "</localVars></interface><body><" + language + ">" + ld + "</" + language +
           "></body></pou></pous></types><instances><configurations/></instances></project>\n";
}

// One connection for each source id: in({2, 3}) makes the input the OR of elements 2 and 3. An
// empty list gives a connection point with nothing attached.
inline std::string in(const std::vector<int>& from) {
    std::string text = "<connectionPointIn>";
    for (const int id : from) text += "<connection refLocalId=\"" + std::to_string(id) + "\"/>";
    return text + "</connectionPointIn>";
}
// Has an output only. Elements fed straight from the rail list this id in their `from`.
inline std::string rail(int id) {
    return "<leftPowerRail localId=\"" + std::to_string(id) +
           "\"><position x=\"0\" y=\"0\"/><connectionPointOut "
           "formalParameter=\"\"/></leftPowerRail>";
}
// All elements share x 500, and y falls as the id grows: id 3 sits at y 870, id 4 at 860. The
// drawing order thus runs against the ids, and only the connections tell how elements follow each
// other. `attributes` goes inside the opening tag, so it must be complete name="value" text.
inline std::string element(const char* name, int id, const std::string& variable,
                           const std::vector<int>& from, const std::string& attributes = "") {
    return std::string("<") + name + " localId=\"" + std::to_string(id) + "\" " + attributes +
           "><position x=\"500\" y=\"" + std::to_string(900 - 10 * id) + "\"/>" + in(from) +
           "<connectionPointOut/><variable>" + variable + "</variable></" + name + ">";
}
inline std::string contact(int id, const std::string& variable, const std::vector<int>& from,
                           const std::string& attributes = "") {
    return element("contact", id, variable, from, attributes);
}
inline std::string coil(int id, const std::string& variable, const std::vector<int>& from,
                        const std::string& attributes = "") {
    return element("coil", id, variable, from, attributes);
}
// Has no input of its own. A block pin takes the value by naming this id as its source.
inline std::string constant(int id, const std::string& expression) {
    return "<inVariable localId=\"" + std::to_string(id) +
           "\"><position x=\"0\" y=\"0\"/><connectionPointOut/><expression>" + expression +
           "</expression></inVariable>";
}
// Each pin pairs a formal parameter with exactly one source id, so {"IN", 2} connects IN to
// element 2. An empty `instance` leaves the instanceName attribute out altogether. The single
// output is called OUT for a NOT and Q for any other type.
inline std::string block(int id, const std::string& type, const std::string& instance,
                         const std::vector<std::pair<std::string, int>>& pins) {
    std::string text = "<block localId=\"" + std::to_string(id) + "\" typeName=\"" + type + "\"" +
                       (instance.empty() ? "" : " instanceName=\"" + instance + "\"") +
                       "><position x=\"0\" y=\"0\"/><inputVariables>";
    for (const auto& [pin, from] : pins)
        text += "<variable formalParameter=\"" + pin + "\">" + in({from}) + "</variable>";
    return text +
           "</inputVariables><inOutVariables/><outputVariables><variable formalParameter=\"" +
           (type == "NOT" ? "OUT" : "Q") +
           "\"><connectionPointOut/></variable></outputVariables></block>";
}

// A NOT block whose IN is the OR of `from`.
inline std::string not_block(int id, const std::vector<int>& from) {
    // Written out separately because block gives each pin a single source, while IN here takes the
    // whole list in one connectionPointIn.
    return "<block localId=\"" + std::to_string(id) +
           "\" typeName=\"NOT\"><position x=\"0\" y=\"0\"/><inputVariables>"
           "<variable formalParameter=\"IN\">" +
           in(from) +
           "</variable></inputVariables><inOutVariables/><outputVariables>"
           "<variable formalParameter=\"OUT\"><connectionPointOut/></variable>"
           "</outputVariables></block>";
}

}  // namespace foreign_ld
