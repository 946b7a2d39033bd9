#pragma once
// The schedule as text for other programs: CSV files (RFC 4180, UTF-8, CR LF) in the two forms that
// spreadsheets read as numbers, and tab-separated rows for the clipboard, which paste into a
// spreadsheet one figure a cell.
#include <string>
#include <string_view>
#include <vector>

#include "loan/schedule.h"

namespace morvelin {

// How figures and cells are written: fields separated by commas with "." decimals, or, for the
// spreadsheets of comma-decimal locales, by semicolons with "," decimals.
enum class CsvForm { CommaDecimalPoint, SemicolonDecimalComma };

// The header row, then one line per instalment (row 0 included), or per year with `byYear`. A
// schedule with a note gets a last column "Note": the note in the first marked row, a reference to
// it in the later ones.
std::string scheduleCsv(const Schedule& schedule, bool byYear = false, CsvForm form = CsvForm::CommaDecimalPoint);

// The header row and the rows with the given indexes (into schedule.rows, or into the year list
// with `byYear`), tab-separated, lines ended by LF, figures with `decimalSign`.
std::string scheduleTsv(const Schedule& schedule, const std::vector<int>& rows, bool byYear = false,
                        char decimalSign = '.');

// The file name to propose for the schedule of `loan`: its principal, count, instalments a year
// and rate, as in "schedule-250000-240x12-9.csv" ("schedule-by-year-..." for the yearly view).
std::string scheduleFileName(const LoanFigures& loan, bool byYear, std::string_view extension);

}  // namespace morvelin
