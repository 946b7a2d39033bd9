#pragma once
// The note above a schedule where the rounded instalment leads its figures astray.
#include <optional>
#include <vector>

#include "loan/schedule.h"
#include "loan/status.h"

namespace morvelin {

// The note on rows 0 to the count of `loan`, whose figures the status arithmetic reads as `status`,
// or none where the rows are what the rounded instalment makes of any loan: its last row takes up
// what the rounding adds up to.
std::optional<ScheduleNote> scheduleNote(const std::vector<ScheduleRow>& rows, const StatusLoan& status,
                                         const LoanFigures& loan);

}  // namespace morvelin
