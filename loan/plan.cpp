// A plan's changes and charges as a user can enter them, the plan on its loan, and the plan beside
// the loan as it stands and its other options.
#include "loan/plan.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <future>

#include "loan/account.h"
#include "loan/instalment.h"
#include "loan/limits.h"
#include "loan/plan_base.h"
#include "loan/plan_figures.h"
#include "loan/plan_walk.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/exact_decimal.h"
#include "runtime/float_check.h"

namespace morvelin {
namespace {

PlanSummary summaryOf(const PlanResult& plan, const PlanResult& asItStands) {
    PlanSummary s;
    s.instalments = plan.rows.empty() ? 0 : plan.rows.back().k;
    if (!plan.rows.empty()) s.lastDate = plan.rows.back().date;
    if (!plan.rows.empty()) s.lastInstalment = plan.rows.back().payment;
    s.instalmentAtStart = plan.segments.front().instalment;
    s.instalmentAtEnd = plan.segments.back().instalment;
    s.paid = plan.paid;
    s.interest = plan.interest;
    const Cents saved = *centsOf(asItStands.interest) - *centsOf(plan.interest);
    s.interestSaved = moneyText(saved);
    s.charges = plan.charges;
    s.netSaving = moneyText(saved - *centsOf(plan.charges));
    const int baseCount = asItStands.rows.empty() ? 0 : asItStands.rows.back().k;
    s.instalmentsSaved = baseCount - s.instalments;
    if (s.lastDate && !asItStands.rows.empty() && asItStands.rows.back().date) {
        const Date& before = *asItStands.rows.back().date;
        s.longer = before < *s.lastDate;
        s.timeSaved = s.longer ? monthsBetween(before, *s.lastDate) : monthsBetween(*s.lastDate, before);
    }
    return s;
}

// The same changes all keeping one option; a new instalment keeps nothing else, and a holiday or
// an interest-only period is compared as it is.
Plan withKeep(Plan plan, Keep keep) {
    for (PlanChange& c : plan.changes)
        if (!isPeriod(c.kind)) c.keep = keep;
    return plan;
}

// A percent from 0 to 100 with at most 4 decimals, or none.
bool percentFigure(const Text& text) {
    const std::optional<ExactDecimal> d = ExactDecimal::parse(text);
    if (!d || d->negative() || d->exponent() < -4 || text.size() > 16) return false;
    return !(ExactDecimal::of(100, 0) - *d).negative();
}

}  // namespace

std::optional<Text> changeRefusal(const PlanChange& change) {
    const Text range = u"The installment number must be a whole number from 1 to " + WholeText(MostInstalments) + u".";
    if (!change.afterDate && (change.after < 1 || change.after > MostInstalments)) return range;
    if (std::optional<Text> refusal = figureRefusal(change.kind, change.figure)) return refusal;
    // A change given by dates has its instalments once the plan's first date places them.
    const bool byDates = change.afterDate || change.toDate;
    if (change.afterDate && change.toDate && *change.toDate < *change.afterDate)
        return Text(u"A change given by dates must end on its first day or later.");
    if (!byDates && change.kind == ChangeKind::Extra && change.to && *change.to <= change.after)
        return Text(u"A regular payment must end at a later installment than the one it starts with.");
    if (change.every < 1 || change.every > MostInstalments)
        return u"A regular payment is paid with every installment, or every 2nd to every " +
               WholeText(MostInstalments) + u"th.";
    if (change.every != 1 && change.kind != ChangeKind::Extra)
        return Text(u"Only a regular payment is paid at every so many installments.");
    if (isPeriod(change.kind) && !change.toDate && (!change.to || (!byDates && *change.to < change.after)))
        return Text(u"A payment holiday or an interest-only period must end at its first installment or later.");
    if (change.to && (*change.to < 1 || *change.to > MostInstalments)) return range;
    return std::nullopt;
}

std::optional<Text> chargesRefusal(const PrepaymentCharges& charges) {
    const Text percent = TrimSpaces(charges.percent), fixed = TrimSpaces(charges.fixed);
    const Text allowancePercent = TrimSpaces(charges.allowancePercent);
    const Text allowanceAmount = TrimSpaces(charges.allowanceAmount);
    if (!percent.empty() && !percentFigure(percent))
        return Text(u"The charge must be a percent from 0 to 100, with at most 4 decimals.");
    if (!fixed.empty() && !centsOf(fixed))
        return Text(u"The fixed charge must be a sum of money, with at most 2 decimals.");
    if (!fixed.empty() && centsOf(fixed) < Cents(0))
        return Text(u"The fixed charge must be a sum of money, with at most 2 decimals.");
    if (!allowancePercent.empty() && !allowanceAmount.empty())
        return Text(u"The allowance free of charges is a percent or an amount, not both.");
    if (!allowancePercent.empty() && !percentFigure(allowancePercent))
        return Text(u"The allowance free of charges must be a percent from 0 to 100, with at most 4 decimals.");
    if (!allowanceAmount.empty() && (!centsOf(allowanceAmount) || *centsOf(allowanceAmount) < 0))
        return Text(u"The allowance free of charges must be a sum of money, with at most 2 decimals.");
    if (percent.empty() && fixed.empty()) return Text(u"The charges need a percent, a fixed amount or both.");
    return std::nullopt;
}

std::variant<PlanResult, Text> computePlan(const LoanFigures& loan, const Plan& plan, const Schedule* schedule) {
    const std::variant<PlanBase, Text> base = planBase(loan, schedule);
    if (const auto* message = std::get_if<Text>(&base)) return *message;
    return walkPlan(loan, plan, std::get<PlanBase>(base));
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
    // Every plan compared starts from the one schedule, checked once.
    base_ = std::make_unique<const std::variant<PlanBase, Text>>(planBase(loan_, schedule_.get()));
    if (std::holds_alternative<Text>(*base_)) return;
    auto beside = [this](Plan other) {
        return std::async(std::launch::async, [this, other = std::move(other)] { return walk(other); });
    };
    if (Plan unchanged{plan_.firstInstalment, {}, plan_.charges}; plan_ != unchanged)
        asItStands_ = beside(std::move(unchanged));
    if (plan_.changes.empty()) return;
    for (const Keep keep : {Keep::Instalment, Keep::Term})
        if (Plan other = withKeep(plan_, keep); other != plan_) options_[keep == Keep::Term] = beside(std::move(other));
}

PlanComparer::~PlanComparer() = default;  // the futures wait for their threads

std::variant<PlanResult, Text> PlanComparer::walk(const Plan& plan) const {
    return walkPlan(loan_, plan, std::get<PlanBase>(*base_));
}

std::variant<PlanComparison, Text> PlanComparer::plan() {
    if (const auto* message = std::get_if<Text>(&*base_)) return *message;
    Computed yours = walk(plan_);
    if (auto* message = std::get_if<Text>(&yours)) return *message;
    if (asItStands_.valid()) {
        Computed base = asItStands_.get();
        if (auto* message = std::get_if<Text>(&base)) return *message;
        unchanged_ = std::get<PlanResult>(std::move(base));
    }
    const PlanResult& asItStands = unchanged_ ? *unchanged_ : std::get<PlanResult>(yours);
    PlanComparison c;
    c.asItStands = summaryOf(asItStands, asItStands);
    // A plan without changes is the loan as it stands, summed up once.
    c.yours = unchanged_ ? summaryOf(std::get<PlanResult>(yours), asItStands) : c.asItStands;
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
            summary = summaryOf(*result, *unchanged_);
        }
    }
}

}  // namespace morvelin
