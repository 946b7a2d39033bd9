// The plan walks the loan segment by segment. A segment's rows are computed only up to the next
// instalment with changes, so a plan costs as many rows as it has, whatever number of changes.
#include "loan/plan.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <future>

#include "loan/acting_changes.h"
#include "loan/instalment.h"
#include "loan/limits.h"
#include "loan/plan_figures.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/exact_decimal.h"
#include "runtime/float_check.h"

namespace morvelin {
namespace {

ExactDecimal exact(const Text& figure) { return ExactDecimal::parse(figure).value_or(ExactDecimal()); }

bool below(const ExactDecimal& a, const ExactDecimal& b) { return (a - b).negative(); }

// The fewest count from 1 to MostInstalments whose instalment does not exceed `limit`, searched
// from `hint` outwards and then by bisection: the instalment falls as the count grows.
std::optional<int> fewestCovering(const Text& principal, const Text& perYear, const Text& rate, double limit,
                                  int hint) {
    // What calculateInstalment shows as the instalment for n instalments, read once for all counts:
    // covered when it shows one without a message, and one not above the limit.
    const double P = StrictNumber(TrimSpaces(principal));
    const double Y = StrictNumber(TrimSpaces(perYear));
    const double R = checked::div(StrictNumber(TrimSpaces(rate)), 100);
    auto covers = [&](int n) {
        try {
            const double I = equatedInstalment(P, checked::div(n, Y), Y, R);
            const double shown = ShownValue(RoundDigits(I, 2));
            if (shown < 0.01 && instalmentTooSmall(shown, LenientNumber(toCents(totalFromInstalment(I, n)))))
                return false;
            return shown <= limit;
        } catch (const RuntimeError&) {
            return false;
        }
    };
    int lo = 0, hi = MostInstalments + 1;  // lo does not cover (or is 0), hi covers (or is past the end)
    hint = std::clamp(hint, 1, MostInstalments);
    if (covers(hint)) {
        hi = hint;
        for (int step = 1; hi - step >= 1; step *= 2) {
            if (!covers(hi - step)) {
                lo = hi - step;
                break;
            }
            hi -= step;
        }
    } else {
        lo = hint;
        for (int step = 1; lo + step <= MostInstalments; step *= 2) {
            if (covers(lo + step)) {
                hi = lo + step;
                break;
            }
            lo += step;
        }
    }
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (covers(mid) ? hi : lo) = mid;
    }
    if (hi > MostInstalments) return std::nullopt;
    return hi;
}

class PlanWalk {
public:
    PlanWalk(const LoanFigures& loan, const Plan& plan, const Schedule* schedule)
        : loan_(loan), plan_(plan), schedule_(schedule != nullptr && schedule->loan == loan ? schedule : nullptr) {}

    std::variant<PlanResult, Text> run();

private:
    std::optional<int> nextPoint(int after) { return acting_->next(after + 1); }
    std::optional<Text> applyChanges(int p, const Schedule& rows, PlanRow& row);

