// The plan walks the loan segment by segment. A segment's rows are computed only up to the next
// instalment with changes, so a plan costs as many rows as it has, whatever number of changes.
#include "loan/plan.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <future>

#include "loan/account.h"
#include "loan/acting_changes.h"
#include "loan/instalment.h"
#include "loan/limits.h"
#include "loan/plan_base.h"
#include "loan/plan_figures.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/exact_decimal.h"
#include "runtime/float_check.h"

namespace morvelin {
namespace {

Text neverRepaid(const PlanSegment& segment) {
    return u"After installment " + WholeText(segment.after) + u" no number of installments up to " +
           WholeText(MostInstalments) + u" repays the " + segment.principal + u" still owed at " + segment.rate +
           u" % with the installment of " + segment.instalment + u": keep the term instead.";
}

class PlanWalk {
public:
    PlanWalk(const LoanFigures& loan, const Plan& plan, const PlanBase& base)
        : loan_(loan), plan_(plan), base_(base), schedule_(base.schedule) {}

    std::variant<PlanResult, Text> run();

private:
    std::optional<Text> scheduleRows();
    std::optional<Text> accountRows();
    std::optional<Text> applyChanges(int k, PlanRow& row);
    std::optional<Text> keepTerm(int k, const Text& rate, const PeriodRate& periodRate, Cents owedBefore);
    void startSegment(int k, Keep keep, const Text& rate, const PeriodRate& periodRate, Cents instalment,
                      std::optional<int> termEnd);
    void finishSegment(int lastK);
    std::optional<Text> dateRow(PlanRow& row) const;
    int endKeepingInstalment(int k, Cents owed) const;

