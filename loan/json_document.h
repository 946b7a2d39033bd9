#pragma once
// JSON text read strictly, as plan files are: UTF-8 (a byte order mark at the start allowed), no
// NUL byte, one value and nothing after it, no integer beyond 64 bits and no number beyond a
// double, and no key twice in one object. What is wrong is said in words for the user, with the
// line and the column (in characters) where it is. The bytes are checked, then nlohmann-json's
// SAX parser goes through them once; its events are kept as a flat list of values.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace morvelin {

enum class JsonKind : std::uint8_t { Null, False, True, Number, String, Array, Object };

// A number as nlohmann-json reads it: a whole number below 0, one from 0, or any other.
using JsonNumber = std::variant<long long, unsigned long long, double>;

// A value in the list: a container is followed by what it holds, an object's members as a key (a
// String) and its value.
struct JsonNode {
    JsonKind kind = JsonKind::Null;
    std::uint32_t end = 0;  // the index after the value and all it holds
    std::string_view text;  // a string's text, escapes undone
    JsonNumber number;      // a number's value
};

// A value read, a view into the document it is in.
class JsonValue {
public:
    JsonValue(const std::vector<JsonNode>& nodes, std::uint32_t index) : nodes_(&nodes), index_(index) {}

    JsonKind kind() const { return node().kind; }
    bool is(JsonKind k) const { return kind() == k; }
    std::string_view text() const { return node().text; }  // of a string
    const JsonNumber& number() const { return node().number; }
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

// The values of one text.
class JsonDocument {
public:
    JsonDocument() = default;
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // Reads `bytes`; what is wrong with them, in words for the user, when they are not read.
    std::optional<std::string> read(std::string_view bytes);
    JsonValue root() const { return {nodes_, 0}; }

private:
    friend class JsonBuilder;
    std::vector<JsonNode> nodes_;
    // The texts of the strings one after the other, as the nodes see them: room for the text's size
    // is made first, and the strings, their escapes undone, take no more bytes than they do in the
    // text, so that it never moves.
    std::string strings_;
};

}  // namespace morvelin
