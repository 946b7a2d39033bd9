#pragma once
// CSV text read back as a spreadsheet reads it, for the tests of the exports.
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "loan/schedule_export.h"

namespace morvelin::test {

using Row = std::vector<std::string>;

// RFC 4180 as spreadsheets read it: fields split by `separator`, quoted fields unquoted.
inline std::vector<Row> readCsv(const std::string& text, char separator) {
    std::vector<Row> rows(1);
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            rows.back().push_back(std::move(field));
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            rows.back().push_back(std::move(field));
            field.clear();
            rows.emplace_back();
            ++i;
        } else {
            field += c;
        }
    }
    if (rows.back().empty()) rows.pop_back();
    return rows;
}

// A cell as a number under the convention, the way a spreadsheet takes a cell for a number: the
// whole cell, with that decimal sign and no other.
inline std::optional<double> number(std::string cell, char decimalSign) {
    if (cell.find(decimalSign == '.' ? ',' : '.') != std::string::npos) return std::nullopt;
    for (char& c : cell)
        if (c == decimalSign) c = '.';
    double v = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
    if (error != std::errc() || end != cell.data() + cell.size()) return std::nullopt;
    return v;
}

// The two ways the exports write a CSV file, and how a spreadsheet reads each back.
struct CsvConvention {
    const char* name;
    CsvForm form;
    char separator;
    char decimalSign;
};

inline const std::vector<CsvConvention> SpreadsheetConventions = {
    {"comma_decimal_point", CsvForm::CommaDecimalPoint, ',', '.'},
    {"semicolon_decimal_comma", CsvForm::SemicolonDecimalComma, ';', ','},
};

}  // namespace morvelin::test
