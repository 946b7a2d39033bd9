#include "loan/strict_json.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <memory>
#include <unordered_set>
#include <utility>

#include <nlohmann/json.hpp>

namespace morvelin {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// The keys an object holds before a new one is looked up among them in a hash set, not one by one.
constexpr std::size_t FewKeys = 16;

unsigned char byteAt(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }
bool digit(char c) { return c >= '0' && c <= '9'; }
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The length of the UTF-8 sequence at byte `i`, or 0 when the bytes there are not one: a stray or
// missing continuation byte, an overlong form, a surrogate or a code point beyond U+10FFFF.
std::size_t sequenceLength(std::string_view s, std::size_t i) {
    const unsigned char lead = byteAt(s, i);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the bounds of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (s.size() - i < length || byteAt(s, i + 1) < low || byteAt(s, i + 1) > high) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if ((byteAt(s, i + k) & 0xC0) != 0x80) return 0;
    return length;
}

// What keeps `text` from being read as JSON text at all: not UTF-8, or a NUL byte.
std::optional<std::string> notText(std::string_view text) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return "it is UTF-16 text, not UTF-8";
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\0') return "it has a NUL byte at " + lineAndColumn(text, i);
        const std::size_t length = sequenceLength(text, i);
        if (length == 0) return "it is not UTF-8 text (" + lineAndColumn(text, i) + ")";
        i += length;
    }
    return std::nullopt;
}

// Whether the number `literal` (of the JSON form) fits: a whole number in 64 bits, any other in a
// double (one too small for it reads as 0, as it would in a double).
bool fits(std::string_view literal) {
    const char* first = literal.data();
    const char* last = first + literal.size();
    if (literal.find_first_of(".eE") == std::string_view::npos) {
        long long negative = 0;
        unsigned long long positive = 0;
        return (literal[0] == '-' ? std::from_chars(first, last, negative).ec
                                  : std::from_chars(first, last, positive).ec) == std::errc();
    }
    double value = 0;
    if (std::from_chars(first, last, value).ec != std::errc::result_out_of_range) return true;
    // Out of range: too large, unless too small for a double (which reads as 0): a number below 1
    // without an exponent, or one with a negative exponent.
    const std::size_t e = std::min(literal.find_first_of("eE"), literal.size());
    const std::string_view mantissa = literal.substr(literal[0] == '-' ? 1 : 0, e - (literal[0] == '-' ? 1 : 0));
    const std::string_view whole = mantissa.substr(0, mantissa.find('.'));
    if (e == literal.size()) return whole.find_first_not_of('0') == std::string_view::npos;
    return literal[e + 1] == '-';
}

std::optional<char32_t> hexUnit(std::string_view s, std::size_t at) {
    if (s.size() < at + 4) return std::nullopt;
    char32_t unit = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        const char c = s[i];
        const int v = digit(c)               ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
        if (v < 0) return std::nullopt;
        unit = unit * 16 + static_cast<char32_t>(v);
    }
    return unit;
}

void appendUtf8(std::string& out, char32_t c) {
    const auto byte = [&out](char32_t b) { out += static_cast<char>(b); };
    if (c < 0x80) {
        byte(c);
    } else if (c < 0x800) {
        byte(0xC0 | c >> 6), byte(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        byte(0xE0 | c >> 12), byte(0x80 | (c >> 6 & 0x3F)), byte(0x80 | (c & 0x3F));
    } else {
        byte(0xF0 | c >> 18), byte(0x80 | (c >> 12 & 0x3F)), byte(0x80 | (c >> 6 & 0x3F)), byte(0x80 | (c & 0x3F));
    }
}

}  // namespace

// Reads the text in one pass, without recursion (a deep nesting takes no stack), into the nodes of
// the document.
class JsonParser {
public:
    JsonParser(std::string_view text, JsonDocument& document) : text_(text), nodes_(document.nodes_), doc_(document) {
        nodes_.reserve(text.size() / 16 + 1);
    }

