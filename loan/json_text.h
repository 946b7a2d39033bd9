#pragma once
// The bytes of a JSON text as messages speak of them: what keeps them from being text at all, a
// place in them as a line and a column, and a piece of them quoted.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace morvelin {

// What keeps `text` from being read as JSON text at all, in words for the user: UTF-16 at its
// start, a NUL byte, or bytes that are not UTF-8; none when it is UTF-8 without a NUL byte.
std::optional<std::string> notText(std::string_view text);

// `text` as a message quotes it: in quotes and escaped as JSON, cut after 40 bytes.
std::string quoted(std::string_view text);

// "line L, column C" of byte `at` of `text`: lines and characters counted from 1.
std::string lineAndColumn(std::string_view text, std::size_t at);

}  // namespace morvelin
