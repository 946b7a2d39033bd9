#pragma once
// The note above a schedule where the rounded instalment leads its figures astray.
#include <optional>
#include <vector>

#include "loan/schedule.h"
#include "loan/status.h"
#include "runtime/text.h"

namespace morvelin {

// The note on the rows 0 to the count of a loan whose instalment reads `instalment`, or none.
std::optional<ScheduleNote> scheduleNote(const std::vector<ScheduleRow>& rows, const StatusLoan& status,
                                         const Text& instalment);

}  // namespace morvelin
