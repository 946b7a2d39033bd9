#include "loan/offer_export.h"

#include <functional>
#include <vector>

#include "loan/csv_text.h"
#include "loan/offer_report.h"

namespace morvelin {
namespace {

using Line = std::vector<std::string>;

std::string cellText(const Cell& cell, char decimalSign) {
    std::string s = toUtf8(cell.text);
    if (decimalSign != '.' && (cell.kind == CellKind::Money || cell.kind == CellKind::Percent))
        for (char& c : s)
            if (c == '.') c = decimalSign;
    return s;
}

void write(const OfferComparison& comparison, char decimalSign, const std::function<void(const Line&)>& line) {
    const std::vector<OfferColumn> columns = offerColumns(comparison);
    Line header = {"Figure"};
    for (const OfferColumn& c : columns) header.push_back(toUtf8(c.title));
    line(header);
    for (std::size_t r = 0; r < OfferFigureRows.size(); ++r) {
        Line cells = {std::string(OfferFigureRows[r].title)};
        for (const OfferColumn& c : columns) cells.push_back(cellText(c.cells[r], decimalSign));
        line(cells);
    }
    line({});
    line({toUtf8(cheapestWords(comparison))});
    for (std::size_t n = 0; n < columns.size(); ++n)
        if (const auto& why = columns[n].message ? columns[n].message : columns[n].aprMessage)
            line({toUtf8(offerName(comparison, n)), toUtf8(*why)});
}

}  // namespace

std::string offersCsv(const OfferComparison& comparison, CsvForm form) {
    const char separator = form == CsvForm::CommaDecimalPoint ? ',' : ';';
    std::string out;
    write(comparison, form == CsvForm::CommaDecimalPoint ? '.' : ',', [&](const Line& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) out += separator;
            out += csvField(cells[i], separator);
        }
        out += "\r\n";
    });
    return out;
}

std::string offersTsv(const OfferComparison& comparison, char decimalSign) {
    std::string out;
    write(comparison, decimalSign, [&](const Line& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) out += '\t';
            out += tsvCell(cells[i]);
        }
        out += '\n';
    });
    return out;
}

std::string offersFileName(const OfferComparison& comparison, std::string_view extension) {
    return "offers-" + std::to_string(comparison.rows.size()) + "." + std::string(extension);
}

}  // namespace morvelin
