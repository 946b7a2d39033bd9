#pragma once
// A plan as text for other programs, beside the schedule's (loan/schedule_export.h): the plan's
// rows under their header row, then its changes and its summary, each table after an empty line.
// CSV files in the two forms that spreadsheets read as numbers; tab-separated text for the
// clipboard.
#include <string>
#include <vector>

#include "loan/plan_report.h"
#include "loan/schedule_export.h"

namespace morvelin {

// Every row of the plan, by installment or by year: the header row first, so that a spreadsheet
// takes the file for a table of them; the changes (when there are any) and the summary below.
std::string planCsv(const PlanReport& report, bool byYear = false, CsvForm form = CsvForm::CommaDecimalPoint);

// The header row and the rows with the given indexes (into the rows by installment, or by year with
// `byYear`), then the changes and the summary, tab-separated, lines ended by LF, figures with
// `decimalSign`.
std::string planTsv(const PlanReport& report, const std::vector<int>& rows, bool byYear = false,
                    char decimalSign = '.');

}  // namespace morvelin
