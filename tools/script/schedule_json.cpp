/*
 * Turns a computed schedule, or the refusal to compute one, into JSON whose keys keep the order in
 * which they are added here.
 */
#include "tools/script/schedule_json.h"

namespace morvelin {
namespace {

using Json = nlohmann::ordered_json;

Json splitJson(const ScheduleSplit& s) {
    return {{"total", toUtf8(s.total)}, {"principal", toUtf8(s.principal)}, {"interest", toUtf8(s.interest)}};
}

}  // namespace

Json scheduleJson(const std::variant<Schedule, ScheduleRefusal>& result) {
    Json out;
    if (const auto* refusal = std::get_if<ScheduleRefusal>(&result)) {
        // An explicit null tells a refusal from a schedule without rows, which gives an empty
        // array.
        out["schedule"] = nullptr;
        out["message"] = toUtf8(refusal->message);
        return out;
    }
    const Schedule& schedule = std::get<Schedule>(result);
    Json rows = Json::array();
    for (const ScheduleRow& r : schedule.rows) {
        Json row;
        row["k"] = r.k;
        // Written only when true, so other rows lack the key.
        if (schedule.marked(r.k)) row["marked"] = true;
        if (r.k > 0) {
            row["payment"] = toUtf8(r.payment);
            row["interest"] = toUtf8(r.interest);
            row["principal"] = toUtf8(r.principal);
        }
        row["outstanding"] = splitJson(r.outstanding);
        row["paid"] = splitJson(r.paid);
        rows.push_back(std::move(row));
    }
    // The double braces make an object with the one key "rows".
    out["schedule"] = {{"rows", std::move(rows)}};
    if (schedule.note) out["note"] = toUtf8(schedule.note->message);
    return out;
}

}  // namespace morvelin
