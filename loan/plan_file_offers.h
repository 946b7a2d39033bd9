#pragma once
// The offers of a plan file (version 2, docs/plan-files.md): the list "offers", the fees and dates
// of this loan first when it has any, then each offer compared beside the plan, one an object:
//   {"thisLoan": true, "upfrontFee": "500"},
//   {"label": "Bank B", "principal": "100000", "count": "24", "perYear": "12", "rate": "9.5",
//    "upfrontPercent": "1.5", "financed": true, "eachFee": "2", "finalFee": "75",
//    "payout": "2026-01-15", "firstInstalment": "2026-03-01"}
// Each is read as its form says, then the list is checked as the offers' list checks it
// (OfferList::assign), so that a file opens only with offers the window takes.
#include <variant>

#include <nlohmann/json.hpp>

#include "loan/json_document.h"
#include "loan/plan_file.h"

namespace morvelin {

// The offers in `list`, or what is wrong with them, in words for the user.
std::variant<PlanOffers, Text> offersOf(const JsonValue& list);

// The list as files hold it, an object for each entry; empty when there are no offers and this loan
// has no fees or dates.
std::vector<nlohmann::ordered_json> offersJson(const PlanOffers& offers);

}  // namespace morvelin
