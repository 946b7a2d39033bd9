// The plan walks its loan row by row. Up to the first instalment at which a change is applied the
// rows are the schedule's; from there on each row is worked out in whole cents: the interest on
// what is owed, the rest of the payment repays principal. Changes are found through an index
// sorted once, so a plan costs about as many steps as it has rows and changes.
#include "loan/plan_walk.h"

#include <algorithm>
#include <cstddef>

#include "loan/account.h"
#include "loan/acting_changes.h"
#include "loan/instalment.h"
#include "loan/limits.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/exact_decimal.h"

namespace morvelin {
namespace {

Text neverRepaid(int after, const Text& principal, const Text& rate, const Text& instalment) {
    return u"After installment " + WholeText(after) + u" no number of installments up to " +
           WholeText(MostInstalments) + u" repays the " + principal + u" still owed at " + rate +
           u" % with the installment of " + instalment + u": keep the term instead.";
}

Text neverRepaid(const PlanSegment& segment) {
    return neverRepaid(segment.after, segment.principal, segment.rate, segment.instalment);
}

Text periodName(ChangeKind kind) {
    return kind == ChangeKind::Holiday ? Text(u"payment holiday") : Text(u"interest-only period");
}

// A holiday or an interest-only period: its rows and what it keeps once it ends.
struct Period {
    ChangeKind kind;
    int from;
    int to;
    Keep keep;
    int termEnd;  // the end of the term in force when it began

    Text name() const { return u"the " + periodName(kind) + u" from " + WholeText(from) + u" to " + WholeText(to); }
};

class PlanWalk {
public:
    PlanWalk(const LoanFigures& loan, const Plan& plan, const PlanBase& base)
        : loan_(loan), plan_(plan), base_(base), schedule_(base.schedule), calendar_(loan.perYear) {}

    std::variant<PlanResult, Text> run();

private:
    void takeChanges();
    std::optional<Text> chargesOf();
    std::optional<Text> scheduleRows();
    std::optional<Text> accountRows();
    std::optional<Text> applyChanges(int k, PlanRow& row);
    std::optional<Text> startPeriod(int k, const PlanChange& change, const Text& rate, const PeriodRate& periodRate,
                                    Cents owedBefore);
    std::optional<Text> endPeriod(int k);
    std::optional<Text> keepTerm(int k, const Text& rate, const PeriodRate& periodRate, int end);
    void startSegment(int k, std::optional<Keep> keep, Paying paying, const Text& rate, const PeriodRate& periodRate,
                      Cents instalment, std::optional<int> termEnd);
    void finishSegment(int lastK);
    std::optional<Text> dateRow(PlanRow& row) const;
    int endKeepingInstalment(int k, Cents owed) const;
    void yearOf(int k);
    Cents chargeOn(Cents extra);
    void sum(Cents payment, Cents interest);

