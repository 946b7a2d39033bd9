#pragma once
// The driver's plan: the changes and the first date a user would enter in the schedule window,
// kept beside the window in the same plan session as the window's, and their figures as one JSON
// line.
//   plan start YYYY-MM-DD | plan start none
//   plan prepay K AMOUNT [keep-instalment|keep-term]
//   plan extra K M AMOUNT [...]          (M may be "end")
//   plan rate K PERCENT [...]
//   plan remove N | plan clear | plan save FILE | plan open FILE
//   plan                                  (prints the plan)
#include <string_view>

#include <nlohmann/json.hpp>

#include "form/emi.h"
#include "loan/plan.h"
#include "loan/plan_session.h"

namespace morvelin {

class PlanCommands {
public:
    explicit PlanCommands(EMI& window) : window_(window) {}

    // Plays the words after "plan"; returns the line to print, or null when there is none.
    // Throws ScriptError for a line the language does not have.
    nlohmann::ordered_json run(std::string_view words);

    const Plan& plan() const { return session_.plan(); }

    // The offers saved and opened with the plan, as the schedule window keeps them.
    void keepOffers(OfferList& offers) { session_.keepOffers(&offers); }

private:
    EMI& window_;
    PlanSession session_;
};

// The plan line of the driver: segments, changes, rows and the summaries, or a null plan and the
// message of a plan that cannot be computed.
nlohmann::ordered_json planJson(const Plan& plan, const std::variant<PlanComparison, Text>& result);

}  // namespace morvelin
