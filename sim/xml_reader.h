// A small, strict XML reader: elements, attributes, character data (CDATA
// too), the five named entities and character references; comments and
// processing instructions are skipped, a document type is refused.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace sim {

// Names are views into the text read, which must outlive the elements.
struct XmlElement {
    std::string_view name;  // the local name: a namespace prefix is dropped
    std::vector<std::pair<std::string_view, std::string>> attributes;
    std::vector<XmlElement> children;
    std::string text;  // the character data directly inside, blanks before it dropped
    int line = 0;      // where the start tag is
    // The element's bytes in the text read: from its '<' to past its end tag.
    std::size_t begin = 0;
    std::size_t end = 0;

    // The attribute's value, or null when the element has none of that name.
    const std::string* attribute(std::string_view key) const;
    // The first child of that name, or null.
    const XmlElement* child(std::string_view child_name) const;
};

struct XmlError {
    int line;
    std::string what;
};

// The document's root element, or where and why the text is not XML.
// Elements named `unkept` are read whole but keep only their name,
// attributes and place (begin, end): their content is not kept.
std::variant<XmlElement, XmlError> read_xml(std::string_view text, std::string_view unkept = {});

}  // namespace sim
