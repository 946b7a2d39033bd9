#pragma once
// The schedule as the driver prints it: one JSON object, figures as the texts the window shows.
#include <variant>

#include <nlohmann/json.hpp>

#include "loan/schedule.h"

namespace morvelin {

// {"schedule": {"rows": [...]}} with one object per row (row 0 without payment, interest and
// principal), or {"schedule": null, "message": "..."} for a refusal.
nlohmann::ordered_json scheduleJson(const std::variant<Schedule, ScheduleRefusal>& result);

}  // namespace morvelin
