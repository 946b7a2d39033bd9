#include "loan/json_document.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstddef>
#include <iterator>
#include <memory>
#include <unordered_set>
#include <utility>

#include <nlohmann/json.hpp>

#include "loan/json_text.h"

namespace morvelin {
namespace {

using Json = nlohmann::json;

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
// The keys an object holds before a new one is looked up among them in a hash set, not one by one.
constexpr std::size_t FewKeys = 16;

bool digit(char c) { return c >= '0' && c <= '9'; }
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string syntaxError(std::string_view text, std::size_t at) {
    if (at >= text.size()) return "its JSON is cut short at " + lineAndColumn(text, text.size());
    return "it has a JSON syntax error at " + lineAndColumn(text, at);
}

// The bytes of a text as nlohmann-json's parser takes them, one after the other; `*reached`
// follows how far it has read.
class Reading {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    Reading(const char* at, const char** reached) : at_(at), reached_(reached) {}
    reference operator*() const { return *at_; }
    Reading& operator++() {
        *reached_ = ++at_;
        return *this;
    }
    bool operator==(const Reading& other) const { return at_ == other.at_; }

private:
    const char* at_;
    const char** reached_;
};

// Where a string that begins at `quote` is taken to break off, nlohmann-json having stopped at
// byte `failed` in it: within a \u escape (or a pair of them), where the escape begins, or the end
// of the text when it ends before the escape's four digits could.
std::size_t stringBreak(std::string_view text, std::size_t quote, std::size_t failed) {
    const auto highSurrogate = [&](std::size_t at) {
        const std::string_view digits = text.substr(std::min(at, text.size()), 4);
        unsigned unit = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), unit, 16);
        return error == std::errc() && end == digits.data() + 4 && unit >= 0xD800 && unit <= 0xDBFF;
    };
    for (std::size_t i = quote + 1; i < failed;) {
        if (text[i] != '\\') {
            ++i;
        } else if (text.substr(i + 1, 1) != "u") {
            i += 2;
        } else {
            const std::size_t end = highSurrogate(i + 2) ? i + 12 : i + 6;
            if (failed < end) return text.size() < i + 6 ? text.size() : i;
            i = end;
        }
    }
    return failed;
}

}  // namespace

// Builds the nodes of a document from the events of nlohmann-json's SAX parser as they come, and
// checks what it cannot: a key against the keys its object already has, a whole number against 64
// bits. Where the parser stops on a syntax error, it finds the place from the last event: the
// token the parser has reached begins past the blanks after it (and the colon or comma there).
class JsonBuilder {
public:
    JsonBuilder(std::string_view text, JsonDocument& document)
        : text_(text), reached_(text.data()), nodes_(document.nodes_), strings_(document.strings_) {
        nodes_.reserve(text.size() / 16 + 1);
        strings_.reserve(text.size());
    }

    std::optional<std::string> run() {
        const Reading first(text_.data(), &reached_), last(text_.data() + text_.size(), &reached_);
        if (Json::sax_parse(first, last, this)) return std::nullopt;
        return failure_;
    }

    // The events, as nlohmann::json::sax_parse names them.
    bool null() { return scalar(JsonKind::Null); }
    bool boolean(bool value) { return scalar(value ? JsonKind::True : JsonKind::False); }
    bool number_integer(Json::number_integer_t n) { return number(static_cast<long long>(n), n == 0); }
    bool number_unsigned(Json::number_unsigned_t n) { return number(static_cast<unsigned long long>(n), n == 0); }
    bool number_float(Json::number_float_t x, const Json::string_t& literal) {
        // A whole number is read as a double only when it is beyond 64 bits.
        if (literal.find_first_not_of("-0123456789") == std::string::npos) return tooLarge();
        return number(x, false);
    }
    bool string(Json::string_t& s) { return scalar(JsonKind::String, &s); }
    bool binary(Json::binary_t&) { return false; }  // never in JSON text
    bool start_object(std::size_t) { return open(JsonKind::Object); }
    bool key(Json::string_t& k);
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(JsonKind::Array); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string&, const Json::exception& e) {
        if (e.id == 406) return tooLarge();  // a number beyond a double
        failure_ = syntaxError(text_, wrongAt(position - 1));
        return false;
    }