    const LoanFigures& loan_;
    const Plan& plan_;
    const Schedule* schedule_;  // the loan's whole schedule, when given
    PlanResult result_;
    std::vector<bool> valid_;
    std::optional<ActingChanges> acting_;  // of the valid changes
    LoanFigures segment_;
    int start_ = 0;  // the instalment after which the segment starts
    int count_ = 0;  // its count
    bool closed_ = false;
};

// The changes at instalment p; the row of p gets the extra payment and the new outstanding
// principal. A message when the plan cannot go on.
std::optional<Text> PlanWalk::applyChanges(int p, const Schedule& rows, PlanRow& row) {
    const Text at = WholeText(p);
    const std::vector<std::size_t> acting = acting_->at(p);
    const Keep keep = plan_.changes[acting.front()].keep;
    for (std::size_t i : acting)
        if (plan_.changes[i].keep != keep)
            return u"The changes after installment " + at +
                   u" ask both to keep the installment and to keep the term: give them the same option.";

    const ExactDecimal owed =
        exact(segment_.principal) - exact(rows.rows[static_cast<std::size_t>(p - start_)].paid.principal);
    if (!(ExactDecimal() - owed).negative()) {
        // The rounded instalment has repaid the loan by now (the rows run on past it, as in its
        // schedule): nothing is left to pay beside it or to charge at another rate.
        for (std::size_t i : acting)
            result_.changes[i] = {false, u"Nothing is owed after installment " + at + u" any more."};
        return std::nullopt;
    }
    ExactDecimal extra;
    std::optional<std::size_t> rateChange;
    for (std::size_t i : acting) {
        const PlanChange& c = plan_.changes[i];
        ChangeState& state = result_.changes[i];
        if (c.kind == ChangeKind::Rate) {
            if (rateChange) {
                result_.changes[*rateChange] = {false,
                                                u"A later rate change after installment " + at + u" replaces it."};
            }
            rateChange = i;
            state = {true, {}};
        } else if (c.kind == ChangeKind::Prepayment && below(owed - extra, exact(TrimSpaces(c.figure)))) {
            state = {false, u"It is more than the principal still owed after installment " + at + u" (" +
                                (owed - extra).text() + u")."};
        } else {
            // A regular extra payment is cut to what is still owed.
            const ExactDecimal amount = exact(TrimSpaces(c.figure));
            extra += below(owed - extra, amount) ? owed - extra : amount;
            state = {true, {}};
        }
    }
    // Nothing to recompute when every payment here was refused and the rate stays.
    if (extra == ExactDecimal() && !rateChange) return std::nullopt;
    const ExactDecimal rest = owed - extra;
    row.extra = extra.text();
    row.outstanding = rest.text();
    row.changed = true;
    if (rest == ExactDecimal()) {
        closed_ = true;
        return std::nullopt;
    }

    const Text rate = rateChange ? TrimSpaces(plan_.changes[*rateChange].figure) : segment_.rate;
    const Text principal = rest.text();
    const int left = count_ - (p - start_);
    int count = left;
    if (keep == Keep::Instalment) {
        const std::optional<int> fewest =
            fewestCovering(principal, segment_.perYear, rate, LenientNumber(segment_.instalment), left);
        if (!fewest)
            return u"After installment " + at + u" no number of installments up to " + WholeText(MostInstalments) +
                   u" repays the " + principal + u" still owed at " + rate + u" % with the installment of " +
                   segment_.instalment + u": keep the term instead.";
        count = *fewest;
    }
    InstalmentFigures f = calculateInstalment(principal, WholeText(count), segment_.perYear, rate);
    if (!f.calculated || f.message)
        return u"After installment " + at + u" the rest of the loan cannot be calculated: " +
               f.message.value_or(u"a figure is 0.");
    segment_ = {principal,
                WholeText(count),
                std::move(segment_.perYear),
                rate,
                std::move(f.instalment),
                std::move(f.totalPayable),
                std::move(f.interestComponent)};
    start_ = p;
    count_ = count;
    result_.segments.push_back({p, segment_});
    return std::nullopt;
}

std::variant<PlanResult, Text> PlanWalk::run() {
    if (schedule_ == nullptr) {
        const std::variant<Schedule, ScheduleRefusal> base = computeScheduleRows(loan_, 0);
        if (const auto* refusal = std::get_if<ScheduleRefusal>(&base)) return refusal->message;
    }

    valid_.resize(plan_.changes.size());
    result_.changes.resize(plan_.changes.size());
    for (std::size_t i = 0; i < plan_.changes.size(); ++i) {
        const std::optional<Text> refusal = changeRefusal(plan_.changes[i]);
        valid_[i] = !refusal;
        if (refusal) result_.changes[i] = {false, *refusal};
    }
    acting_.emplace(plan_.changes, valid_);
    const bool dated = plan_.firstInstalment && !whyNoDates(loan_.perYear);
    if (plan_.firstInstalment && !dated) result_.noDates = whyNoDates(loan_.perYear);

    segment_ = loan_;
    count_ = static_cast<int>(LenientNumber(loan_.count));
    result_.segments.push_back({0, segment_});
    while (!closed_) {
        const int end = start_ + count_;
        const int from = result_.rows.empty() ? 0 : result_.rows.back().k;
        const std::optional<int> point = nextPoint(from);
        const int stop = point && *point < end ? *point : end;
        // Until the first change the segment is the loan itself: its rows begin the loan's schedule.
        const bool given = start_ == 0 && schedule_ != nullptr;
        std::variant<Schedule, ScheduleRefusal> computed;
        if (!given) {
            computed = computeScheduleRows(segment_, stop - start_);
            if (auto* refusal = std::get_if<ScheduleRefusal>(&computed))
                return u"The loan after installment " + WholeText(start_) + u" has no schedule: " + refusal->message;
        }
        const Schedule& rows = given ? *schedule_ : std::get<Schedule>(computed);
        const ExactDecimal principal = exact(segment_.principal);
        for (int k = from + 1; k <= stop; ++k) {
            const ScheduleRow& r = rows.rows[static_cast<std::size_t>(k - start_)];
            PlanRow row;
            row.k = k;
            if (dated) row.date = instalmentDate(*plan_.firstInstalment, loan_.perYear, k);
            row.payment = r.payment;
            row.extra = WholeText(0);
            row.interest = r.interest;
            row.principal = r.principal;
            row.outstanding = (principal - exact(r.paid.principal)).text();
            row.rate = segment_.rate;
            result_.rows.push_back(std::move(row));
        }
        if (stop == end) break;
        if (auto message = applyChanges(stop, rows, result_.rows.back())) return *message;
    }

    const int last = result_.rows.empty() ? 0 : result_.rows.back().k;
    for (std::size_t i = 0; i < plan_.changes.size(); ++i) {
        ChangeState& state = result_.changes[i];
        if (valid_[i] && !state.applied && state.reason.empty())
            state.reason = u"It lies beyond the end of the plan, whose last installment is " + WholeText(last) + u".";
    }
    return std::move(result_);
}

PlanSummary summaryOf(const PlanResult& plan, const PlanResult& asItStands) {
    PlanSummary s;
    s.instalments = plan.rows.empty() ? 0 : plan.rows.back().k;
    if (!plan.rows.empty()) s.lastDate = plan.rows.back().date;
    s.instalmentAtStart = plan.segments.front().loan.instalment;
    s.instalmentAtEnd = plan.segments.back().loan.instalment;
    ExactDecimal paid, interest, baseInterest;
    for (const PlanRow& r : plan.rows) {
        paid += exact(r.payment) + exact(r.extra);
        interest += exact(r.interest);
    }
    for (const PlanRow& r : asItStands.rows) baseInterest += exact(r.interest);
    s.paid = paid.text();
    s.interest = interest.text();
    s.interestSaved = (baseInterest - interest).text();
    const int baseCount = asItStands.rows.empty() ? 0 : asItStands.rows.back().k;
    s.instalmentsSaved = baseCount - s.instalments;
    if (s.lastDate && !asItStands.rows.empty() && asItStands.rows.back().date)
        s.timeSaved = monthsBetween(*s.lastDate, *asItStands.rows.back().date);
    return s;
}

Plan withKeep(Plan plan, Keep keep) {
    for (PlanChange& c : plan.changes) c.keep = keep;
    return plan;
}

}  // namespace

