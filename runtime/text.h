#pragma once
// Field texts are UTF-16, as the toolkit keeps them; lengths, MaxLength and selections count UTF-16 units.
#include <string>
#include <string_view>

namespace morvelin {

using Text = std::u16string;
using TextView = std::u16string_view;

// Text of plain ASCII characters (numbers, fixed captions).
Text ascii(std::string_view s);
// Lossless for valid UTF-8; invalid bytes become U+FFFD.
Text fromUtf8(std::string_view s);
// Lone surrogates become U+FFFD, so the result is always valid UTF-8.
std::string toUtf8(TextView s);

// The blanks around a number and its digits, as number texts are read.
inline bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }
inline bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The capital of a letter a to z, as the "C" locale has it, whatever the user's locale; any other
// unit as it is. Access keys and the mode list's first letters compare so.
char16_t upperCase(char16_t c);

}  // namespace morvelin