private:
    enum class Last : std::uint8_t { Nothing, Open, Key, Value };  // the last event
    struct Open {
        std::uint32_t node;
        std::size_t keysFrom;                                        // where its keys begin in keys_
        std::unique_ptr<std::unordered_set<std::string_view>> many;  // its keys, once there are many
    };

    std::size_t reached() const { return static_cast<std::size_t>(reached_ - text_.data()); }
    bool inObject() const { return !open_.empty() && nodes_[open_.back().node].kind == JsonKind::Object; }
    std::size_t pastBlanks(std::size_t at) const {
        while (at < text_.size() && blank(text_[at])) ++at;
        return at;
    }
    bool isAt(std::size_t at, char c) const { return at < text_.size() && text_[at] == c; }

    // Whether a colon or a comma stands between the last event and the token the parser has reached.
    bool separated() const {
        const std::size_t at = pastBlanks(lastEnd_);
        return (last_ == Last::Key && isAt(at, ':')) || (last_ == Last::Value && !open_.empty() && isAt(at, ','));
    }
    std::size_t tokenStart() const {
        const std::size_t at = pastBlanks(lastEnd_);
        return separated() ? pastBlanks(at + 1) : at;
    }

    // What belongs at the token the parser has reached: a value, a key, or neither (a colon, a comma
    // or an end).
    enum class Belongs : std::uint8_t { Value, Key, Other };
    Belongs belongs() const {
        if (last_ == Last::Nothing) return Belongs::Value;
        if (last_ == Last::Open) return inObject() ? Belongs::Key : Belongs::Value;
        if (!separated()) return Belongs::Other;
        return last_ == Last::Value && inObject() ? Belongs::Key : Belongs::Value;
    }

    // Where the text goes wrong, the parser having stopped at byte `failed`: in a value, or in a
    // string as a key, where it breaks off; anything else that stands where it cannot, where it
    // begins.
    std::size_t wrongAt(std::size_t failed) const {
        const std::size_t at = tokenStart();
        const Belongs belongs = this->belongs();
        if (belongs != Belongs::Other && isAt(at, '"')) return stringBreak(text_, at, failed);
        return belongs == Belongs::Value ? failed : at;
    }

    bool fail(std::string why) {
        failure_ = std::move(why);
        return false;
    }
    bool tooLarge() { return fail("it has a number too large at " + lineAndColumn(text_, tokenStart())); }

    void push(JsonKind kind) { nodes_.push_back({kind, static_cast<std::uint32_t>(nodes_.size() + 1), {}, {}}); }
    void told(Last last, std::size_t end) {
        last_ = last;
        lastEnd_ = end;
    }
    bool scalar(JsonKind kind, Json::string_t* text = nullptr) {
        push(kind);
        if (text) nodes_.back().text = kept(*text);
        told(Last::Value, reached());
        return true;
    }
    // The parser reads a byte past a number to see it end, unless the text ends there: a number
    // ends in a digit, and a digit follows one only after a lone 0.
    bool number(JsonNumber n, bool zero) {
        push(JsonKind::Number);
        nodes_.back().number = n;
        const std::size_t read = reached();
        const bool past =
            read < text_.size() || !digit(text_[read - 1]) || (zero && read >= 2 && digit(text_[read - 2]));
        told(Last::Value, past ? read - 1 : read);
        return true;
    }
    bool open(JsonKind kind) {
        open_.push_back({static_cast<std::uint32_t>(nodes_.size()), keys_.size(), nullptr});
        push(kind);
        told(Last::Open, reached());
        return true;
    }
    bool close() {
        nodes_[open_.back().node].end = static_cast<std::uint32_t>(nodes_.size());
        if (!open_.back().many) keys_.resize(open_.back().keysFrom);
        open_.pop_back();
        told(Last::Value, reached());
        return true;
    }
    bool newKey(std::string_view key);
    std::string_view kept(const std::string& s) {
        strings_ += s;
        return std::string_view(strings_).substr(strings_.size() - s.size());
    }

    std::string_view text_;
    const char* reached_;  // how far the parser has read
    std::vector<JsonNode>& nodes_;
    std::string& strings_;
    std::vector<Open> open_;              // the objects and arrays being read, the innermost last
    std::vector<std::string_view> keys_;  // the keys of the objects being read, while they are few
    Last last_ = Last::Nothing;
    std::size_t lastEnd_ = 0;  // where the token of the last event ends
    std::string failure_;
};

bool JsonBuilder::key(Json::string_t& k) {
    const std::size_t start = tokenStart();
    push(JsonKind::String);
    const std::string_view key = nodes_.back().text = kept(k);
    if (!newKey(key))
        return fail("it gives the key " + quoted(key) + " a second time at " + lineAndColumn(text_, start));
    told(Last::Key, reached());
    return true;
}

// Whether `key` is not yet one of the object's, which now holds it.
bool JsonBuilder::newKey(std::string_view key) {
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

std::optional<std::string> JsonDocument::read(std::string_view bytes) {
    nodes_.clear();
    strings_.clear();
    if (bytes.starts_with(ByteOrderMark)) bytes.remove_prefix(ByteOrderMark.size());
    if (std::all_of(bytes.begin(), bytes.end(), blank)) return "it is empty";
    if (std::optional<std::string> why = notText(bytes)) return why;
    // nlohmann-json would pass over a second byte order mark; no JSON token begins with its byte.
    if (bytes.starts_with('\xEF')) return syntaxError(bytes, 0);
    return JsonBuilder(bytes, *this).run();
}

std::optional<long long> JsonValue::wholeNumber() const {
    if (!is(JsonKind::Number)) return std::nullopt;
    if (const auto* below = std::get_if<long long>(&number())) return *below;
    if (const auto* from = std::get_if<unsigned long long>(&number()))
        return *from > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(*from);
    return std::nullopt;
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

}  // namespace morvelin
