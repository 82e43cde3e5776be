// Writes XML text into a string: elements, attributes and text, escaped,
// indented two blanks a level. Only what the exporters need.
#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sim {

// One attribute, its value already formatted.
using XmlAttribute = std::pair<std::string_view, std::string>;
using XmlAttributes = std::initializer_list<XmlAttribute>;

class XmlWriter {
  public:
    explicit XmlWriter(std::string& out) : out_(out) {}

    // <name attributes...> and one level deeper.
    void open(std::string_view name, XmlAttributes attributes = {});
    // The same with attributes gathered at run time.
    void open(std::string_view name, const std::vector<XmlAttribute>& attributes);
    // </name> of the element opened last.
    void close(std::string_view name);
    // <name attributes.../>
    void empty(std::string_view name, XmlAttributes attributes = {});
    // <name>text</name>
    void text(std::string_view name, std::string_view text);
    // Text lines of their own at the current depth, one per line.
    void lines(std::string_view text);

  private:
    void indent();
    void start(std::string_view name, std::span<const XmlAttribute> attributes);
    void open_element(std::string_view name, std::span<const XmlAttribute> attributes);

    std::string& out_;
    int depth_ = 0;
};

// `text` with & < > " and ' written as entities.
void append_escaped(std::string& out, std::string_view text);

}  // namespace sim
