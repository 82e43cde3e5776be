/*
 * Parses a text in one forward pass by recursive descent and returns either the tree of elements
 * or the first error with its line. The parsing steps share one position and line number; a step
 * that fails stores the error and returns false, and its callers pass that straight up. element()
 * reads a start tag and hands over to content(), which leads back to element() for each child, so
 * nesting in the document is nesting of calls. Names in the tree are views of the input, while
 * attribute values and texts are decoded copies.
 */
#include "sim/xml_reader.h"

#include <algorithm>
#include <optional>

namespace sim {

namespace {

// Deeper documents are refused rather than read by deep recursion.
constexpr int kDeepest = 200;

// Bytes from 0x80 up are accepted without decoding, so UTF-8 names pass. The cast is needed
// because char may be signed, and such bytes would then compare as negative.
bool is_name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == ':' || c == '-' || c == '.' || static_cast<unsigned char>(c) >= 0x80;
}
bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Expects a code of at most 0x10FFFF, which reference() has checked. 0x20AC takes the three-byte
// branch and gives E2 82 AC.
void append_utf8(std::string& out, unsigned long code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

class Reader {
  public:
    Reader(std::string_view text, std::string_view unkept) : text_(text), unkept_(unkept) {}

    std::variant<XmlElement, XmlError> document() {
        if (!skip_misc()) return error_;
        if (at_end() || peek() != '<') return fail("no root element");
        XmlElement root;
        if (!element(root, 0)) return error_;
        // Two failures meet here. If skip_misc failed, its message is kept; an empty message means
        // it succeeded and something else follows the root.
        if (!skip_misc() || !at_end())
            return error_.what.empty() ? fail("text after the root element") : error_;
        return root;
    }

  private:
    bool at_end() const { return pos_ >= text_.size(); }
    char peek() const { return text_[pos_]; }
    // pos_ never passes the end of the text, so substr cannot throw; at the end the rest is empty
    // and the answer is false.
    bool starts(std::string_view s) const { return text_.substr(pos_).starts_with(s); }
    // Keeps line_ in step by counting the newlines passed over, and stops at the end of the text.
    // Code that moves pos_ by itself must be sure to pass no newline.
    void advance(std::size_t n) {
        const std::size_t to = std::min(pos_ + n, text_.size());
        line_ += static_cast<int>(std::count(text_.begin() + static_cast<long>(pos_),
                                             text_.begin() + static_cast<long>(to), '\n'));
        pos_ = to;
    }
    XmlError fail(std::string what) {
        error_ = {line_, std::move(what)};
        return error_;
    }
    bool failed(std::string what) {
        fail(std::move(what));
        return false;
    }

    void skip_blanks() {
        while (!at_end() && is_blank(peek())) advance(1);
    }

    // Skips everything up to and past `end`; false when it never comes.
    bool skip_past(std::string_view end, const char* what) {
        // On failure the position has not moved, so the error carries the line where the construct
        // opens.
        const std::size_t found = text_.find(end, pos_);
        if (found == std::string_view::npos) return failed(std::string("unterminated ") + what);
        advance(found + end.size() - pos_);
        return true;
    }

    // Blanks, comments and processing instructions outside the root.
    bool skip_misc() {
        // "<!--" must be tried before "<!", or a comment would be refused as a document type. An
        // XML declaration is skipped as a processing instruction. Anything else, the end included,
        // gives true and is left for the caller to judge.
        for (;;) {
            skip_blanks();
            if (starts("<?")) {
                if (!skip_past("?>", "processing instruction")) return false;
            } else if (starts("<!--")) {
                if (!skip_past("-->", "comment")) return false;
            } else if (starts("<!")) {
                return failed("a document type is not read");
            } else {
                return true;
            }
        }
    }

    // A name: no newline in it, so the line stays as it is.
    std::optional<std::string_view> name() {
        const std::size_t start = pos_;
        while (!at_end() && is_name_char(peek())) ++pos_;
        if (pos_ == start) return std::nullopt;
        return text_.substr(start, pos_ - start);
    }

    // An entity or character reference after its '&', appended to `out`.
    bool reference(std::string& out) {
        // The ';' must come within ten characters, so a stray '&' is refused here instead of
        // matching some distant ';'.
        const std::size_t end = text_.find(';', pos_);
        if (end == std::string_view::npos || end - pos_ > 10)
            return failed("'&' starts no reference");
        const std::string_view ref = text_.substr(pos_, end - pos_);
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        bool known = false;
        for (const auto& [entity, c] : kNamed) {
            if (ref == entity) {
                out += c;
                known = true;
            }
        }
        // "#x41" leaves the digits "41": first 4, then 4 * 16 + 1 = 65, which is 'A'. Without the
        // 'x' the digits are decimal, and letters are refused.
        if (!known && ref.size() > 1 && ref[0] == '#') {
            const bool hex = ref[1] == 'x';
            unsigned long code = 0;
            const std::string_view digits = ref.substr(hex ? 2 : 1);
            for (const char c : digits) {
                const int digit = c >= '0' && c <= '9'          ? c - '0'
                                  : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                                  : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                                : -1;
                // Testing the code before it is multiplied keeps it from overflowing; the test
                // after the loop catches what the last digit added.
                if (digit < 0 || code > 0x10FFFF) return failed("bad character reference");
                code = code * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
            }
            if (digits.empty() || code == 0 || code > 0x10FFFF)
                return failed("bad character reference");
            append_utf8(out, code);
            known = true;
        }
        if (!known) return failed("unknown entity '&" + std::string(ref) + ";'");
        // The position moves only on success, past the name and its ';', so errors carry the line
        // of the '&'.
        advance(ref.size() + 1);
        return true;
    }

    // References are decoded on the way, so a quote written as &quot; is consumed by reference()
    // and does not end the value. The other kind of quote is an ordinary character here.
    bool attribute_value(std::string& value) {
        if (at_end() || (peek() != '"' && peek() != '\''))
            return failed("attribute value not quoted");
        const char quote = peek();
        advance(1);
        while (!at_end() && peek() != quote) {
            const char c = peek();
            if (c == '<') return failed("'<' in an attribute value");
            advance(1);
            if (c == '&') {
                if (!reference(value)) return false;
            } else {
                value += c;
            }
        }
        if (at_end()) return failed("unterminated attribute value");
        advance(1);
        return true;
    }

    bool element(XmlElement& out, int depth) {
        // The root has depth 0, so an element with 200 ancestors is still read and one with 201 is
        // refused.
        if (depth > kDeepest) return failed("elements nested too deep");
        // Taken before the '<' is consumed, so that `begin` includes it.
        out.line = line_;
        out.begin = pos_;
        advance(1);  // '<'
        const std::optional<std::string_view> tag = name();
        if (!tag) return failed("element without a name");
        // For "a:b" the element is named "b", but the full tag is kept for matching the end tag.
        const std::size_t colon = tag->rfind(':');
        out.name = colon == std::string_view::npos ? *tag : tag->substr(colon + 1);
        out.attributes.reserve(6);
        for (;;) {
            // If no blank was skipped and the tag does not end here, an attribute touches what
            // precedes it, as in a="1"b="2", and is refused.
            const std::size_t before = pos_;
            skip_blanks();
            if (at_end()) return failed("unterminated start tag <" + std::string(*tag) + ">");
            if (starts("/>")) {
                advance(2);
                // No content or end tag follows, so the element's end is set here and not in
                // content_of.
                out.end = pos_;
                return true;
            }
            if (peek() == '>') {
                advance(1);
                break;
            }
            if (pos_ == before)
                return failed("no blank before an attribute of <" + std::string(*tag) + ">");
            const std::optional<std::string_view> key = name();
            if (!key) return failed("bad character in the start tag <" + std::string(*tag) + ">");
            skip_blanks();
            if (at_end() || peek() != '=')
                return failed("attribute " + std::string(*key) + " without a value");
            advance(1);
            skip_blanks();
            std::string value;
            if (!attribute_value(value)) return false;
            // Keys are compared with their prefixes, so x:id and id are different attributes.
            for (const auto& [known, unused] : out.attributes)
                if (known == *key) return failed("attribute " + std::string(*key) + " given twice");
            out.attributes.emplace_back(*key, std::move(value));
        }
        return content(out, *tag, depth);
    }

    bool content(XmlElement& out, std::string_view tag, int depth) {
        // Skipping begins only after the start tag is read, so the unkept element keeps its
        // attributes. The old state is put back afterwards, so an unkept element inside another
        // does not end the outer one's skipping.
        const bool was_skipping = skipping_;
        if (!unkept_.empty() && out.name == unkept_) skipping_ = true;
        const bool read = content_of(out, tag, depth);
        skipping_ = was_skipping;
        return read;
    }

    // The content up to the end tag; while skipping_, read but not kept.
    bool content_of(XmlElement& out, std::string_view tag, int depth) {
        std::string ignored;
        // Chosen once for the whole call; this holds because nested content() calls restore
        // skipping_ before they return.
        std::string& text = skipping_ ? ignored : out.text;
        XmlElement scratch;
        for (;;) {
            if (at_end()) return failed("<" + std::string(tag) + "> is never closed");
            const char c = peek();
            if (c == '&') {
                advance(1);
                if (!reference(text)) return false;
                // Drops a decoded but unwanted character at once, so the buffer does not grow with
                // the skipped content.
                ignored.clear();
            } else if (c != '<') {
                // Blanks between elements are not kept: only texts are read.
                std::size_t run = pos_;
                while (run < text_.size() && text_[run] != '<' && text_[run] != '&') ++run;
                const std::string_view piece = text_.substr(pos_, run - pos_);
                // A blank run is dropped only while the text is still empty: "a <b/> c" gives "a
                // c" with both blanks. A run with any other character in it is kept whole, leading
                // blanks included.
                if (!skipping_ &&
                    (!text.empty() || !std::all_of(piece.begin(), piece.end(), is_blank)))
                    text.append(piece);
                advance(run - pos_);
            } else if (starts("</")) {
                advance(2);
                const std::size_t start = pos_;
                // The end tag must repeat the start tag with its prefix: </b> does not close
                // <a:b>.
                if (!name() || text_.substr(start, pos_ - start) != tag)
                    return failed("<" + std::string(tag) + "> closed by another end tag");
                skip_blanks();
                if (at_end() || peek() != '>')
                    return failed("unterminated end tag </" + std::string(tag) + ">");
                advance(1);
                out.end = pos_;
                return true;
            } else if (starts("<!--")) {
                if (!skip_past("-->", "comment")) return false;
            } else if (starts("<![CDATA[")) {
                // The section is taken literally: references in it are not decoded, and blanks are
                // kept even when the text is empty.
                advance(9);
                const std::size_t end = text_.find("]]>", pos_);
                if (end == std::string_view::npos) return failed("unterminated CDATA section");
                if (!skipping_) text.append(text_.substr(pos_, end - pos_));
                advance(end + 3 - pos_);
            } else if (starts("<?")) {
                if (!skip_past("?>", "processing instruction")) return false;
            } else if (starts("<!")) {
                return failed("a declaration inside an element");
            } else {
                // The scratch element serves one skipped child after another. Attributes left from
                // the previous one would make element() report an attribute given twice.
                if (skipping_) scratch = XmlElement{};
                // The reference stays valid during the call below, since reading the child adds
                // only to the child's own list.
                XmlElement& child = skipping_ ? scratch : out.children.emplace_back();
                if (!element(child, depth + 1)) return false;
            }
        }
    }

    std::string_view text_;
    std::string_view unkept_;
    bool skipping_ = false;
    std::size_t pos_ = 0;
    int line_ = 1;
    // An empty `what` means that nothing has failed yet; document() relies on it.
    XmlError error_{0, ""};
};

}  // namespace

// The key is matched as written, prefix included, whereas child() matches the local name.
const std::string* XmlElement::attribute(std::string_view key) const {
    for (const auto& [name, value] : attributes)
        if (name == key) return &value;
    return nullptr;
}

// Looks at direct children only, in document order.
const XmlElement* XmlElement::child(std::string_view child_name) const {
    for (const XmlElement& element : children)
        if (element.name == child_name) return &element;
    return nullptr;
}

// `unkept` is compared with local names and needed only during the call. For an element e of the
// result, text.substr(e.begin, e.end - e.begin) gives its source, even when its content was not
// kept.
std::variant<XmlElement, XmlError> read_xml(std::string_view text, std::string_view unkept) {
    return Reader(text, unkept).document();
}

}  // namespace sim