    const LoanFigures& loan_;
    const Plan& plan_;
    const PlanBase& base_;
    const Schedule* schedule_;  // the loan's whole schedule
    PlanResult result_;
    std::vector<bool> valid_;
    std::vector<Cents> amounts_;           // of each change, 0 for a rate change or one that cannot be entered
    std::optional<ActingChanges> acting_;  // of the changes that can be entered
    bool dated_ = false;
    Cents paid_ = 0, interest_ = 0;  // the sums of the rows so far
    // The account after the last row so far.
    Cents owed_ = 0;
    Cents instalment_ = 0;
    Text rate_;
    std::optional<PeriodRate> periodRate_;
    std::optional<int> termEnd_;  // the last instalment of the term in force; none: until repaid
    bool closed_ = false;
};

std::optional<Text> PlanWalk::dateRow(PlanRow& row) const {
    if (!dated_) return std::nullopt;
    row.date = instalmentDate(*plan_.firstInstalment, loan_.perYear, row.k);
    if (row.date && row.date->year() <= std::chrono::year{9999}) return std::nullopt;
    return u"With the first installment on " + ascii(dateText(*plan_.firstInstalment)) + u", installment " +
           WholeText(row.k) + u" would fall after 9999-12-31: choose an earlier date for the first installment.";
}

// Until a change is applied the plan is the schedule, row for row.
std::optional<Text> PlanWalk::scheduleRows() {
    const std::vector<ScheduleRow>& rows = schedule_->rows;
    const int count = static_cast<int>(rows.size()) - 1;
    result_.rows.reserve(rows.size() - 1);
    for (int k = 1; k <= count; ++k) {
        const ScheduleRow& r = rows[static_cast<std::size_t>(k)];
        const CentsRow& figures = base_.rows[static_cast<std::size_t>(k - 1)];
        owed_ -= figures.principal;
        paid_ += figures.payment;
        interest_ += figures.interest;
        PlanRow& row = result_.rows.emplace_back();
        row.k = k;
        if (auto message = dateRow(row)) return message;
        row.payment = r.payment;
        row.extra = WholeText(0);
        row.interest = r.interest;
        row.principal = r.principal;
        row.outstanding = moneyText(owed_);
        row.rate = rate_;
        row.marked = schedule_->marked(k);
        result_.fromSchedule = k;
        if (k == count) {
            closed_ = true;
            break;
        }
        if (auto message = applyChanges(k, row)) return message;
        if (row.changed) break;
    }
    if (schedule_->note && schedule_->note->firstK <= result_.fromSchedule) result_.note = schedule_->note;
    return std::nullopt;
}

// The lender's account: interest on what is owed, the rest of the instalment repays principal.
std::optional<Text> PlanWalk::accountRows() {
    for (int k = result_.rows.back().k + 1; !closed_; ++k) {
        if (k > MostInstalments) return neverRepaid(result_.segments.back());
        PlanRow& row = result_.rows.emplace_back();
        row.k = k;
        if (auto message = dateRow(row)) return message;
        const Cents interest = periodRate_->interestOn(owed_);
        // The last row pays what is owed and its interest: where that is no more than the
        // instalment, or at the end of the term kept.
        const bool last = owed_ + interest <= instalment_ || (termEnd_ && k >= *termEnd_);
        const Cents payment = last ? owed_ + interest : instalment_;
        const Cents principal = payment - interest;
        if (principal < 0)
            return u"After installment " + WholeText(result_.segments.back().after) + u" the installment of " +
                   moneyText(instalment_) + u" does not cover the interest of installment " + WholeText(k) + u" (" +
                   moneyText(interest) + u"): keep the installment or choose other changes.";
        owed_ -= principal;
        paid_ += payment;
        interest_ += interest;
        row.payment = moneyText(payment);
        row.extra = WholeText(0);
        row.interest = moneyText(interest);
        row.principal = moneyText(principal);
        row.outstanding = moneyText(owed_);
        row.rate = rate_;
        if (owed_ == 0) break;
        if (auto message = applyChanges(k, row)) return message;
    }
    return std::nullopt;
}

// The changes at instalment k; its row gets the extra payment and the new outstanding principal.
// A message when the plan cannot go on.
std::optional<Text> PlanWalk::applyChanges(int k, PlanRow& row) {
    if (acting_->next(k) != k) return std::nullopt;
    const std::vector<std::size_t> acting = acting_->at(k);
    const Text at = WholeText(k);
    const Keep keep = plan_.changes[acting.front()].keep;
    for (std::size_t i : acting)
        if (plan_.changes[i].keep != keep)
            return u"The changes after installment " + at +
                   u" ask both to keep the installment and to keep the term: give them the same option.";
    if (owed_ == 0) {
        for (std::size_t i : acting)
            result_.changes[i] = {false, u"Nothing is owed after installment " + at + u" any more."};
        return std::nullopt;
    }
    Cents extra = 0;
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
            continue;
        }
        const Cents amount = amounts_[i];
        if (c.kind == ChangeKind::Prepayment && owed_ - extra < amount) {
            state = {false, u"It is more than the principal still owed after installment " + at + u" (" +
                                moneyText(owed_ - extra) + u")."};
            continue;
        }
        // A regular extra payment is cut to what is still owed.
        extra += std::min(amount, owed_ - extra);
        state = {true, {}};
    }
    // Nothing changes when every payment here was refused and the rate stays.
    if (extra == 0 && !rateChange) return std::nullopt;
    const Cents owedBefore = owed_;
    owed_ -= extra;
    paid_ += extra;
    row.extra = moneyText(extra);
    row.outstanding = moneyText(owed_);
    row.changed = true;
    if (owed_ == 0) {
        closed_ = true;
        return std::nullopt;
    }
    const Text rate = rateChange ? TrimSpaces(plan_.changes[*rateChange].figure) : rate_;
    const std::optional<PeriodRate> periodRate =
        rateChange ? PeriodRate::of(rate, TrimSpaces(loan_.perYear)) : periodRate_;
    if (!periodRate) return u"After installment " + at + u" the rate of " + rate + u" % cannot be worked out exactly.";
    if (keep == Keep::Term) return keepTerm(k, rate, *periodRate, owedBefore);
    if (instalment_ <= periodRate->interestOn(owed_)) {
        PlanSegment segment{k, keep, moneyText(owed_), {}, loan_.perYear, rate, moneyText(instalment_)};
        return neverRepaid(segment);
    }
    startSegment(k, Keep::Instalment, rate, *periodRate, instalment_, std::nullopt);
    return std::nullopt;
}

// The instalment becomes what CALCULATE gives for what is owed over the instalments left of the
// term in force: when the instalment was kept, the term ends where the account would have repaid
// the loan, as it stood before these changes.
std::optional<Text> PlanWalk::keepTerm(int k, const Text& rate, const PeriodRate& periodRate, Cents owedBefore) {
    const int end = termEnd_ ? *termEnd_ : endKeepingInstalment(k, owedBefore);
    const InstalmentFigures f = calculateInstalment(moneyText(owed_), WholeText(end - k), loan_.perYear, rate);
    const std::optional<Cents> instalment = centsOf(f.instalment);
    if (!f.calculated || f.message || !instalment)
        return u"After installment " + WholeText(k) + u" the rest of the loan cannot be calculated: " +
               f.message.value_or(u"a figure is 0.");
    startSegment(k, Keep::Term, rate, periodRate, *instalment, end);
    return std::nullopt;
}

int PlanWalk::endKeepingInstalment(int k, Cents owed) const {
    for (int j = k + 1; j < MostInstalments; ++j) {
        const Cents interest = periodRate_->interestOn(owed);
        if (owed + interest <= instalment_ || instalment_ <= interest) return j;
        owed -= instalment_ - interest;
    }
    return MostInstalments;
}

