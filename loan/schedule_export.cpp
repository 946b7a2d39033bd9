#include "loan/schedule_export.h"

#include <array>
#include <string_view>

#include "loan/captions.h"

namespace morvelin {
namespace {

// One table line's cells as UTF-8.
using Cells = std::vector<std::string>;

Cells instalmentCells(const ScheduleRow& r) {
    auto whole = [](int i) { return std::to_string(i); };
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

// RFC 4180: a field with a comma, a double quote or a line break is quoted, its quotes doubled.
std::string csvField(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

std::string joined(const Cells& cells, char separator, bool csv) {
    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += separator;
        line += csv ? csvField(cells[i]) : cells[i];
    }
    return line;
}

// A cell of tab-separated text: tabs and line breaks would split it, so they become spaces.
std::string tsvCell(std::string s) {
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return s;
}

}  // namespace

std::string scheduleCsv(const Schedule& schedule, bool byYear) {
    constexpr std::string_view End = "\r\n";
    const auto figures = schedule.loan.inOrder();
    std::string out;
    for (size_t i = 0; i < figures.size(); ++i) {
        out += joined({std::string(LoanFigureCaptions[i].name), toUtf8(*figures[i])}, ',', true);
        out += End;
    }
    out += End;
    if (byYear) {
        out += joined(header(YearColumns), ',', true);
        out += End;
        for (const ScheduleYear& y : yearTotals(schedule)) {
            out += joined(yearCells(y), ',', true);
            out += End;
        }
    } else {
        out += joined(header(InstalmentColumns), ',', true);
        out += End;
        for (const ScheduleRow& r : schedule.rows) {
            out += joined(instalmentCells(r), ',', true);
            out += End;
        }
    }
    return out;
}

std::string scheduleTsv(const Schedule& schedule, const std::vector<int>& rows, bool byYear) {
    auto line = [](Cells cells) {
        for (std::string& c : cells) c = tsvCell(std::move(c));
        return joined(cells, '\t', false) + "\n";
    };
    std::string out;
    if (byYear) {
        const std::vector<ScheduleYear> years = yearTotals(schedule);
        out += line(header(YearColumns));
        for (int i : rows)
            if (i >= 0 && static_cast<size_t>(i) < years.size()) out += line(yearCells(years[static_cast<size_t>(i)]));
    } else {
        out += line(header(InstalmentColumns));
        for (int i : rows)
            if (i >= 0 && static_cast<size_t>(i) < schedule.rows.size())
                out += line(instalmentCells(schedule.rows[static_cast<size_t>(i)]));
    }
    return out;
}

}  // namespace morvelin
