#pragma once
// What every plan on a loan starts from: the loan's whole schedule, whose rows a plan takes up to
// its first change, checked once and read as whole cents, and the loan's own figures in cents.
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "loan/account.h"
#include "loan/schedule.h"
#include "runtime/text.h"

namespace morvelin {

struct CentsRow {
    Cents payment = 0, interest = 0, principal = 0;
};

struct PlanBase {
    std::shared_ptr<const Schedule> computed;  // the schedule, when it was computed here
    const Schedule* schedule = nullptr;        // the loan's whole schedule
    std::vector<CentsRow> rows;                // its rows 1 to the count
    Cents principal = 0;
    Cents instalment = 0;
    std::optional<PeriodRate> rate;
};

// The base of plans on `loan`, or why none can be worked out on it: its schedule is refused, or
// goes astray (a row that is no sum of whole cents, runs negative or repays more than is owed, or
// a last row that leaves principal unpaid), or the loan's figures are no sums of cents.
// `schedule`: the loan's whole schedule when the caller has it; otherwise it is computed.
std::variant<PlanBase, Text> planBase(const LoanFigures& loan, const Schedule* schedule);

}  // namespace morvelin