// A new segment wherever the instalment, the rate or the term changes.
void PlanWalk::startSegment(int k, Keep keep, const Text& rate, const PeriodRate& periodRate, Cents instalment,
                            std::optional<int> termEnd) {
    const bool same =
        result_.segments.back().keep == keep && instalment == instalment_ && rate == rate_ && termEnd == termEnd_;
    rate_ = rate;
    periodRate_ = periodRate;
    instalment_ = instalment;
    termEnd_ = termEnd;
    if (same) return;
    finishSegment(k);
    result_.segments.push_back({k, keep, moneyText(owed_), termEnd ? WholeText(*termEnd - k) : Text(), loan_.perYear,
                                rate, moneyText(instalment)});
}

// A segment that keeps the instalment runs until the next one starts or the loan is repaid.
void PlanWalk::finishSegment(int lastK) {
    PlanSegment& segment = result_.segments.back();
    if (segment.keep == Keep::Instalment) segment.count = WholeText(lastK - segment.after);
}

std::variant<PlanResult, Text> PlanWalk::run() {
    try {
        valid_.resize(plan_.changes.size());
        amounts_.resize(plan_.changes.size());
        result_.changes.resize(plan_.changes.size());
        for (std::size_t i = 0; i < plan_.changes.size(); ++i) {
            const PlanChange& c = plan_.changes[i];
            const std::optional<Text> refusal = changeRefusal(c);
            valid_[i] = !refusal;
            if (refusal) result_.changes[i] = {false, *refusal};
            if (!refusal && c.kind != ChangeKind::Rate) amounts_[i] = centsOf(TrimSpaces(c.figure)).value_or(0);
        }
        acting_.emplace(plan_.changes, valid_);
        dated_ = plan_.firstInstalment && !whyNoDates(loan_.perYear);
        if (plan_.firstInstalment && !dated_) result_.noDates = whyNoDates(loan_.perYear);
        owed_ = base_.principal;
        instalment_ = base_.instalment;
        rate_ = loan_.rate;
        periodRate_ = base_.rate;
        termEnd_ = static_cast<int>(schedule_->rows.size()) - 1;
        result_.segments.push_back(
            {0, std::nullopt, loan_.principal, loan_.count, loan_.perYear, loan_.rate, loan_.instalment});
        if (auto message = scheduleRows()) return *message;
        if (auto message = accountRows()) return *message;
        finishSegment(result_.rows.back().k);
        result_.paid = moneyText(paid_);
        result_.interest = moneyText(interest_);
    } catch (const DecimalOverflow&) {
        return Text(u"The figures of this plan are too large to be worked out exactly: choose a smaller principal.");
    } catch (const RuntimeError& e) {
        return u"The figures of this plan cannot be worked out (" + ascii(e.what()) + u", error " +
               WholeText(e.code()) + u").";
    }

    const int last = result_.rows.back().k;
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
    if (!plan.rows.empty()) s.lastInstalment = plan.rows.back().payment;
    s.instalmentAtStart = plan.segments.front().instalment;
    s.instalmentAtEnd = plan.segments.back().instalment;
    s.paid = plan.paid;
    s.interest = plan.interest;
    s.interestSaved = moneyText(*centsOf(asItStands.interest) - *centsOf(plan.interest));
    const int baseCount = asItStands.rows.empty() ? 0 : asItStands.rows.back().k;
    s.instalmentsSaved = baseCount - s.instalments;
    if (s.lastDate && !asItStands.rows.empty() && asItStands.rows.back().date) {
        const Date& before = *asItStands.rows.back().date;
        s.longer = before < *s.lastDate;
        s.timeSaved = s.longer ? monthsBetween(before, *s.lastDate) : monthsBetween(*s.lastDate, before);
    }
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
    const std::variant<PlanBase, Text> base = planBase(loan, schedule);
    if (const auto* message = std::get_if<Text>(&base)) return *message;
    return PlanWalk(loan, plan, std::get<PlanBase>(base)).run();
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
    if (Plan unchanged{plan_.firstInstalment, {}}; plan_ != unchanged) asItStands_ = beside(std::move(unchanged));
    if (plan_.changes.empty()) return;
    for (const Keep keep : {Keep::Instalment, Keep::Term})
        if (Plan other = withKeep(plan_, keep); other != plan_) options_[keep == Keep::Term] = beside(std::move(other));
}

PlanComparer::~PlanComparer() = default;  // the futures wait for their threads

std::variant<PlanResult, Text> PlanComparer::walk(const Plan& plan) const {
    return PlanWalk(loan_, plan, std::get<PlanBase>(*base_)).run();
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