    const LoanFigures& loan_;
    const Plan& plan_;
    const PlanBase& base_;
    const Schedule* schedule_;  // the loan's whole schedule
    InstalmentCalendar calendar_;
    PlanResult result_;
    // The changes as the walk takes them: `after` is the instalment after which each acts (a new
    // instalment or a period acts after the instalment before its first), dates made instalments.
    std::vector<PlanChange> taken_;
    std::vector<bool> valid_;
    std::vector<Cents> amounts_;           // of each change, 0 for one without an amount
    std::optional<ActingChanges> acting_;  // of the changes that can be entered
    bool dated_ = false;
    Cents paid_ = 0, interest_ = 0, charges_ = 0;  // the sums of the rows so far
    // The charges on extra payments, when the plan has them.
    std::optional<PeriodRate> chargePercent_, allowancePercent_;
    Cents chargeFixed_ = 0;
    std::optional<Cents> allowanceAmount_;
    Cents allowanceLeft_ = 0;  // what the loan year still pays free of charges
    int year_ = 0;
    // The account after the last row so far.
    int lastK_ = 0;
    Cents owed_ = 0;
    Cents instalment_ = 0;
    Text rate_;
    std::optional<PeriodRate> periodRate_;
    std::optional<int> termEnd_;  // the last instalment of the term in force; none: until repaid
    std::optional<Period> period_;
    bool closed_ = false;
};

// The instalment a date names: the first on or after it (`onOrAfter`), or the last on or before it.
std::optional<int> instalmentOn(const Date& first, const Text& perYear, const Date& date, bool onOrAfter) {
    int lo = 1, hi = MostInstalments;  // the first instalment on or after `date` lies in lo..hi + 1
    if (!onOrAfter) {
        const Date next = Date{std::chrono::sys_days(date) + std::chrono::days{1}};
        const std::optional<int> after = instalmentOn(first, perYear, next, true);
        if (!after || *after <= 1) return std::nullopt;
        return *after - 1;
    }
    ++hi;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        const std::optional<Date> due = instalmentDate(first, perYear, mid);
        if (due && *due >= date)
            hi = mid;
        else
            lo = mid + 1;
    }
    if (lo > MostInstalments) return std::nullopt;
    return lo;
}

void PlanWalk::takeChanges() {
    const std::size_t n = plan_.changes.size();
    taken_ = plan_.changes;
    valid_.assign(n, false);
    amounts_.assign(n, 0);
    result_.changes.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        PlanChange& c = taken_[i];
        ChangeState& state = result_.changes[i];
        if (c.afterDate || c.toDate) {
            if (!dated_) {
                state = {false, Text(u"A change given by a date needs the date of the first installment.")};
                continue;
            }
            const std::optional<int> after =
                c.afterDate ? instalmentOn(*plan_.firstInstalment, loan_.perYear, *c.afterDate, true) : c.after;
            const std::optional<int> to =
                c.toDate ? instalmentOn(*plan_.firstInstalment, loan_.perYear, *c.toDate, false) : c.to;
            if (!after || (c.toDate && !to)) {
                state = {false, Text(u"No installment of the loan falls on its date.")};
                continue;
            }
            c.after = *after;
            c.to = to;
            c.afterDate.reset();  // checked below as the instalments they name
            c.toDate.reset();
        }
        if (std::optional<Text> refusal = changeRefusal(c)) {
            state = {false, *refusal};
            continue;
        }
        valid_[i] = true;
        if (c.kind != ChangeKind::Rate && !isPeriod(c.kind)) amounts_[i] = centsOf(TrimSpaces(c.figure)).value_or(0);
        if (c.kind == ChangeKind::Instalment || isPeriod(c.kind)) --c.after;
    }
    acting_.emplace(taken_, valid_);
}

std::optional<Text> PlanWalk::chargesOf() {
    if (!plan_.charges) return std::nullopt;
    const PrepaymentCharges& c = *plan_.charges;
    if (std::optional<Text> refusal = chargesRefusal(c)) return refusal;
    auto percent = [](const Text& p) {
        return p.empty() ? std::nullopt : PeriodRate::of(TrimSpaces(p), u"1");  // a percent of one sum
    };
    chargePercent_ = percent(c.percent);
    allowancePercent_ = percent(c.allowancePercent);
    chargeFixed_ = c.fixed.empty() ? 0 : centsOf(TrimSpaces(c.fixed)).value_or(0);
    if (!c.allowanceAmount.empty()) allowanceAmount_ = centsOf(TrimSpaces(c.allowanceAmount)).value_or(0);
    return std::nullopt;
}

std::optional<Text> PlanWalk::dateRow(PlanRow& row) const {
    if (!dated_) return std::nullopt;
    row.date = instalmentDate(*plan_.firstInstalment, loan_.perYear, row.k);
    if (row.date && row.date->year() <= std::chrono::year{9999}) return std::nullopt;
    return u"With the first installment on " + ascii(dateText(*plan_.firstInstalment)) + u", installment " +
           WholeText(row.k) + u" would fall after 9999-12-31: choose an earlier date for the first installment.";
}