    std::optional<std::string> run() {
        enum class Next { Value, FirstMember, FirstItem, AfterValue };
        Next next = Next::Value;
        for (;;) {
            while (at_ < text_.size() && blank(text_[at_])) ++at_;
            const bool end = at_ == text_.size();
            const char c = end ? '\0' : text_[at_];
            if (next == Next::Value) {
                if (c == '{' || c == '[') {
                    open(c == '{' ? JsonKind::Object : JsonKind::Array);
                    next = c == '{' ? Next::FirstMember : Next::FirstItem;
                    continue;
                }
                if (!scalar()) return failure_;
                next = Next::AfterValue;
            } else if (next == Next::FirstMember || next == Next::FirstItem) {
                if (c == (next == Next::FirstMember ? '}' : ']')) {
                    close();
                    next = Next::AfterValue;
                } else if (next == Next::FirstMember && !key()) {
                    return failure_;
                } else {
                    next = Next::Value;
                }
            } else if (open_.empty()) {
                if (end) return std::nullopt;
                syntaxError(at_);
                return failure_;
            } else {
                const bool object = nodes_[open_.back().node].kind == JsonKind::Object;
                if (c == (object ? '}' : ']')) {
                    close();
                } else if (c != ',') {
                    syntaxError(at_);
                    return failure_;
                } else {
                    ++at_;
                    while (at_ < text_.size() && blank(text_[at_])) ++at_;
                    if (object && !key()) return failure_;
                    next = Next::Value;
                }
            }
        }
    }

private:
    struct Open {
        std::uint32_t node;
        std::size_t keysFrom;                                        // where its keys begin in keys_
        std::unique_ptr<std::unordered_set<std::string_view>> many;  // its keys, once there are many
    };

    bool fail(std::string why) {
        failure_ = std::move(why);
        return false;
    }
    bool syntaxError(std::size_t at) {
        if (at >= text_.size()) return fail("its JSON is cut short at " + lineAndColumn(text_, text_.size()));
        return fail("it has a JSON syntax error at " + lineAndColumn(text_, at));
    }

    void push(JsonKind kind, std::string_view text) {
        nodes_.push_back({kind, static_cast<std::uint32_t>(nodes_.size() + 1), text});
    }
    void open(JsonKind kind) {
        ++at_;
        open_.push_back({static_cast<std::uint32_t>(nodes_.size()), keys_.size(), nullptr});
        push(kind, {});
    }
    void close() {
        ++at_;
        nodes_[open_.back().node].end = static_cast<std::uint32_t>(nodes_.size());
        if (!open_.back().many) keys_.resize(open_.back().keysFrom);
        open_.pop_back();
    }

    bool scalar() {
        if (at_ == text_.size()) return syntaxError(at_);
        switch (text_[at_]) {
            case '"': return string();
            case 't': return word("true", JsonKind::True);
            case 'f': return word("false", JsonKind::False);
            case 'n': return word("null", JsonKind::Null);
            default: return number();
        }
    }

    bool word(std::string_view w, JsonKind kind) {
        for (std::size_t i = 0; i < w.size(); ++i)
            if (at_ + i == text_.size() || text_[at_ + i] != w[i]) return syntaxError(at_ + i);
        push(kind, text_.substr(at_, w.size()));
        at_ += w.size();
        return true;
    }

    bool number() {
        const std::size_t start = at_;
        std::size_t i = at_;
        const auto digits = [&] {
            if (i == text_.size() || !digit(text_[i])) return false;
            while (i < text_.size() && digit(text_[i])) ++i;
            return true;
        };
        if (text_[i] == '-') ++i;
        if (i < text_.size() && text_[i] == '0') {
            ++i;
        } else if (!digits()) {
            return syntaxError(i);
        }
        if (i < text_.size() && text_[i] == '.') {
            ++i;
            if (!digits()) return syntaxError(i);
        }
        if (i < text_.size() && (text_[i] == 'e' || text_[i] == 'E')) {
            ++i;
            if (i < text_.size() && (text_[i] == '+' || text_[i] == '-')) ++i;
            if (!digits()) return syntaxError(i);
        }
        const std::string_view literal = text_.substr(start, i - start);
        if (!fits(literal)) return fail("it has a number too large at " + lineAndColumn(text_, start));
        push(JsonKind::Number, literal);
        at_ = i;
        return true;
    }

    // A string at the quote at at_: a view into the text, or its escapes undone in a text of its own.
    bool string() {
        const std::size_t start = ++at_;
        std::size_t i = start;
        while (i < text_.size() && text_[i] != '"' && text_[i] != '\\' && byteAt(text_, i) >= 0x20) ++i;
        if (i < text_.size() && text_[i] == '"') {
            push(JsonKind::String, text_.substr(start, i - start));
            at_ = i + 1;
            return true;
        }
        std::string out(text_.substr(start, i - start));
        while (i < text_.size() && text_[i] != '"') {
            if (byteAt(text_, i) < 0x20) return syntaxError(i);
            if (text_[i] != '\\') {
                out += text_[i++];
                continue;
            }
            if (i + 1 == text_.size()) return syntaxError(i + 1);
            const char e = text_[i + 1];
            const std::string_view plain = "\"\\/bfnrt", meant = "\"\\/\b\f\n\r\t";
            if (const std::size_t k = plain.find(e); k != std::string_view::npos) {
                out += meant[k];
                i += 2;
            } else if (e != 'u') {
                return syntaxError(i + 1);
            } else if (!unicodeEscape(i, out)) {
                return false;
            }
        }
        if (i == text_.size()) return syntaxError(i);
        push(JsonKind::String, doc_.unescaped_.emplace_back(std::move(out)));
        at_ = i + 1;
        return true;
    }

