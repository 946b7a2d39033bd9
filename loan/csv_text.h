#pragma once
// Cells of text for other programs: a CSV field as RFC 4180 quotes it, and a cell of tab-separated
// text, which a tab or a line break would split.
#include <string>

namespace morvelin {

// A field with the separator, a double quote or a line break is quoted, its quotes doubled.
inline std::string csvField(const std::string& s, char separator) {
    if (s.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Tabs and line breaks become spaces.
inline std::string tsvCell(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return s;
}

}  // namespace morvelin
