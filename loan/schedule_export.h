#pragma once
// The schedule as text for other programs: CSV files (RFC 4180, UTF-8, "." decimals, CR LF) and
// tab-separated rows for the clipboard, which paste into a spreadsheet one figure a cell.
#include <string>
#include <vector>

#include "loan/schedule.h"

namespace morvelin {

// The loan's figures in the first lines, then a header row and one line per instalment (row 0
// included), or per year with `byYear`.
std::string scheduleCsv(const Schedule& schedule, bool byYear = false);

// The header row and the rows with the given indexes (into schedule.rows, or into the year list
// with `byYear`), tab-separated, lines ended by LF.
std::string scheduleTsv(const Schedule& schedule, const std::vector<int>& rows, bool byYear = false);

}  // namespace morvelin
