/*
 * Turns a plan's report into separated text. planCsv and planTsv each make a line writer that puts
 * in separators and line ends and prepares each cell, write the header and the rows through it,
 * then pass it to belowTheRows for the other tables. Cells reach the writer as UTF-8 with the
 * decimal sign already in place, so the writer need not know what kind of cell it holds.
 */
#include "loan/plan_export.h"

#include <cstddef>
#include <functional>
#include <string_view>

#include "loan/csv_text.h"
#include "runtime/text.h"

namespace morvelin {
namespace {

// Writes one line of cells, each already in UTF-8.
using LineWriter = std::function<void(const std::vector<std::string>&)>;

// Figures are written with `decimalSign`; whole numbers, dates and words as they are.
std::string withSign(const Text& text, CellKind kind, char decimalSign) {
    std::string s = toUtf8(text);
    // A point in any other kind of cell stays: "1250.50" becomes "1250,50" as Money, but is left
    // alone as Words.
    if (decimalSign != '.' && (kind == CellKind::Money || kind == CellKind::Percent))
        for (char& c : s)
            if (c == '.') c = decimalSign;
    return s;
}

std::vector<std::string> header(const std::vector<ColumnCaption>& columns) {
    std::vector<std::string> cells;
    cells.reserve(columns.size());
    for (const ColumnCaption& c : columns) cells.emplace_back(c.title);
    return cells;
}

std::vector<std::string> header(const std::vector<PlanColumn>& columns) {
    std::vector<std::string> cells;
    cells.reserve(columns.size());
    for (const PlanColumn& c : columns) cells.emplace_back(c.caption.title);
    return cells;
}

std::vector<std::string> row(const PlanReport& report, bool byYear, std::size_t r, char decimalSign) {
    const std::vector<PlanColumn>& columns = report.columns(byYear);
    std::vector<std::string> cells;
    cells.reserve(columns.size());
    for (std::size_t c = 0; c < columns.size(); ++c)
        cells.push_back(withSign(report.cell(byYear, r, c), columns[c].kind, decimalSign));
    return cells;
}

void table(const TextTable& t, char decimalSign, const LineWriter& line) {
    line(header(t.columns));
    for (const std::vector<Cell>& cells : t.rows) {
        std::vector<std::string> out;
        out.reserve(cells.size());
        // The sign is changed in the figure only; words before it, such as "extra interest ", go
        // in front as they are.
        for (const Cell& cell : cells) out.push_back(toUtf8(cell.before) + withSign(cell.text, cell.kind, decimalSign));
        line(out);
    }
}

// The changes and the summary below the rows, each after an empty line.
void belowTheRows(const PlanReport& report, char decimalSign, const LineWriter& line) {
    if (!report.plan().changes.empty()) {
        // A line without cells comes out as a bare line end, which is the empty line between two
        // tables.
        line({});
        table(report.changes(), decimalSign, line);
    }
    line({});
    table(report.summary(), decimalSign, line);
}

}  // namespace

std::string planCsv(const PlanReport& report, bool byYear, CsvForm form) {
    // With a decimal comma the separator has to be a semicolon, so that 1250,50 stays one cell.
    const char separator = form == CsvForm::CommaDecimalPoint ? ',' : ';';
    const char decimalSign = form == CsvForm::CommaDecimalPoint ? '.' : ',';
    std::string out;
    const LineWriter line = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) out += separator;
            out += csvField(cells[i], separator);
        }
        out += "\r\n";
    };
    line(header(report.columns(byYear)));
    for (std::size_t r = 0; r < report.rowCount(byYear); ++r) line(row(report, byYear, r, decimalSign));
    belowTheRows(report, decimalSign, line);
    return out;
}

std::string planTsv(const PlanReport& report, const std::vector<int>& rows, bool byYear, char decimalSign) {
    std::string out;
    const LineWriter line = [&out](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) out += '\t';
            out += tsvCell(cells[i]);
        }
        out += '\n';
    };
    line(header(report.columns(byYear)));
    // Rows come out in the order given, and an index given twice is written twice. One outside the
    // report is passed over; the test for a negative comes before the cast, which would turn it
    // into a huge number.
    for (int r : rows)
        if (r >= 0 && static_cast<std::size_t>(r) < report.rowCount(byYear))
            line(row(report, byYear, static_cast<std::size_t>(r), decimalSign));
    belowTheRows(report, decimalSign, line);
    return out;
}

}  // namespace morvelin
