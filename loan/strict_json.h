#pragma once
// JSON text read strictly, as plan files are: UTF-8 (a byte order mark at the start allowed), no
// NUL byte, one value and nothing after it, no integer beyond 64 bits and no number beyond a
// double, and no key twice in one object. What is wrong is said in words for the user, with the
// line and the column (in characters) where it is. The text is read once, in one pass after the
// check of its bytes, into a flat list of values.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvelin {

enum class JsonKind : std::uint8_t { Null, False, True, Number, String, Array, Object };

// A value in the list: a container is followed by what it holds, an object's members as a key (a
// String) and its value.
struct JsonNode {
    JsonKind kind = JsonKind::Null;
    std::uint32_t end = 0;  // the index after the value and all it holds
    std::string_view text;  // a string's text, escapes undone; a number as written
};

// A value read, a view into the document it is in.
class JsonValue {
public:
    JsonValue(const std::vector<JsonNode>& nodes, std::uint32_t index) : nodes_(&nodes), index_(index) {}

    JsonKind kind() const { return node().kind; }
    bool is(JsonKind k) const { return kind() == k; }
    std::string_view text() const { return node().text; }  // of a string or a number
    // The number, when it is written as a whole number (one beyond long long as the greatest).
    std::optional<long long> wholeNumber() const;

    // Whether an array has no items, or an object no members.
    bool empty() const { return node().end == index_ + 1; }
    // `visit(item)` for each item of an array, `visit(key, value)` for each member of an object, in
    // the order of the text, while it returns true; whether it went through all.
    template <class Visit>
    bool forEachItem(Visit visit) const {
        for (std::uint32_t i = index_ + 1; i < node().end; i = (*nodes_)[i].end)
            if (!visit(JsonValue(*nodes_, i))) return false;
        return true;
    }
    template <class Visit>
    bool forEachMember(Visit visit) const {
        for (std::uint32_t i = index_ + 1; i < node().end; i = (*nodes_)[i + 1].end)
            if (!visit((*nodes_)[i].text, JsonValue(*nodes_, i + 1))) return false;
        return true;
    }
    // The value of `key` in an object; none when it has no such member.
    std::optional<JsonValue> member(std::string_view key) const;

private:
    const JsonNode& node() const { return (*nodes_)[index_]; }

    const std::vector<JsonNode>* nodes_;
    std::uint32_t index_;
};

// The values of one text. Its strings without escapes are views into the text, which must outlive
// it.
class JsonDocument {
public:
    JsonDocument() = default;
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // Reads `bytes`; what is wrong with them, in words for the user, when they are not read.
    std::optional<std::string> read(std::string_view bytes);
    JsonValue root() const { return {nodes_, 0}; }

private:
    friend class JsonParser;
    std::vector<JsonNode> nodes_;
    std::deque<std::string> unescaped_;  // the strings with escapes, as the nodes see them
};

// `text` as a message quotes it: in quotes and escaped as JSON, cut after 40 bytes.
std::string quoted(std::string_view text);

// "line L, column C" of byte `at` of `text`: lines and characters counted from 1.
std::string lineAndColumn(std::string_view text, std::size_t at);

}  // namespace morvelin