    // \uXXXX at `i`, or two of them for a code point beyond U+FFFF; `i` goes past them.
    bool unicodeEscape(std::size_t& i, std::string& out) {
        const std::optional<char32_t> unit = hexUnit(text_, i + 2);
        if (!unit) return syntaxError(text_.size() < i + 6 ? text_.size() : i);
        char32_t c = *unit;
        std::size_t next = i + 6;
        if (c >= 0xDC00 && c <= 0xDFFF) return syntaxError(i);
        if (c >= 0xD800 && c <= 0xDBFF) {
            const bool escape = text_.substr(next, 2) == "\\u";
            const std::optional<char32_t> low = escape ? hexUnit(text_, next + 2) : std::nullopt;
            if (!low || *low < 0xDC00 || *low > 0xDFFF) return syntaxError(i);
            c = 0x10000 + ((c - 0xD800) << 10) + (*low - 0xDC00);
            next += 6;
        }
        appendUtf8(out, c);
        i = next;
        return true;
    }

    // A key at at_, and the colon after it.
    bool key() {
        if (at_ == text_.size() || text_[at_] != '"') return syntaxError(at_);
        const std::size_t start = at_;
        if (!string()) return false;
        if (!newKey(nodes_.back().text))
            return fail("it gives the key " + quoted(nodes_.back().text) + " a second time at " +
                        lineAndColumn(text_, start));
        while (at_ < text_.size() && blank(text_[at_])) ++at_;
        if (at_ == text_.size() || text_[at_] != ':') return syntaxError(at_);
        ++at_;
        return true;
    }

    // Whether `key` is not yet one of the object's, which now holds it.
    bool newKey(std::string_view key) {
        Open& object = open_.back();
        if (object.many) return object.many->insert(key).second;
        const auto from = keys_.begin() + static_cast<std::ptrdiff_t>(object.keysFrom);
        if (std::find(from, keys_.end(), key) != keys_.end()) return false;
        keys_.push_back(key);
        if (keys_.size() - object.keysFrom > FewKeys) {
            object.many = std::make_unique<std::unordered_set<std::string_view>>(
                keys_.begin() + static_cast<std::ptrdiff_t>(object.keysFrom), keys_.end());
            keys_.resize(object.keysFrom);
        }
        return true;
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::vector<JsonNode>& nodes_;
    JsonDocument& doc_;
    std::vector<Open> open_;              // the objects and arrays being read, the innermost last
    std::vector<std::string_view> keys_;  // the keys of the objects being read, while they are few
    std::string failure_;
};

std::optional<std::string> JsonDocument::read(std::string_view bytes) {
    nodes_.clear();
    unescaped_.clear();
    if (bytes.starts_with(ByteOrderMark)) bytes.remove_prefix(ByteOrderMark.size());
    if (std::all_of(bytes.begin(), bytes.end(), blank)) return "it is empty";
    if (std::optional<std::string> why = notText(bytes)) return why;
    return JsonParser(bytes, *this).run();
}

std::optional<long long> JsonValue::wholeNumber() const {
    const std::string_view literal = text();
    if (!is(JsonKind::Number) || literal.find_first_of(".eE") != std::string_view::npos) return std::nullopt;
    long long n = 0;
    // Read, it fits in 64 bits: beyond long long only as a number above it.
    if (std::from_chars(literal.data(), literal.data() + literal.size(), n).ec != std::errc()) return LLONG_MAX;
    return n;
}

std::optional<JsonValue> JsonValue::member(std::string_view key) const {
    std::optional<JsonValue> found;
    if (is(JsonKind::Object))
        forEachMember([&](std::string_view k, JsonValue value) {
            if (k == key) found = value;
            return !found;
        });
    return found;
}

std::string quoted(std::string_view text) {
    std::string cut(text.substr(0, 40));
    if (text.size() > 40) {
        while (!cut.empty() && (byteAt(text, cut.size()) & 0xC0) == 0x80) cut.pop_back();
        cut += "\xE2\x80\xA6";
    }
    return nlohmann::json(std::move(cut)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string lineAndColumn(std::string_view text, std::size_t at) {
    at = std::min(at, text.size());
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < at; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((byteAt(text, i) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace morvelin
