#pragma once
// A loan plan: the loan as it stands plus changes after some of its instalments (prepayments,
// regular extra payments, rate changes). Up to the first instalment at which a change is applied
// the plan is the loan's schedule, row for row. From there on it is a lender's account: each row's
// interest is what is owed times the period's rate, rounded to the cent, halves up (loan/account.h);
// the rest of the instalment repays principal, and so does any extra payment. Keeping the term
// makes the instalment what CALCULATE gives for what is owed over the instalments left; keeping
// the instalment keeps it exactly, and the loan runs until it is repaid.
#include <array>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "loan/plan_dates.h"
#include "loan/schedule.h"
#include "runtime/text.h"

namespace morvelin {

struct PlanBase;

// What a recomputation keeps: the instalment (the count falls or rises), or the term (the loan
// ends when it ended before; the instalment follows).
enum class Keep { Instalment, Term };

enum class ChangeKind {
    Prepayment,    // an amount paid with instalment `after`
    Extra,         // an amount paid with every `every`-th instalment from `after` to `to` (or the end)
    Rate,          // a new yearly rate, in force from instalment `after` + 1
    Instalment,    // a new instalment, paid from instalment `after` on until the loan is repaid
    Holiday,       // no instalments from `after` to `to`: their interest is added to what is owed
    InterestOnly,  // from `after` to `to` each instalment is its interest alone
};

// Whether the change's instalments run from `after` to `to`: a payment holiday or an interest-only
// period, whose option (keep the instalment or the term) acts where the period ends.
inline bool isPeriod(ChangeKind kind) { return kind == ChangeKind::Holiday || kind == ChangeKind::InterestOnly; }

struct PlanChange {
    ChangeKind kind = ChangeKind::Prepayment;
    int after = 1;
    std::optional<int> to;  // Extra and periods: the last instalment; none: to the end (Extra only)
    Text figure;            // the amount, or the yearly percent of a rate change, as typed; none for a period
    Keep keep = Keep::Instalment;
    int every = 1;  // Extra: paid with every `every`-th instalment from `after` on (12: once a year, monthly)
    // Given by dates instead, with a first date set: `after` becomes the first instalment on or after
    // `afterDate`, `to` the last one on or before `toDate`.
    std::optional<Date> afterDate = {};
    std::optional<Date> toDate = {};

    bool operator==(const PlanChange&) const = default;
};

// What the lender charges on prepayments and regular extra payments, set once for the plan: a
// percent of each payment and/or a fixed amount with each, only for what exceeds a fee-free
// allowance of each loan year where one is set (a percent of what is owed at the start of the
// year, or an amount a year). Empty texts: none of that part.
struct PrepaymentCharges {
    Text percent;
    Text fixed;
    Text allowancePercent;
    Text allowanceAmount;

    bool operator==(const PrepaymentCharges&) const = default;
};

struct Plan {
    std::optional<Date> firstInstalment;
    std::vector<PlanChange> changes;
    std::optional<PrepaymentCharges> charges = {};

    bool operator==(const Plan&) const = default;
};

// Why a change cannot be entered as it stands: an amount that is no positive sum of money (digits,
// at most 2 decimals), a rate outside 0.01 to below 100 or with more than 4 decimals, an instalment
// number outside 1 to 9999, an extra payment that ends before it starts, a period that ends before
// it starts or has no end, a step outside 1 to 9999. None when it can.
std::optional<Text> changeRefusal(const PlanChange& change);

// Why the charges cannot be set as they stand (a percent outside 0 to 100 with at most 4 decimals,
// an amount that is no sum of money, an allowance given both ways or of more than 100 %).
std::optional<Text> chargesRefusal(const PrepaymentCharges& charges);

// What a segment's instalments pay.
enum class Paying { Instalment, Nothing, Interest };

// A stretch of the plan with one instalment, one rate and one way of ending: a new one starts
// wherever the instalment, the rate, the term or what the instalments pay changes.
struct PlanSegment {
    int after = 0;                       // the instalment after which it starts (0: the loan as it stands)
    std::optional<Keep> keep;            // what its change kept; none for the loan as it stands and periods
    Paying paying = Paying::Instalment;  // a holiday's pay nothing, an interest-only period's the interest
    Text principal;                      // what is owed when it starts
    Text count;                          // keeping the term: the instalments left of it, for which CALCULATE
                                         // gives the instalment; else the instalments it runs in the plan
    Text perYear;
    Text rate;        // yearly percent
    Text instalment;  // a holiday's is 0, an interest-only period's its first interest

