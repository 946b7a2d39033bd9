/*
 * Turns a computed schedule into CSV or tab-separated text and proposes a file name for it. Each
 * row or year becomes a list of cells in the order of its header's columns. The decimal sign is
 * replaced in the figure cells first, and only then does each cell pass through the CSV or TSV
 * cell function and get joined, so that function sees the final text. The yearly views take their
 * lines from yearTotals, computed anew on each call.
 */
#include "loan/schedule_export.h"

#include <array>
#include <optional>
#include <string_view>

#include "loan/captions.h"
#include "loan/csv_text.h"
#include "runtime/conversions.h"
#include "runtime/text.h"

namespace morvelin {
namespace {

// One table line's cells as UTF-8.
using Cells = std::vector<std::string>;

Cells instalmentCells(const ScheduleRow& r) {
    auto whole = [](int i) { return std::to_string(i); };
    // Row 0 holds 0 as year and period, which is written as an empty cell; its payment, interest
    // and principal texts are already empty.
    return {whole(r.k),
            r.k == 0 ? std::string() : whole(r.year),
            r.k == 0 ? std::string() : whole(r.period),
            toUtf8(r.payment),
            toUtf8(r.interest),
            toUtf8(r.principal),
            toUtf8(r.outstanding.total),
            toUtf8(r.outstanding.principal),
            toUtf8(r.outstanding.interest),
            toUtf8(r.paid.total),
            toUtf8(r.paid.principal),
            toUtf8(r.paid.interest)};
}

// The cells must stay in the order of YearColumns. Unlike an instalment's cells they include no
// paid figures.
Cells yearCells(const ScheduleYear& y) {
    return {std::to_string(y.year),
            std::to_string(y.firstK),
            std::to_string(y.lastK),
            toUtf8(y.payment),
            toUtf8(y.interest),
            toUtf8(y.principal),
            toUtf8(y.outstanding.total),
            toUtf8(y.outstanding.principal),
            toUtf8(y.outstanding.interest)};
}

template <size_t N>
Cells header(const std::array<ColumnCaption, N>& columns) {
    Cells cells;
    for (const ColumnCaption& column : columns) cells.emplace_back(column.title);
    return cells;
}

// Puts the cells together as they are, so the caller must have dealt with separators inside them.
std::string joined(const Cells& cells, char separator) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += separator;
        line += cells[i];
    }
    return line;
}

// Figures are written with `decimalSign`; whole numbers and empty cells have none.
void withDecimalSign(Cells& cells, size_t firstFigure, char decimalSign) {
    // The figure texts already use a point, so there is nothing to replace.
    if (decimalSign == '.') return;
    for (size_t i = firstFigure; i < cells.size(); ++i)
        for (char& c : cells[i])
            if (c == '.') c = decimalSign;
}

// The note column of rows firstK to lastK: the note where its first marked row lies, a reference
// to it after that.
std::string noteCell(const Schedule& schedule, int firstK, int lastK) {
    // With a note at instalment 30, the years 13 to 24, 25 to 36 and 37 to 48 get an empty cell,
    // the message and "see installment 30".
    if (!schedule.note || lastK < schedule.note->firstK) return {};
    if (firstK <= schedule.note->firstK) return toUtf8(schedule.note->message);
    return "see installment " + std::to_string(schedule.note->firstK);
}

// Both indexes depend on the cell order in instalmentCells and yearCells; a whole-number column
// added in front must raise them.
constexpr size_t FirstInstalmentFigure = 3;  // Installment, Year, Period come first
constexpr size_t FirstYearFigure = 3;        // Year, First installment, Last installment

}  // namespace

std::string scheduleCsv(const Schedule& schedule, bool byYear, CsvForm form) {
    constexpr std::string_view End = "\r\n";
    // Separator and decimal sign change together, so a decimal comma never meets a comma
    // separator.
    const char separator = form == CsvForm::CommaDecimalPoint ? ',' : ';';
    const char decimalSign = form == CsvForm::CommaDecimalPoint ? '.' : ',';
    const bool noted = schedule.note.has_value();
    std::string out;
    auto line = [&](Cells cells, size_t firstFigure, std::optional<std::string> note) {
        withDecimalSign(cells, firstFigure, decimalSign);
        // Added after the decimal signs are replaced, so points in the note's sentence stay. An
        // empty note is still added as a cell, which keeps every line at the same number of
        // fields.
        if (note) cells.push_back(std::move(*note));
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) out += separator;
            out += csvField(cells[i], separator);
        }
        out += End;
    };
    const std::optional<std::string> noteTitle = noted ? std::optional<std::string>("Note") : std::nullopt;
    if (byYear) {
        // A first figure index equal to the number of titles leaves them all unchanged.
        line(header(YearColumns), YearColumns.size(), noteTitle);
        for (const ScheduleYear& y : yearTotals(schedule))
            line(yearCells(y), FirstYearFigure,
                 noted ? std::optional<std::string>(noteCell(schedule, y.firstK, y.lastK)) : std::nullopt);
    } else {
        line(header(InstalmentColumns), InstalmentColumns.size(), noteTitle);
        for (const ScheduleRow& r : schedule.rows)
            line(instalmentCells(r), FirstInstalmentFigure,
                 noted ? std::optional<std::string>(noteCell(schedule, r.k, r.k)) : std::nullopt);
    }
    return out;
}

std::string scheduleTsv(const Schedule& schedule, const std::vector<int>& rows, bool byYear, char decimalSign) {
    auto line = [decimalSign](Cells cells, size_t firstFigure) {
        withDecimalSign(cells, firstFigure, decimalSign);
        for (std::string& c : cells) c = tsvCell(std::move(c));
        return joined(cells, '\t') + "\n";
    };
    std::string out;
    if (byYear) {
        const std::vector<ScheduleYear> years = yearTotals(schedule);
        out += line(header(YearColumns), YearColumns.size());
        // Lines follow the order of the given indexes, repeats included; an index outside the list
        // is skipped. These are positions in the list, not year numbers: 0 is the first year.
        for (int i : rows)
            if (i >= 0 && static_cast<size_t>(i) < years.size())
                out += line(yearCells(years[static_cast<size_t>(i)]), FirstYearFigure);
    } else {
        out += line(header(InstalmentColumns), InstalmentColumns.size());
        for (int i : rows)
            if (i >= 0 && static_cast<size_t>(i) < schedule.rows.size())
                out += line(instalmentCells(schedule.rows[static_cast<size_t>(i)]), FirstInstalmentFigure);
    }
    return out;
}

std::string scheduleFileName(const LoanFigures& loan, bool byYear, std::string_view extension) {
    // Only digits and points of a figure go into the name; anything else a figure could hold
    // becomes "_", so the name never leaves its folder or needs quoting.
    auto part = [](const Text& figure) {
        std::string s;
        // Spaces are dropped only at the ends: " 1 000.5 " gives "1_000.5", and "-5" gives "_5".
        for (char16_t c : TrimSpaces(figure)) s += isDigit(c) || c == u'.' ? static_cast<char>(c) : '_';
        return s.empty() ? std::string("0") : s;
    };
    // The extension is added unfiltered after a point, so it must come without its own.
    return std::string(byYear ? "schedule-by-year-" : "schedule-") + part(loan.principal) + "-" + part(loan.count) +
           "x" + part(loan.perYear) + "-" + part(loan.rate) + "." + std::string(extension);
}

}  // namespace morvelin
