#include "loan/json_text.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

namespace morvelin {
namespace {

unsigned char byteAt(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// The length of the well-formed UTF-8 sequence at byte `i` (the Unicode Standard, table 3-7), or 0
// when the bytes there are not one: a stray or missing continuation byte, an overlong form, a
// surrogate or a code point beyond U+10FFFF.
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

}  // namespace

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
