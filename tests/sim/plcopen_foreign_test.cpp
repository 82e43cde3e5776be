// LD bodies that another tool wrote: read by their connections whatever the
// order and positions of their elements, laid out on the grid, or refused
// naming the element and why. And the XML reader underneath.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/program_text.h"
#include "sim/plcopen_import.h"
#include "sim/xml_reader.h"
#include "tests/support/foreign_ld.h"

using namespace model;
using namespace foreign_ld;

namespace {

// The first rows of the program read, as dump prints them.
std::string rows_of(const std::string& xml, int rows) {
    // The variant holds either the rows or the reason for refusal, and it owns the rows. It must
    // outlive the raw row pointer walked below.
    std::variant<RowList, std::string> read = sim::import_plcopen_xml(xml);
    // A refusal becomes text with a prefix that no printed row starts with, so a layout case that
    // is refused fails showing the reason, and the refusal test can match on the same string.
    if (const std::string* why = std::get_if<std::string>(&read)) return "refused: " + *why;
    std::string text;
    const Row* row = std::get<RowList>(read).get();
    // Stops at the row limit or at the end of the list, whichever comes first. Rows past the limit
    // are not looked at, so a layout case says nothing about what follows its last expected row.
    for (int y = 0; y < rows && row != nullptr; ++y, row = row->next) text += row_text(*row) + "\n";
    return text;
}

// One body and the grid it must become. The row count has to equal the number of lines in the
// expected text, since it decides how many rows are printed for the comparison.
struct Layout {
    const char* what;
    std::string xml;
    int rows;
    const char* expected;
};

// Each expected line is the row number and ten cells of the form kind:field:field, the tenth being
// the output column. A negated X1 comes out as 3:X1, a plain wire as 11 with both fields empty. A
// block's preset is rewritten as a K constant: T#2s on T1 gives K20, so one step is 100 ms, while
// the counter's 7 stays K7. The timer also takes two rows, one that drives T1 and one that starts
// with a contact reading it.
TEST(PlcopenForeign, NetworksAreLaidOutOnTheGrid) {
    const Layout kLayouts[] = {
        {"series, the coil written first",
         project(coil(4, "Y0", {3}) + contact(3, "X1", {2}, "negated=\"true\"") +
                 contact(2, "X0", {1}) + rail(1)),
         1, "0 1:X0: 3:X1: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 9:Y0:\n"},
        {"a parallel group, then a contact",
         project(rail(1) + contact(2, "X0", {1}) + contact(3, "X1", {1}, "edge=\"rising\"") +
                 contact(4, "X2", {2, 3}) + coil(5, "Y1", {4})),
         2,
         "0 1:X0: 1:X2: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 9:Y1:\n"
         "1 8:X1: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0::\n"},
        {"two parallel groups in series, a wire between them",
         project(rail(1) + contact(2, "X0", {1}) + contact(3, "X1", {1}) +
                 contact(4, "X2", {2, 3}) + contact(5, "X3", {2, 3}) + coil(6, "Y0", {4, 5})),
         2,
         "0 1:X0: 11:: 1:X2: 11:: 11:: 11:: 11:: 11:: 11:: 9:Y0:\n"
         "1 2:X1: 0:: 2:X3: 0:: 0:: 0:: 0:: 0:: 0:: 0::\n"},
        {"a TON whose output drives a coil",
         project(rail(1) + contact(2, "X0", {1}) + constant(3, "T#2s") +
                 block(4, "TON", "T1", {{"IN", 2}, {"PT", 3}}) + coil(5, "Y2", {4})),
         2,
         "0 1:X0: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 9:T1:K20\n"
         "1 1:T1: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 9:Y2:\n"},
        {"a CTU, a set coil on a falling edge, NOT and return: one rail, and the set coil "
         "reads the counter, so one network, its outputs joined through rows of their own",
         project(rail(1) + contact(2, "X4", {1}) + constant(3, "7") +
                 block(4, "CTU", "C2", {{"CU", 2}, {"PV", 3}}) +
                 contact(5, "C2.Q", {1}, "edge=\"falling\"") +
                 coil(6, "M5", {5}, "storage=\"set\"") + block(7, "NOT", "", {{"IN", 2}}) +
                 element("return", 8, "", {7})),
         5,
         "0 1:X4: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 22:C2:K7\n"
         "1 13:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0::\n"
         "2 5:C2: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 23:SET:M5\n"
         "3 13:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0::\n"
         "4 1:X4: 12:: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 10:END:\n"},
        {"the same outputs on rails of their own: networks apart",
         project(rail(1) + contact(2, "X4", {1}) + constant(3, "7") +
                 block(4, "CTU", "C2", {{"CU", 2}, {"PV", 3}}) + rail(9) +
                 contact(5, "C2.Q", {9}, "edge=\"falling\"") +
                 coil(6, "M5", {5}, "storage=\"set\"") + rail(10) + contact(11, "X4", {10}) +
                 block(7, "NOT", "", {{"IN", 11}}) + element("return", 8, "", {7})),
         3,
         "0 1:X4: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 9:C2:K7\n"
         "1 5:C2: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 10:SET:M5\n"
         "2 1:X4: 12:: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 10:END:\n"},
        {"a branch of two contacts: the series goes on from the branch's row",
         project(rail(1) + contact(2, "X0", {1}) + contact(3, "X1", {2}) + contact(4, "X2", {1}) +
                 coil(5, "Y0", {3, 4})),
         2,
         "0 1:X0: 1:X1: 13:: 0:: 0:: 0:: 0:: 0:: 0:: 0::\n"
         "1 1:X2: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 9:Y0:\n"},
        {"a branch entered after a contact: a bare link down, the first cell linked on",
         project(rail(1) + contact(2, "X0", {1}) + contact(3, "X1", {2}) + contact(4, "X2", {3}) +
                 contact(5, "X3", {2}) + coil(6, "Y0", {4, 5})),
         3,
         "0 1:X0: 13:: 0:: 0:: 0:: 0:: 0:: 0:: 0:: 0::\n"
         "1 13:: 14:X1: 1:X2: 13:: 0:: 0:: 0:: 0:: 0:: 0::\n"
         "2 13:: 1:X3: 11:: 11:: 11:: 11:: 11:: 11:: 11:: 9:Y0:\n"},
    };
    // EXPECT rather than ASSERT lets the remaining layouts run after a mismatch, and the case's
    // description tells which one failed.
    for (const Layout& layout : kLayouts)
        EXPECT_EQ(rows_of(layout.xml, layout.rows), layout.expected) << layout.what;
}

// A body that must be refused. The reason is stored without the "refused: " prefix, which the loop
// adds.
struct Foreign {
    std::string xml;
    const char* refusal;  // the start of the reason given
};

TEST(PlcopenForeign, ConstructsRefusedNamingTheElement) {
    std::string wide = rail(1);
    // Ten contacts in series, elements 2 to 11, one more than the nine columns before the output
    // column. The refusal names element 11, the tenth of them.
    for (int k = 2; k <= 11; ++k) wide += contact(k, "X" + std::to_string(k), {k - 1});
    // Traced no deeper than a grid's series can be: no deep recursion.
    std::string deep = rail(1), timers = rail(1) + constant(2, "T#1s");
    // 5000 contacts in series. The trace runs back from the coil, so the element named is counted
    // from that end: 4936 is the 66th contact before the coil, far short of the rail.
    for (int k = 2; k <= 5001; ++k) deep += contact(k, "X0", {k - 1});
    // Written from 1000 down to 3, so each block depends on one that comes later in the document,
    // and only block 3 is fed by the rail. The names repeat after 256, with blocks 3, 259, 515 and
    // 771 all T3, yet the refusal expected is the one for depth. It names 935, the 66th block of
    // the chain.
    for (int k = 1000; k >= 3; --k)  // each reads the Q of the one written after it
        timers +=
            block(k, "TON", "T" + std::to_string(k % 256), {{"IN", k == 3 ? 1 : k - 1}, {"PT", 2}});
    // The second argument of project adds variable declarations and the third sets the body's
    // language. Speed is refused although no element uses it, and 150 ms is refused because it
    // falls between two 100 ms steps. The last two entries bypass project to give a document
    // without a program and one that breaks off, whose XML error comes back through the import
    // with its line number.
    const Foreign kForeign[] = {
        {project(rail(1) + "<jump localId=\"7\" label=\"L\"><position x=\"0\" y=\"0\"/>" + in({1}) +
                 "</jump>"),
         "element 7 (jump): jumps and labels have no form in this controller"},
        {project(rail(1) + block(3, "ADD", "", {{"IN1", 1}})),
         "element 3 (block): block type 'ADD' has no form"},
        {project(rail(1) + contact(2, "Start", {1}) + coil(3, "Y0", {2})),
         "element 2 (contact): 'Start' is not an operand of this controller"},
        {project(rail(1) + coil(2, "Y0", {1}),
                 "<variable name=\"Speed\"><type><INT/></type></variable>"),
         "variable 'Speed' is not an operand of this controller"},
        {project("", "", "FBD"), "no program with an LD body: program 'main' has a FBD body"},
        {project(wide + coil(12, "Y0", {11})),
         "element 11 (contact): its network is too wide for nine columns"},
        {project(deep + coil(5002, "Y0", {5001})),
         "element 4936 (contact): its network is too wide for nine columns"},
        {project(timers), "element 935 (block): timers and counters read one another too deep"},
        {project(rail(1) + contact(2, "X0", {3}) + contact(3, "X1", {2}) + coil(4, "Y0", {3})),
         "element 3 (contact): its connections form a loop"},
        {project(rail(1) + coil(2, "Y0", {})), "element 2 (coil): an input has no connection"},
        {project(rail(1) + coil(2, "X0", {1})),
         "element 2 (coil): a coil of this kind cannot drive 'X0'"},
        {project(rail(1) + coil(2, "Y0", {1}, "negated=\"true\"")),
         "element 2 (coil): a negated coil has no form"},
        {project(rail(1) + constant(2, "T#150ms") + block(3, "TON", "T0", {{"IN", 1}, {"PT", 2}})),
         "element 3 (block): PT is not a time constant"},
        {project(rail(1) + "<outVariable localId=\"4\"><position x=\"0\" y=\"0\"/>" + in({1}) +
                 "<expression>Y0</expression></outVariable>"),
         "element 4 (outVariable): variables are read by contacts and written by coils here"},
        {"<project><types><pous/></types></project>", "the project holds no program"},
        {"<project><types>", "line 1: not XML: <types> is never closed"},
    };
    for (const Foreign& foreign : kForeign) {
        // One row is enough here: a refusal ignores the count, and a body wrongly accepted shows
        // its first row in the failure message.
        const std::string result = rows_of(foreign.xml, 1);
        // Searching backwards from position 0 can match at the very start or not at all, so this
        // tests for a prefix. The wording after the listed part of a reason may change without
        // failing the test.
        EXPECT_EQ(result.rfind(std::string("refused: ") + foreign.refusal, 0), 0u) << result;
    }
}

TEST(XmlReader, ReadsElementsAttributesTextAndEntities) {
    // One document carries the forms that are easy to get wrong: a declaration and a comment
    // before the root, a namespace prefix, both kinds of quotes, and a newline after the root's
    // end tag.
    const std::variant<sim::XmlElement, sim::XmlError> read = sim::read_xml(
        "<?xml version=\"1.0\"?><!-- before --><p:a x=\"1&amp;2\" y='&#65;&#x42;'>t&lt;<b/>"
        "<![CDATA[<raw>&amp;]]><!-- inside -->&quot;&apos;&gt;</p:a>\n");
    // The error is read only when the assertion fails, which is when the variant holds it.
    // Stopping here also keeps the std::get below from throwing.
    ASSERT_TRUE(std::holds_alternative<sim::XmlElement>(read))
        << std::get<sim::XmlError>(read).what;
    const sim::XmlElement& a = std::get<sim::XmlElement>(read);
    // The prefix p: is dropped, so callers match elements by local name whatever prefix a tool
    // chose.
    EXPECT_EQ(a.name, "a");
    EXPECT_EQ(*a.attribute("x"), "1&2");
    // Decimal 65 is A and hexadecimal 42, which is 66, is B.
    EXPECT_EQ(*a.attribute("y"), "AB");
    // Text on both sides of the child, the CDATA section and the comment is joined into one
    // string. Entities are decoded outside CDATA, while the &amp; inside it stays as written.
    EXPECT_EQ(a.text, "t<<raw>&amp;\"'>");
    // An ASSERT, since the next line indexes the first child and must not run on an empty vector.
    ASSERT_EQ(a.children.size(), 1u);
    EXPECT_EQ(a.children[0].name, "b");
}

TEST(XmlReader, RefusesWhatIsNotWellFormed) {
    // Each entry pairs a malformed document with the whole message expected, without a line
    // number, which the error keeps in a field of its own.
    const std::pair<const char*, const char*> kBad[] = {
        {"<a>", "<a> is never closed"},
        {"<a></b>", "<a> closed by another end tag"},
        {"<a x=1/>", "attribute value not quoted"},
        {"<a x=\"1\" x=\"2\"/>", "attribute x given twice"},
        {"<!DOCTYPE a><a/>", "a document type is not read"},
        {"<a>&nbsp;</a>", "unknown entity '&nbsp;'"},
        {"<a/><b/>", "text after the root element"},
        {"\n\n<a>&#0;</a>", "bad character reference"},
    };
    for (const auto& [text, what] : kBad) {
        const std::variant<sim::XmlElement, sim::XmlError> read = sim::read_xml(text);
        ASSERT_TRUE(std::holds_alternative<sim::XmlError>(read)) << text;
        // Compared in full, unlike the import refusals above, so any rewording of a reader message
        // has to be made here too.
        EXPECT_EQ(std::get<sim::XmlError>(read).what, what) << text;
    }
    EXPECT_EQ(std::get<sim::XmlError>(sim::read_xml("\n\n<a>&#0;</a>")).line, 3);
}

}  // namespace