// At the first row of each loan year the allowance free of charges is renewed: a percent of what is
// owed at that start, or an amount.
void PlanWalk::yearOf(int k) {
    const int year = calendar_.known() ? calendar_.year(k) : 1;
    if (year == year_) return;
    year_ = year;
    allowanceLeft_ = allowancePercent_ ? allowancePercent_->interestOn(owed_) : allowanceAmount_.value_or(0);
}

Cents PlanWalk::chargeOn(Cents extra) {
    if (!plan_.charges) return 0;
    const Cents charged = std::max<Cents>(0, extra - allowanceLeft_);
    allowanceLeft_ = std::max<Cents>(0, allowanceLeft_ - extra);
    if (charged == 0) return 0;
    return (chargePercent_ ? chargePercent_->interestOn(charged) : 0) + chargeFixed_;
}

void PlanWalk::sum(Cents payment, Cents interest) {
    paid_ += payment;
    interest_ += interest;
}

// Until a change is applied the plan is the schedule, row for row.
std::optional<Text> PlanWalk::scheduleRows() {
    const std::vector<ScheduleRow>& rows = schedule_->rows;
    const int count = static_cast<int>(rows.size()) - 1;
    for (int k = 1; k <= count; ++k) {
        yearOf(k);
        const ScheduleRow& r = rows[static_cast<std::size_t>(k)];
        const CentsRow& figures = base_.rows[static_cast<std::size_t>(k - 1)];
        owed_ -= figures.principal;
        PlanRow& row = result_.rows.emplace_back();
        row.k = lastK_ = k;
        if (auto message = dateRow(row)) return message;
        row.payment = r.payment;
        row.extra = WholeText(0);
        row.charge = WholeText(0);
        row.interest = r.interest;
        row.principal = r.principal;
        row.outstanding = moneyText(owed_);
        row.rate = rate_;
        row.marked = schedule_->marked(k);
        sum(figures.payment, figures.interest);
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

// The lender's account: interest on what is owed, the rest of the payment repays principal.
std::optional<Text> PlanWalk::accountRows() {
    for (int k = lastK_ + 1; !closed_; ++k) {
        if (k > MostInstalments) return neverRepaid(result_.segments.back());
        yearOf(k);
        PlanRow& row = result_.rows.emplace_back();
        row.k = lastK_ = k;
        if (auto message = dateRow(row)) return message;
        const Cents interest = periodRate_->interestOn(owed_);
        const bool inPeriod = period_ && k >= period_->from;
        Cents payment = instalment_;
        if (inPeriod) {
            // A holiday pays nothing, its interest is added to what is owed; an interest-only
            // period pays the interest alone.
            payment = period_->kind == ChangeKind::Holiday ? 0 : interest;
            row.paying = period_->kind == ChangeKind::Holiday ? Paying::Nothing : Paying::Interest;
        } else if (owed_ + interest <= instalment_ || (termEnd_ && k >= *termEnd_)) {
            // The last row pays what is owed and its interest: where that is no more than the
            // instalment, or at the end of the term kept.
            payment = owed_ + interest;
        } else if (instalment_ < interest) {
            return u"After installment " + WholeText(result_.segments.back().after) + u" the installment of " +
                   moneyText(instalment_) + u" does not cover the interest of installment " + WholeText(k) + u" (" +
                   moneyText(interest) + u"): keep the installment or choose other changes.";
        }
        const Cents principal = payment - interest;
        owed_ -= principal;
        row.payment = moneyText(payment);
        row.extra = WholeText(0);
        row.charge = WholeText(0);
        row.interest = moneyText(interest);
        row.principal = moneyText(principal);
        row.outstanding = moneyText(owed_);
        row.rate = rate_;
        sum(payment, interest);
        if (owed_ == 0) break;
        if (inPeriod && k == period_->to)
            if (auto message = endPeriod(k)) return message;
        if (auto message = applyChanges(k, row)) return message;
    }
    return std::nullopt;
}

// The changes after instalment k; its row gets the extra payment, its charge and the new
// outstanding principal. A message when the plan cannot go on.
std::optional<Text> PlanWalk::applyChanges(int k, PlanRow& row) {
    if (acting_->next(k) != k) return std::nullopt;
    std::vector<std::size_t> acting = acting_->at(k);
    // A regular payment acts at every `every`-th instalment of its run only.
    std::erase_if(acting, [&](std::size_t i) {
        const PlanChange& c = taken_[i];
        return c.kind == ChangeKind::Extra && (k - c.after) % c.every != 0;
    });
    if (acting.empty()) return std::nullopt;
    const Text at = WholeText(k);
    // Within a period the changes wait for its end: none of them is applied.
    if (period_ && k < period_->to) {
        for (std::size_t i : acting) {
            if (isPeriod(taken_[i].kind))
                return u"The " + periodName(taken_[i].kind) + u" from " + WholeText(k + 1) + u" overlaps " +
                       period_->name() + u".";
            result_.changes[i] = {false, u"It falls within " + period_->name() + u"."};
        }
        return std::nullopt;
    }
    std::optional<Keep> keep;
    for (std::size_t i : acting) {
        const PlanChange& c = taken_[i];
        if (c.kind == ChangeKind::Instalment || isPeriod(c.kind)) continue;
        if (keep && *keep != c.keep)
            return u"The changes after installment " + at +
                   u" ask both to keep the installment and to keep the term: give them the same option.";
        keep = c.keep;
    }
    if (owed_ == 0) {
        for (std::size_t i : acting)
            result_.changes[i] = {false, u"Nothing is owed after installment " + at + u" any more."};
        return std::nullopt;
    }
    Cents extra = 0;
    std::optional<std::size_t> rateChange, newInstalment, period;
    for (std::size_t i : acting) {
        const PlanChange& c = taken_[i];
        ChangeState& state = result_.changes[i];
        if (c.kind == ChangeKind::Rate || c.kind == ChangeKind::Instalment) {
            std::optional<std::size_t>& last = c.kind == ChangeKind::Rate ? rateChange : newInstalment;
            if (last)
                result_.changes[*last] = {false,
                                          c.kind == ChangeKind::Rate
                                              ? u"A later rate change after installment " + at + u" replaces it."
                                              : u"A later new installment from " + WholeText(k + 1) + u" replaces it."};
            last = i;
            state = {true, {}};
            continue;
        }
        if (isPeriod(c.kind)) {
            if (period)
                return u"The " + periodName(c.kind) + u" from " + WholeText(k + 1) + u" overlaps the " +
                       periodName(taken_[*period].kind) + u" that starts with it.";
            period = i;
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
    if (newInstalment && period)
        return u"A new installment and the " + periodName(taken_[*period].kind) + u" from " + WholeText(k + 1) +
               u" cannot start together: start the new installment after the " + periodName(taken_[*period].kind) +
               u".";
    // Nothing changes when every payment here was refused and the rate stays.
    if (extra == 0 && !rateChange && !newInstalment && !period) return std::nullopt;
    const Cents owedBefore = owed_;
    const Cents charge = extra > 0 ? chargeOn(extra) : 0;
    owed_ -= extra;
    paid_ += extra + charge;
    charges_ += charge;
    row.extra = moneyText(extra);
    row.charge = moneyText(charge);
    row.outstanding = moneyText(owed_);
    row.changed = true;
    if (owed_ == 0) {
        closed_ = true;
        return std::nullopt;
    }
    const Text rate = rateChange ? TrimSpaces(taken_[*rateChange].figure) : rate_;
    const std::optional<PeriodRate> periodRate =
        rateChange ? PeriodRate::of(rate, TrimSpaces(loan_.perYear)) : periodRate_;
    if (!periodRate) return u"After installment " + at + u" the rate of " + rate + u" % cannot be worked out exactly.";
    if (period) return startPeriod(k, taken_[*period], rate, *periodRate, owedBefore);
    if (newInstalment) {
        const Cents amount = amounts_[*newInstalment];
        if (amount <= periodRate->interestOn(owed_))
            return u"The new installment of " + moneyText(amount) + u" from installment " + WholeText(k + 1) +
                   u" does not exceed the interest of that installment (" + moneyText(periodRate->interestOn(owed_)) +
                   u"), so the loan is never repaid.";
        startSegment(k, Keep::Instalment, Paying::Instalment, rate, *periodRate, amount, std::nullopt);
        return std::nullopt;
    }
    if (*keep == Keep::Term)
        return keepTerm(k, rate, *periodRate, termEnd_ ? *termEnd_ : endKeepingInstalment(k, owedBefore));
    if (instalment_ <= periodRate->interestOn(owed_))
        return neverRepaid(k, moneyText(owed_), rate, moneyText(instalment_));
    startSegment(k, Keep::Instalment, Paying::Instalment, rate, *periodRate, instalment_, std::nullopt);
    return std::nullopt;
}

// A period starts after instalment k; it must end before the term in force does (where the loan
// as it stood before the changes here ends).
std::optional<Text> PlanWalk::startPeriod(int k, const PlanChange& change, const Text& rate,
                                          const PeriodRate& periodRate, Cents owedBefore) {
    const int end = termEnd_ ? *termEnd_ : endKeepingInstalment(k, owedBefore);
    const int to = change.to.value_or(k + 1);
    period_ = Period{change.kind, k + 1, to, change.keep, end};
    if (to >= end)
        return u"The " + periodName(change.kind) + u" from " + WholeText(k + 1) + u" to " + WholeText(to) +
               u" runs to the end of the loan (installment " + WholeText(end) + u") or beyond: end it earlier.";
    const Paying paying = change.kind == ChangeKind::Holiday ? Paying::Nothing : Paying::Interest;
    startSegment(k, std::nullopt, paying, rate, periodRate, instalment_, termEnd_);
    PlanSegment& segment = result_.segments.back();
    segment.count = WholeText(to - k);
    segment.instalment = paying == Paying::Nothing ? WholeText(0) : moneyText(periodRate.interestOn(owed_));
    return std::nullopt;
}

// Where a period ends, its option acts: the instalment rises to keep the term, or stays and the
// loan runs longer.
std::optional<Text> PlanWalk::endPeriod(int k) {
    const Period period = *period_;
    period_.reset();
    if (period.keep == Keep::Term) return keepTerm(k, rate_, *periodRate_, period.termEnd);
    if (instalment_ <= periodRate_->interestOn(owed_))
        return neverRepaid(k, moneyText(owed_), rate_, moneyText(instalment_));
    startSegment(k, Keep::Instalment, Paying::Instalment, rate_, *periodRate_, instalment_, std::nullopt);
    return std::nullopt;
}

// The instalment becomes what CALCULATE gives for what is owed over the instalments left of the
// term, which ends with instalment `end`.
std::optional<Text> PlanWalk::keepTerm(int k, const Text& rate, const PeriodRate& periodRate, int end) {
    const InstalmentFigures f = calculateInstalment(moneyText(owed_), WholeText(end - k), loan_.perYear, rate);
    const std::optional<Cents> instalment = centsOf(f.instalment);
    if (!f.calculated || f.message || !instalment)
        return u"After installment " + WholeText(k) + u" the rest of the loan cannot be calculated: " +
               f.message.value_or(u"a figure is 0.");
    startSegment(k, Keep::Term, Paying::Instalment, rate, periodRate, *instalment, end);
    return std::nullopt;
}

// Where the account keeping the instalment from what is owed after instalment k would end: the
// term in force for a change that keeps it.
int PlanWalk::endKeepingInstalment(int k, Cents owed) const {
    for (int j = k + 1; j < MostInstalments; ++j) {
        const Cents interest = periodRate_->interestOn(owed);
        if (owed + interest <= instalment_ || instalment_ <= interest) return j;
        owed -= instalment_ - interest;
    }
    return MostInstalments;
}

// A new segment wherever the instalment, the rate, the term or what the instalments pay changes.
void PlanWalk::startSegment(int k, std::optional<Keep> keep, Paying paying, const Text& rate,
                            const PeriodRate& periodRate, Cents instalment, std::optional<int> termEnd) {
    const PlanSegment& current = result_.segments.back();
    const bool same = current.keep == keep && current.paying == paying && instalment == instalment_ && rate == rate_ &&
                      termEnd == termEnd_;
    rate_ = rate;
    periodRate_ = periodRate;
    instalment_ = instalment;
    termEnd_ = termEnd;
    if (same) return;
    finishSegment(k);
    PlanSegment segment{k,
                        keep,
                        paying,
                        moneyText(owed_),
                        termEnd ? WholeText(*termEnd - k) : Text(),
                        loan_.perYear,
                        rate,
                        moneyText(instalment)};
    // A period that ends where changes act again gives its place to what follows it.
    if (result_.segments.size() > 1 && result_.segments.back().after == k)
        result_.segments.back() = std::move(segment);
    else
        result_.segments.push_back(std::move(segment));
}

// A segment that keeps the instalment runs until the next one starts or the loan is repaid.
void PlanWalk::finishSegment(int lastK) {
    PlanSegment& segment = result_.segments.back();
    if (segment.keep == Keep::Instalment) segment.count = WholeText(lastK - segment.after);
}

std::variant<PlanResult, Text> PlanWalk::run() {
    try {
        dated_ = plan_.firstInstalment && !whyNoDates(loan_.perYear);
        if (plan_.firstInstalment && !dated_) result_.noDates = whyNoDates(loan_.perYear);
        takeChanges();
        if (auto message = chargesOf()) return *message;
        owed_ = base_.principal;
        instalment_ = base_.instalment;
        rate_ = loan_.rate;
        periodRate_ = base_.rate;
        termEnd_ = static_cast<int>(schedule_->rows.size()) - 1;
        result_.rows.reserve(schedule_->rows.size() - 1);
        result_.segments.push_back({0, std::nullopt, Paying::Instalment, loan_.principal, loan_.count, loan_.perYear,
                                    loan_.rate, loan_.instalment});
        // A change from the first instalment on (a new instalment, a period) acts before any row.
        PlanRow before;
        yearOf(1);
        if (auto message = applyChanges(0, before)) return *message;
        if (!before.changed)
            if (auto message = scheduleRows()) return *message;
        if (auto message = accountRows()) return *message;
        finishSegment(lastK_);
        result_.paid = moneyText(paid_);
        result_.interest = moneyText(interest_);
        result_.charges = moneyText(charges_);
    } catch (const DecimalOverflow&) {
        return Text(u"The figures of this plan are too large to be worked out exactly: choose a smaller principal.");
    } catch (const RuntimeError& e) {
        return u"The figures of this plan cannot be worked out (" + ascii(e.what()) + u", error " +
               WholeText(e.code()) + u").";
    }

    for (std::size_t i = 0; i < plan_.changes.size(); ++i) {
        ChangeState& state = result_.changes[i];
        if (valid_[i] && !state.applied && state.reason.empty())
            state.reason = u"It lies beyond the end of the plan, whose last installment is " + WholeText(lastK_) + u".";
    }
    return std::move(result_);
}

}  // namespace

std::variant<PlanResult, Text> walkPlan(const LoanFigures& loan, const Plan& plan, const PlanBase& base) {
    return PlanWalk(loan, plan, base).run();
}

}  // namespace morvelin
