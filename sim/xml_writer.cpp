/*
 * Builds indented XML by appending to a string that the caller owns. Elements begin in start(),
 * which leaves the tag unfinished so that open_element(), empty() and text() can each end it in
 * their own way. depth_ ties the calls together: opening raises it, close() lowers it, and
 * indent() turns it into blanks. Element names are not remembered, so the caller must close with
 * the right one.
 */
#include "sim/xml_writer.h"

namespace sim {

void append_escaped(std::string& out, std::string_view text) {
    // A run without a character to escape goes in whole.
    std::size_t plain = 0;
    while (plain < text.size() && text[plain] != '&' && text[plain] != '<' && text[plain] != '>' &&
           text[plain] != '"' && text[plain] != '\'')
        ++plain;
    out.append(text.substr(0, plain));
    // Reads the source and not the output, so the & of an entity just written is not escaped
    // again.
    for (const char c : text.substr(plain)) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                out += c;
        }
    }
}

void XmlWriter::indent() {
    // depth_ must not be negative: the cast would make it a huge count.
    out_.append(2 * static_cast<std::size_t>(depth_), ' ');
}

void XmlWriter::start(std::string_view name, std::span<const XmlAttribute> attributes) {
    indent();
    out_ += '<';
    out_ += name;
    for (const auto& [key, value] : attributes) {
        out_ += ' ';
        out_ += key;
        out_ += "=\"";
        append_escaped(out_, value);
        out_ += '"';
    }
}

void XmlWriter::open(std::string_view name, XmlAttributes attributes) {
    open_element(name, {attributes.begin(), attributes.size()});
}

void XmlWriter::open(std::string_view name, const std::vector<XmlAttribute>& attributes) {
    open_element(name, attributes);
}

void XmlWriter::open_element(std::string_view name, std::span<const XmlAttribute> attributes) {
    start(name, attributes);
    out_ += ">\n";
    ++depth_;
}

void XmlWriter::close(std::string_view name) {
    // Lowered first, so that the end tag lines up with its start tag.
    --depth_;
    indent();
    out_ += "</";
    out_ += name;
    out_ += ">\n";
}

void XmlWriter::empty(std::string_view name, XmlAttributes attributes) {
    start(name, {attributes.begin(), attributes.size()});
    out_ += "/>\n";
}

void XmlWriter::text(std::string_view name, std::string_view text) {
    start(name, {});
    out_ += '>';
    append_escaped(out_, text);
    out_ += "</";
    out_ += name;
    out_ += ">\n";
}

void XmlWriter::lines(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        indent();
        append_escaped(out_, text.substr(0, end));
        out_ += '\n';
        // At npos the rest has been written; end + 1 would wrap to 0 and repeat it forever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
}

}  // namespace sim