std::optional<Text> changeRefusal(const PlanChange& change) {
    if (change.after < 1 || change.after > MostInstalments)
        return u"The installment number must be a whole number from 1 to " + WholeText(MostInstalments) + u".";
    if (std::optional<Text> refusal = figureRefusal(change.kind, change.figure)) return refusal;
    if (change.kind == ChangeKind::Extra && change.to && *change.to <= change.after)
        return Text(u"A regular payment must end at a later installment than the one it starts with.");
    return std::nullopt;
}

std::variant<PlanResult, Text> computePlan(const LoanFigures& loan, const Plan& plan, const Schedule* schedule) {
    return PlanWalk(loan, plan, schedule).run();
}

std::variant<PlanComparison, Text> comparePlan(const LoanFigures& loan, const Plan& plan,
                                               std::shared_ptr<const Schedule> schedule) {
    PlanComparer comparer(loan, plan, std::move(schedule));
    std::variant<PlanComparison, Text> compared = comparer.plan();
    if (auto* c = std::get_if<PlanComparison>(&compared)) comparer.addOptions(*c);
    return compared;
}

// The loan as it stands and the same changes all keeping one option are plans of their own,
// computed on threads beside the plan: a long plan is compared in about the time of one. One that
// is the plan itself is not computed twice.
PlanComparer::PlanComparer(const LoanFigures& loan, Plan plan, std::shared_ptr<const Schedule> schedule)
    : loan_(loan), plan_(std::move(plan)), schedule_(std::move(schedule)) {
    auto beside = [this](Plan other) {
        return std::async(std::launch::async,
                          [this, other = std::move(other)] { return computePlan(loan_, other, schedule_.get()); });
    };
    if (Plan unchanged{plan_.firstInstalment, {}}; plan_ != unchanged) base_ = beside(std::move(unchanged));
    if (plan_.changes.empty()) return;
    for (const Keep keep : {Keep::Instalment, Keep::Term})
        if (Plan other = withKeep(plan_, keep); other != plan_) options_[keep == Keep::Term] = beside(std::move(other));
}

PlanComparer::~PlanComparer() = default;  // the futures wait for their threads

std::variant<PlanComparison, Text> PlanComparer::plan() {
    Computed yours = computePlan(loan_, plan_, schedule_.get());
    if (auto* message = std::get_if<Text>(&yours)) return *message;
    if (base_.valid()) {
        Computed base = base_.get();
        if (auto* message = std::get_if<Text>(&base)) return *message;
        asItStands_ = std::get<PlanResult>(std::move(base));
    }
    const PlanResult& asItStands = asItStands_ ? *asItStands_ : std::get<PlanResult>(yours);
    PlanComparison c;
    c.asItStands = summaryOf(asItStands, asItStands);
    // A plan without changes is the loan as it stands, summed up once.
    c.yours = asItStands_ ? summaryOf(std::get<PlanResult>(yours), asItStands) : c.asItStands;
    c.plan = std::get<PlanResult>(std::move(yours));
    return c;
}

void PlanComparer::addOptions(PlanComparison& c) {
    if (plan_.changes.empty()) return;
    for (const Keep keep : {Keep::Instalment, Keep::Term}) {
        std::optional<PlanSummary>& summary = keep == Keep::Instalment ? c.keepInstalment : c.keepTerm;
        std::future<Computed>& other = options_[keep == Keep::Term];
        if (!other.valid()) {
            summary = c.yours;  // every change keeps that already
        } else if (const Computed r = other.get(); const auto* result = std::get_if<PlanResult>(&r)) {
            summary = summaryOf(*result, *asItStands_);
        }
    }
}

}  // namespace morvelin