    bool operator==(const PlanSegment&) const = default;
};

struct PlanRow {
    int k = 0;
    std::optional<Date> date;
    Text payment;   // the segment's instalment (the last one may differ, as in any schedule)
    Text extra;     // paid beside it: prepayments and regular extra payments, "0" for none
    Text charge;    // the prepayment charge paid with the extra payment, "0" for none
    Text interest;  // the row's interest and principal parts, as in the segment's schedule
    Text principal;
    Text outstanding;                    // the principal still owed after the payment and the extra payment
    Text rate;                           // the yearly percent in force for this instalment
    bool changed = false;                // changes were applied after this instalment
    bool marked = false;                 // a row of the schedule where its note says its figures go astray
    Paying paying = Paying::Instalment;  // a row of a holiday pays nothing, of an interest-only period its interest

    bool operator==(const PlanRow&) const = default;
};

// Whether a change went into the figures, and if not, why.
struct ChangeState {
    bool applied = false;
    Text reason;

    bool operator==(const ChangeState&) const = default;
};

struct PlanSummary {
    int instalments = 0;  // how many instalments are paid
    std::optional<Date> lastDate;
    Text lastInstalment;  // the amount of the last one
    Text instalmentAtStart;
    Text instalmentAtEnd;  // the instalment in force at the end
    Text paid;             // instalments, extra payments and charges
    Text interest;         // the interest parts of all instalments
    Text interestSaved;    // against the loan as it stands (negative: extra interest)
    Text charges;          // the prepayment charges
    Text netSaving;        // the interest saved less the charges
    int instalmentsSaved = 0;
    std::optional<std::string> timeSaved;  // in years and months, with dates
    bool longer = false;                   // the plan ends later: timeSaved is the time it runs longer

    bool operator==(const PlanSummary&) const = default;
};

struct PlanResult {
    std::vector<PlanSegment> segments;
    std::vector<PlanRow> rows;         // instalments 1 to the last
    std::vector<ChangeState> changes;  // one for each change of the plan, in its order
    std::optional<Text> noDates;       // why the rows have no dates although a first date is set
    std::optional<ScheduleNote> note;  // the schedule's note, where its marked rows are the plan's
    int fromSchedule = 0;              // the rows 1 to this are the schedule's rows
    Text paid;                         // the sums of the rows: instalments, extra payments and
    Text interest;                     // charges, interest parts,
    Text charges;                      // and charges

    bool operator==(const PlanResult&) const = default;
};

// The plan on `loan` (a loan that a schedule can be shown for), or why it cannot be computed: the
// loan's schedule is refused or its figures go astray before its last row, a row of the schedule
// that the plan takes is no sum of whole cents or runs negative, several changes at one instalment
// ask for different options, the instalment kept does not repay the loan within 9999 instalments,
// a segment's figures cannot be calculated, a date falls after 9999-12-31, or a figure is too large
// to be worked out exactly.
// `schedule`: the loan's whole schedule (computeSchedule) when the caller has it already; the plan
// is the same with it or without.
std::variant<PlanResult, Text> computePlan(const LoanFigures& loan, const Plan& plan,
                                           const Schedule* schedule = nullptr);

// The plan, the loan as it stands, and the same changes all keeping the instalment or all keeping
// the term, side by side. The last two only for a plan with changes, and each only when it can be
// computed.
struct PlanComparison {
    PlanResult plan;
    PlanSummary asItStands;
    PlanSummary yours;
    std::optional<PlanSummary> keepInstalment;
    std::optional<PlanSummary> keepTerm;

    bool operator==(const PlanComparison&) const = default;
};
std::variant<PlanComparison, Text> comparePlan(const LoanFigures& loan, const Plan& plan,
                                               std::shared_ptr<const Schedule> schedule = nullptr);

// A comparison in two steps, for a window that shows a plan while its other options are still
// being computed: the loan as it stands and the options start on threads of their own when the
// comparer is made, plan() computes the plan itself on the caller's thread, and addOptions() waits
// for the options. comparePlan takes both steps at once. `schedule`, the loan's schedule when the
// caller has it, serves every plan computed, as in computePlan.
class PlanComparer {
public:
    PlanComparer(const LoanFigures& loan, Plan plan, std::shared_ptr<const Schedule> schedule = nullptr);
    PlanComparer(const PlanComparer&) = delete;
    PlanComparer& operator=(const PlanComparer&) = delete;
    ~PlanComparer();

    // The comparison without the options yet, or why the plan cannot be computed.
    std::variant<PlanComparison, Text> plan();
    // The options, put into `comparison` as plan() gave it.
    void addOptions(PlanComparison& comparison);

private:
    using Computed = std::variant<PlanResult, Text>;
    Computed walk(const Plan& plan) const;

    LoanFigures loan_;
    Plan plan_;
    std::shared_ptr<const Schedule> schedule_;  // read by the threads below, so they outlive them
    std::unique_ptr<const std::variant<PlanBase, Text>> base_;
    std::future<Computed> asItStands_;              // none when the plan is the loan as it stands
    std::array<std::future<Computed>, 2> options_;  // keeping the instalment, the term; none: the plan's own
    std::optional<PlanResult> unchanged_;
};

}  // namespace morvelin
