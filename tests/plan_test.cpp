// Loan plans checked against a lender's account worked out here, apart from the code under test:
// up to the first change the plan is the loan's schedule, row for row; from there on each row's
// interest is what is owed times the period's rate, rounded to the cent, halves up (whole cents and
// a rate in ten-thousandths of a percent, as a spreadsheet's ROUND(owed * rate; 2) gives it). An
// instalment that keeps the term is what CALCULATE shows, typed into a window of its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "calc/loan_on_screen.h"
#include "loan/instalment.h"
#include "loan/plan.h"
#include "loan/plan_file.h"
#include "runtime/conversions.h"
#include "runtime/exact_decimal.h"
#include "tools/script/script_runner.h"

namespace {

using namespace morvelin;

// A window driven by scenario lines.
class Window {
public:
    explicit Window(const std::vector<std::string>& lines) : runner_(out_, notes_) {
        for (const std::string& line : lines) runner_.run(line);
    }
    EMI& emi() { return runner_.window(); }
    RecordingPlatform& platform() { return runner_.platform(); }

private:
    std::ostringstream out_, notes_;
    ScriptRunner runner_;
};

std::vector<std::string> instalmentLoan(const std::string& principal, const std::string& count,
                                        const std::string& perYear, const std::string& rate) {
    return {"type Text2 " + principal, "type Text3 " + count, "type Text4 " + perYear, "type Text5 " + rate,
            "click Com"};
}

ExactDecimal exact(const Text& t) {
    const auto d = ExactDecimal::parse(t);
    EXPECT_TRUE(d) << toUtf8(t);
    return d.value_or(ExactDecimal());
}

PlanChange prepay(int after, const char* amount, Keep keep = Keep::Instalment) {
    return {ChangeKind::Prepayment, after, std::nullopt, fromUtf8(amount), keep};
}
PlanChange extra(int after, std::optional<int> to, const char* amount, Keep keep = Keep::Instalment) {
    return {ChangeKind::Extra, after, to, fromUtf8(amount), keep};
}
PlanChange rate(int after, const char* percent, Keep keep = Keep::Instalment) {
    return {ChangeKind::Rate, after, std::nullopt, fromUtf8(percent), keep};
}
PlanChange extraEvery(int after, const char* amount, int every, Keep keep = Keep::Instalment) {
    PlanChange c{ChangeKind::Extra, after, std::nullopt, fromUtf8(amount), keep};
    c.every = every;
    return c;
}
PlanChange newInstalment(int from, const char* amount) {
    return {ChangeKind::Instalment, from, std::nullopt, fromUtf8(amount), Keep::Instalment};
}
PlanChange period(ChangeKind kind, int from, int to, Keep keep = Keep::Instalment) {
    return {kind, from, to, {}, keep};
}

// Money in whole cents, and a figure text read as such ("2249.3" is 224930).
__extension__ using Money = __int128;
Money cents(const Text& figure) {
    const std::string s = toUtf8(TrimSpaces(figure));
    const std::size_t point = s.find('.');
    const std::string whole = s.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : s.substr(point + 1);
    EXPECT_LE(fraction.size(), 2u) << s;
    fraction.resize(2, '0');
    const bool minus = !whole.empty() && whole[0] == '-';
    const Money value = std::stoll(minus ? whole.substr(1) : whole) * 100 + std::stoll(fraction);
    return minus ? -value : value;
}

// A yearly percent of at most 4 decimals in ten-thousandths ("9.5" is 95000).
std::int64_t tenThousandths(const Text& percent) {
    const std::string s = toUtf8(TrimSpaces(percent));
    const std::size_t point = s.find('.');
    std::string fraction = point == std::string::npos ? "" : s.substr(point + 1);
    fraction.resize(4, '0');
    return std::stoll(s.substr(0, point)) * 10000 + std::stoll(fraction);
}

struct Expected {
    Money payment = 0, extra = 0, charge = 0, interest = 0, principal = 0, outstanding = 0;
};

// The account of `loan` with the plan's changes (each of which the table means to be applied) and
// charges, for a whole number of instalments a year.
class LenderAccount {
public:
    LenderAccount(const LoanFigures& loan, const Plan& plan)
        : loan_(loan), plan_(plan), perYear_(std::stoll(toUtf8(loan.perYear))) {}

    std::vector<Expected> rows() {
        const auto computed = computeSchedule(loan_);
        const Schedule& schedule = std::get<Schedule>(computed);
        const int count = static_cast<int>(schedule.rows.size()) - 1;
        owed_ = cents(loan_.principal);
        instalment_ = cents(loan_.instalment);
        rate_ = loan_.rate;
        end_ = count;
        int k = 0;
        newYear(1);
        if (!change(0)) {
            for (k = 1;; ++k) {  // the schedule's rows
                newYear(k);
                const ScheduleRow& r = schedule.rows[static_cast<std::size_t>(k)];
                owed_ -= cents(r.principal);
                rows_.push_back({cents(r.payment), 0, 0, cents(r.interest), cents(r.principal), owed_});
                if (k == count || change(k)) break;
            }
        }
        while (owed_ > 0) {  // the account
            ++k;
            newYear(k);
            const Money interest = percentOf(owed_, rate_, perYear_);
            Money payment = instalment_;
            if (period_ && k >= period_->from)
                payment = period_->holiday ? 0 : interest;
            else if (owed_ + interest <= instalment_ || (end_ && k == *end_))
                payment = owed_ + interest;
            owed_ -= payment - interest;
            rows_.push_back({payment, 0, 0, interest, payment - interest, owed_});
            if (owed_ == 0) break;
            if (period_ && k == period_->to) endPeriod(k);
            change(k);
        }
        return rows_;
    }

private:
    struct Period {
        bool holiday;
        int from, to;
        Keep keep;
        int end;
    };

    // ROUND(amount * percent / 100 / per; 2), halves up.
    static Money percentOf(Money amount, const Text& percent, std::int64_t per) {
        const Money n = amount * tenThousandths(percent), d = Money(per) * 100 * 10000;
        return (2 * n + d) / (2 * d);
    }

    void newYear(int k) {
        const int year = static_cast<int>((k - 1) / perYear_) + 1;
        if (year == year_ || !plan_.charges) return;
        year_ = year;
        const PrepaymentCharges& c = *plan_.charges;
        free_ = !c.allowancePercent.empty()  ? percentOf(owed_, c.allowancePercent, 1)
                : !c.allowanceAmount.empty() ? cents(c.allowanceAmount)
                                             : 0;
    }

    Money chargeOn(Money paid) {
        if (!plan_.charges || paid == 0) return 0;
        const PrepaymentCharges& c = *plan_.charges;
        const Money charged = paid > free_ ? paid - free_ : 0;
        free_ = free_ > paid ? free_ - paid : 0;
        if (charged == 0) return 0;
        return (c.percent.empty() ? 0 : percentOf(charged, c.percent, 1)) + (c.fixed.empty() ? 0 : cents(c.fixed));
    }

    Money calculated(int count) {
        Window typed(instalmentLoan(centsText(owed_), std::to_string(count), toUtf8(loan_.perYear), toUtf8(rate_)));
        return cents(loanOnScreen(typed.emi()).instalment);
    }

    // The changes after instalment k; whether any acted.
    bool change(int k) {
        Money paid = 0;
        const Text* newRate = nullptr;
        const PlanChange* newInstalment = nullptr;
        const PlanChange* period = nullptr;
        std::optional<Keep> keep;
        bool acted = false;
        for (const PlanChange& c : plan_.changes) {
            switch (c.kind) {
                case ChangeKind::Prepayment:
                case ChangeKind::Rate:
                    if (c.after != k) continue;
                    break;
                case ChangeKind::Extra:
                    if (k < c.after || (c.to && k > *c.to) || (k - c.after) % c.every != 0) continue;
                    break;
                default:
                    if (c.after - 1 != k) continue;
            }
            acted = true;
            if (c.kind == ChangeKind::Instalment) {
                newInstalment = &c;
            } else if (isPeriod(c.kind)) {
                period = &c;
            } else {
                keep = c.keep;
                if (c.kind == ChangeKind::Rate)
                    newRate = &c.figure;
                else
                    paid += std::min(cents(c.figure), owed_ - paid);
            }
        }
        if (!acted) return false;
        const Money before = owed_;
        const Money charge = chargeOn(paid);
        owed_ -= paid;
        if (k > 0) {
            rows_.back().extra = paid;
            rows_.back().charge = charge;
            rows_.back().outstanding = owed_;
        }
        // The term in force: where the loan as it stood would end.
        const int end = end_ ? *end_ : endOfTheInstalmentKept(k, before);
        if (newRate) rate_ = *newRate;
        if (period) {
            period_ = Period{period->kind == ChangeKind::Holiday, k + 1, *period->to, period->keep, end};
        } else if (newInstalment) {
            instalment_ = cents(newInstalment->figure);
            end_.reset();
        } else if (owed_ == 0 || *keep == Keep::Instalment) {
            end_.reset();
        } else {
            end_ = end;
            instalment_ = calculated(end - k);
        }
        return true;
    }

    void endPeriod(int k) {
        const Period p = *period_;
        period_.reset();
        if (p.keep == Keep::Instalment) {
            end_.reset();
            return;
        }
        end_ = p.end;
        instalment_ = calculated(p.end - k);
    }

    // Where the account would end, keeping the instalment, from what was owed after instalment k.
    int endOfTheInstalmentKept(int k, Money owed) const {
        for (int j = k + 1;; ++j) {
            const Money interest = percentOf(owed, rate_, perYear_);
            if (owed + interest <= instalment_) return j;
            owed -= instalment_ - interest;
        }
    }

    static std::string centsText(Money c) {
        const long long v = static_cast<long long>(c);
        std::string fraction = std::to_string(v % 100);
        if (fraction.size() < 2) fraction.insert(0, "0");
        return std::to_string(v / 100) + "." + fraction;
    }

    const LoanFigures& loan_;
    const Plan& plan_;
    std::int64_t perYear_;
    std::vector<Expected> rows_;
    Money owed_ = 0, instalment_ = 0;
    Text rate_;
    std::optional<int> end_;  // the last instalment of the term kept; none: until repaid
    std::optional<Period> period_;
    int year_ = 0;
    Money free_ = 0;  // what the loan year still pays free of charges
};

struct PlanCase {
    std::string name;
    std::vector<std::string> loan;
    std::vector<PlanChange> changes;
    int segments;  // how many segments the plan has (-1: not counted here)
    int last;      // its last instalment (-1: as the account has it)
    std::optional<PrepaymentCharges> charges = {};
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class Plans : public testing::TestWithParam<PlanCase> {};

TEST_P(Plans, AreTheLendersAccount) {
    const PlanCase& c = GetParam();
    Window main(c.loan);
    const LoanFigures loan = loanOnScreen(main.emi());
    const Plan entered{std::nullopt, c.changes, c.charges};
    const auto computed = computePlan(loan, entered);
    ASSERT_TRUE(std::holds_alternative<PlanResult>(computed)) << toUtf8(std::get<Text>(computed));
    const PlanResult& plan = std::get<PlanResult>(computed);
    if (c.segments >= 0) {
        EXPECT_EQ(static_cast<int>(plan.segments.size()), c.segments);
    }
    ASSERT_FALSE(plan.rows.empty());
    if (c.last >= 0) {
        EXPECT_EQ(plan.rows.back().k, c.last);
    }
    for (const ChangeState& s : plan.changes) EXPECT_TRUE(s.applied) << toUtf8(s.reason);

    const std::vector<Expected> expected = LenderAccount(loan, entered).rows();
    ASSERT_EQ(plan.rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PlanRow& row = plan.rows[i];
        const Expected& e = expected[i];
        SCOPED_TRACE("k = " + std::to_string(row.k));
        ASSERT_EQ(row.k, static_cast<int>(i) + 1);
        EXPECT_TRUE(cents(row.payment) == e.payment && cents(row.extra) == e.extra && cents(row.charge) == e.charge &&
                    cents(row.interest) == e.interest && cents(row.principal) == e.principal &&
                    cents(row.outstanding) == e.outstanding)
            << toUtf8(row.payment) << " " << toUtf8(row.extra) << " " << toUtf8(row.charge) << " "
            << toUtf8(row.interest) << " " << toUtf8(row.principal) << " " << toUtf8(row.outstanding);
        // Only a holiday's rows add their interest to what is owed.
        EXPECT_GE(cents(row.principal), row.paying == Paying::Nothing ? -cents(row.interest) : 0);
        EXPECT_GE(cents(row.interest), 0);
    }
    // The principal parts and the extra payments repay the principal; the sums are the rows'.
    Money repaid = 0, paid = 0, interest = 0, charges = 0;
    for (const PlanRow& row : plan.rows) {
        repaid += cents(row.principal) + cents(row.extra);
        paid += cents(row.payment) + cents(row.extra) + cents(row.charge);
        interest += cents(row.interest);
        charges += cents(row.charge);
    }
    EXPECT_TRUE(repaid == cents(loan.principal));
    EXPECT_TRUE(paid == cents(plan.paid) && interest == cents(plan.interest) && charges == cents(plan.charges));
    EXPECT_EQ(plan.rows.back().outstanding, u"0");

    // Each segment that keeps the term has the instalment CALCULATE gives for its figures; one that
    // keeps the instalment has the instalment paid before it, or the new instalment starting there.
    for (std::size_t i = 1; i < plan.segments.size(); ++i) {
        const PlanSegment& segment = plan.segments[i];
        SCOPED_TRACE("segment after " + std::to_string(segment.after));
        if (segment.paying != Paying::Instalment) continue;
        ASSERT_TRUE(segment.keep);
        if (*segment.keep == Keep::Instalment) {
            std::size_t before = i - 1;
            while (plan.segments[before].paying != Paying::Instalment) --before;
            Text instalment = plan.segments[before].instalment;
            for (const PlanChange& change : c.changes)
                if (change.kind == ChangeKind::Instalment && change.after - 1 == segment.after)
                    instalment = change.figure;
            EXPECT_EQ(segment.instalment, instalment);
            continue;
        }
        Window typed(instalmentLoan(toUtf8(segment.principal), toUtf8(segment.count), toUtf8(segment.perYear),
                                    toUtf8(segment.rate)));
        EXPECT_TRUE(typed.platform().messages.empty());
        EXPECT_EQ(loanOnScreen(typed.emi()).instalment, segment.instalment);
    }
}

const std::vector<std::string> Mortgage = instalmentLoan("250000", "240", "12", "9");

// The loan's schedule, given to stand for the rows before the first change, changes nothing: not
// the plan, nor the loan as it stands or the options it is compared with. A schedule of another
// loan is not taken.
TEST_P(Plans, TheLoansScheduleGivenChangesNothing) {
    Window main(GetParam().loan);
    const LoanFigures loan = loanOnScreen(main.emi());
    const Plan plan{parseDate("2027-01-31"), GetParam().changes};
    auto computed = computeSchedule(loan);
    ASSERT_TRUE(std::holds_alternative<Schedule>(computed));
    const auto schedule = std::make_shared<const Schedule>(std::get<Schedule>(std::move(computed)));
    EXPECT_EQ(computePlan(loan, plan, schedule.get()), computePlan(loan, plan));
    EXPECT_EQ(computePlan(loan, {}, schedule.get()), computePlan(loan, {}));

    LoanFigures other = loan;
    other.rate = fromUtf8("1");
    const auto another = computeSchedule(other);
    ASSERT_TRUE(std::holds_alternative<Schedule>(another));
    EXPECT_EQ(computePlan(loan, plan, &std::get<Schedule>(another)), computePlan(loan, plan));

    const auto with = comparePlan(loan, plan, schedule);
    const auto without = comparePlan(loan, plan);
    ASSERT_TRUE(std::holds_alternative<PlanComparison>(with));
    ASSERT_TRUE(std::holds_alternative<PlanComparison>(without));
    EXPECT_EQ(std::get<PlanComparison>(with), std::get<PlanComparison>(without));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Plans,
    testing::Values(
        PlanCase{"one_prepayment", Mortgage, {prepay(12, "50000")}, 2, 153},
        PlanCase{"one_prepayment_keeping_the_term", Mortgage, {prepay(12, "50000", Keep::Term)}, 2, 240},
        PlanCase{"closing_prepayment", Mortgage, {prepay(12, "245318.29")}, 1, 12},
        PlanCase{"regular_extra_to_the_end", Mortgage, {extra(1, std::nullopt, "1000")}, 2, 116},
        PlanCase{"small_regular_extra_on_a_long_loan",
                 instalmentLoan("100000", "360", "12", "6.5"),
                 {extra(1, std::nullopt, "100")},
                 2,
                 250},
        PlanCase{"regular_extra_before_the_end",
                 instalmentLoan("100000", "120", "12", "6"),
                 {extra(100, 119, "100")},
                 2,
                 119},
        PlanCase{"keeping_the_term_after_keeping_the_instalment",
                 Mortgage,
                 {extra(1, 24, "1000"), prepay(36, "10000", Keep::Term)},
                 3,
                 192},
        PlanCase{"regular_extra_for_a_while", Mortgage, {extra(1, 24, "1000", Keep::Term)}, 25, 240},
        PlanCase{"rate_rise_keeping_the_instalment", Mortgage, {rate(36, "9.5")}, 2, 258},
        PlanCase{"rate_rise_keeping_the_term", Mortgage, {rate(36, "10.25", Keep::Term)}, 2, 240},
        PlanCase{"rate_falls", Mortgage, {rate(12, "8.6"), rate(24, "8.4"), rate(36, "8.15")}, 4, 215},
        PlanCase{"rate_falls_keeping_the_term",
                 Mortgage,
                 {rate(12, "8.6", Keep::Term), rate(24, "8.4", Keep::Term), rate(36, "8.15", Keep::Term)},
                 4,
                 240},
        PlanCase{"several_changes_at_one_instalment",
                 Mortgage,
                 {prepay(12, "20000"), extra(12, 12 + 1, "500"), rate(12, "9.5")},
                 2,
                 210},
        PlanCase{"most_instalments", instalmentLoan("100000", "9999", "365", "10"), {prepay(5000, "1000")}, 2, 9868},
        PlanCase{"daily", instalmentLoan("10000", "730", "365", "7"), {prepay(100, "2000")}, 2, 579},
        PlanCase{"weekly", instalmentLoan("20000", "104", "52", "6"), {extra(10, 20, "50", Keep::Term)}, 12, 104},
        PlanCase{"interest_overpaid", instalmentLoan("1000", "24", "12", "1"), {prepay(12, "100")}, 2, 22},
        // Charges on prepayments, with and without a yearly allowance free of them.
        PlanCase{"charges_above_an_allowance_of_a_percent",
                 Mortgage,
                 {prepay(12, "50000"), extraEvery(24, "5000", 12)},
                 2,
                 -1,
                 PrepaymentCharges{u"2", {}, u"10", {}}},
        PlanCase{"fixed_charges_above_an_allowance_of_an_amount",
                 Mortgage,
                 {extra(1, 36, "1000", Keep::Term), prepay(40, "30000")},
                 -1,
                 184,
                 PrepaymentCharges{u"1.5", u"25", {}, u"10000"}},
        PlanCase{
            "charges_on_every_payment", Mortgage, {extra(1, 12, "500")}, 2, -1, PrepaymentCharges{{}, u"5", {}, {}}},
        // A yearly bonus, keeping the term or the instalment.
        PlanCase{"yearly_lump_sum_keeping_the_term", Mortgage, {extraEvery(12, "10000", 12, Keep::Term)}, -1, 204},
        PlanCase{"yearly_lump_sum", Mortgage, {extraEvery(12, "10000", 12)}, 2, -1},
        // A new instalment, alone and meeting a rate rise.
        PlanCase{"new_instalment", Mortgage, {newInstalment(25, "3000")}, 2, -1},
        PlanCase{"rate_rise_met_by_a_new_instalment", Mortgage, {rate(36, "10.5"), newInstalment(37, "2400")}, 2, -1},
        PlanCase{"lower_instalment", Mortgage, {newInstalment(61, "2000")}, 2, -1},
        // Payment holidays and interest-only periods, then keeping the term or the instalment.
        PlanCase{"holiday_keeping_the_term", Mortgage, {period(ChangeKind::Holiday, 10, 12, Keep::Term)}, 3, 240},
        PlanCase{"holiday_keeping_the_instalment", Mortgage, {period(ChangeKind::Holiday, 10, 12)}, 3, -1},
        PlanCase{"interest_only_first_two_years_keeping_the_term",
                 Mortgage,
                 {period(ChangeKind::InterestOnly, 1, 24, Keep::Term)},
                 3,
                 240},
        PlanCase{"interest_only_first_two_years", Mortgage, {period(ChangeKind::InterestOnly, 1, 24)}, 3, -1},
        PlanCase{"holiday_after_keeping_the_instalment",
                 Mortgage,
                 {prepay(12, "20000"), period(ChangeKind::Holiday, 30, 35, Keep::Term), extra(60, 70, "300")},
                 -1,
                 -1}),
    [](const testing::TestParamInfo<PlanCase>& info) { return info.param.name; });

// Without changes a plan is the repayment schedule, row for row.
TEST(Plan, WithoutChangesIsTheSchedule) {
    for (const auto& lines : {Mortgage, instalmentLoan("100000", "12", "12", "10"),
                              instalmentLoan("1000", "24", "12", "1"), instalmentLoan("100000", "9999", "365", "10")}) {
        Window main(lines);
        const LoanFigures loan = loanOnScreen(main.emi());
        const auto plan = computePlan(loan, {});
        const auto schedule = computeSchedule(loan);
        ASSERT_TRUE(std::holds_alternative<PlanResult>(plan));
        ASSERT_TRUE(std::holds_alternative<Schedule>(schedule));
        const auto& rows = std::get<Schedule>(schedule).rows;
        const auto& planRows = std::get<PlanResult>(plan).rows;
        ASSERT_EQ(planRows.size() + 1, rows.size());
        for (const PlanRow& r : planRows) {
            const ScheduleRow& s = rows[static_cast<std::size_t>(r.k)];
            EXPECT_EQ(r.payment, s.payment);
            EXPECT_EQ(r.interest, s.interest);
            EXPECT_EQ(r.principal, s.principal);
            EXPECT_EQ(r.extra, u"0");
        }
    }
}

// Keeping the instalment keeps it to the last row but one; the last pays what is left.
struct Kept {
    std::string name;
    std::vector<std::string> loan;
    PlanChange change;
    int instalments;
    const char* instalment;
    const char* last;
};

void PrintTo(const Kept& k, std::ostream* os) { *os << k.name; }

class KeptInstalments : public testing::TestWithParam<Kept> {};

TEST_P(KeptInstalments, StayTheSameToTheEnd) {
    const Kept& c = GetParam();
    Window main(c.loan);
    const auto computed = computePlan(loanOnScreen(main.emi()), Plan{std::nullopt, {c.change}});
    ASSERT_TRUE(std::holds_alternative<PlanResult>(computed)) << toUtf8(std::get<Text>(computed));
    const std::vector<PlanRow>& rows = std::get<PlanResult>(computed).rows;
    ASSERT_EQ(static_cast<int>(rows.size()), c.instalments);
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) EXPECT_EQ(toUtf8(rows[i].payment), c.instalment) << i + 1;
    EXPECT_EQ(toUtf8(rows.back().payment), c.last);
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeptInstalments,
    testing::Values(Kept{"small_extra_on_a_long_loan", instalmentLoan("100000", "360", "12", "6.5"),
                         extra(1, std::nullopt, "100"), 250, "632.07", "220.23"},
                    Kept{"large_extra", Mortgage, extra(1, std::nullopt, "1000"), 116, "2249.31", "527.42"},
                    Kept{"extra_before_the_end", instalmentLoan("100000", "120", "12", "6"), extra(100, 119, "100"),
                         119, "1110.21", "216.18"},
                    Kept{"prepayment", Mortgage, prepay(12, "50000"), 153, "2249.31", "2212.28"}),
    [](const testing::TestParamInfo<Kept>& info) { return info.param.name; });

struct Refused {
    std::string name;
    std::vector<std::string> loan;
    Plan plan;
    std::string message;
};

void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }

class RefusedPlans : public testing::TestWithParam<Refused> {};

TEST_P(RefusedPlans, SayWhy) {
    Window main(GetParam().loan);
    const auto computed = computePlan(loanOnScreen(main.emi()), GetParam().plan);
    ASSERT_TRUE(std::holds_alternative<Text>(computed));
    EXPECT_EQ(toUtf8(std::get<Text>(computed)), GetParam().message);
}

const std::vector<std::string> TenPercent = instalmentLoan("100000", "240", "12", "10");

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedPlans,
    testing::Values(
        Refused{"rate_rise_the_instalment_no_longer_covers", TenPercent, Plan{std::nullopt, {rate(120, "30")}},
                "After installment 120 no number of installments up to 9999 repays the 73024.65 still owed at 30 % "
                "with the installment of 965.02: keep the term instead."},
        Refused{"instalment_kept_beyond_the_most_instalments", instalmentLoan("100000", "9999", "365", "10"),
                Plan{std::nullopt, {rate(5000, "11")}},
                "After installment 5000 no number of installments up to 9999 repays the 79729.95 still owed at 11 % "
                "with the installment of 29.29: keep the term instead."},
        Refused{"options_differ_at_one_instalment", TenPercent,
                Plan{std::nullopt, {prepay(12, "1000"), rate(12, "9", Keep::Term)}},
                "The changes after installment 12 ask both to keep the installment and to keep the term: give them "
                "the same option."},
        Refused{"schedule_that_means_nothing_early", instalmentLoan("4119.36", "123", "2", "29.3"), Plan{},
                "No plan can be worked out on this loan: from installment 88 on the figures of its schedule mean "
                "nothing, as the equated installment is rounded to the cent (603.49). Choose fewer installments, a "
                "lower rate or a larger principal, and calculate again."},
        Refused{"last_row_below_zero", instalmentLoan("100", "3", "12", "0.01"),
                Plan{std::nullopt, {extra(1, std::nullopt, "1")}},
                "No plan can be worked out on this loan: the equated installment is rounded to the cent (33.33), and "
                "the last installment of its schedule has a figure below 0. Change a figure on the main panel and "
                "calculate again."},
        Refused{"principal_beyond_the_cent", instalmentLoan("1000.555", "12", "12", "5"), Plan{},
                "A plan is worked out in cents: the principal (1000.555) and the installment must be sums of money "
                "with at most 2 decimals."},
        Refused{"last_date_after_9999", instalmentLoan("100000", "120", "12", "6"), Plan{parseDate("9995-01-01"), {}},
                "With the first installment on 9995-01-01, installment 61 would fall after 9999-12-31: choose an "
                "earlier date for the first installment."},
        Refused{"holiday_over_the_end", TenPercent, Plan{std::nullopt, {period(ChangeKind::Holiday, 230, 245)}},
                "The payment holiday from 230 to 245 runs to the end of the loan (installment 240) or beyond: end it "
                "earlier."},
        Refused{"overlapping_periods", TenPercent,
                Plan{std::nullopt, {period(ChangeKind::Holiday, 10, 15), period(ChangeKind::InterestOnly, 12, 20)}},
                "The interest-only period from 12 overlaps the payment holiday from 10 to 15."},
        Refused{"new_instalment_below_the_interest", TenPercent, Plan{std::nullopt, {newInstalment(13, "800")}},
                "The new installment of 800 from installment 13 does not exceed the interest of that installment "
                "(819.54), so the loan is never repaid."},
        Refused{"allowance_over_100_percent", TenPercent,
                Plan{std::nullopt, {prepay(12, "1000")}, PrepaymentCharges{u"2", {}, u"150", {}}},
                "The allowance free of charges must be a percent from 0 to 100, with at most 4 decimals."},
        Refused{"new_instalment_and_holiday_together", TenPercent,
                Plan{std::nullopt, {newInstalment(13, "1000"), period(ChangeKind::Holiday, 13, 14)}},
                "A new installment and the payment holiday from 13 cannot start together: start the new installment "
                "after the payment holiday."}),
    [](const testing::TestParamInfo<Refused>& info) { return info.param.name; });

// A change given by a date acts at the first installment on or after it, a period's end at the last
// on or before its date: the same plan as one given by those installments.
TEST(Plan, ChangesGivenByDatesAreTheirInstalments) {
    Window main(Mortgage);
    const LoanFigures loan = loanOnScreen(main.emi());
    PlanChange byDate = prepay(1, "1000");
    byDate.afterDate = parseDate("2028-06-01");
    PlanChange holiday = period(ChangeKind::Holiday, 1, 1);
    holiday.afterDate = parseDate("2029-01-01");
    holiday.toDate = parseDate("2029-03-31");
    const auto dated = computePlan(loan, Plan{parseDate("2027-01-15"), {byDate, holiday}});
    const auto numbered =
        computePlan(loan, Plan{parseDate("2027-01-15"), {prepay(18, "1000"), period(ChangeKind::Holiday, 25, 27)}});
    ASSERT_TRUE(std::holds_alternative<PlanResult>(dated) && std::holds_alternative<PlanResult>(numbered));
    EXPECT_EQ(std::get<PlanResult>(dated).rows, std::get<PlanResult>(numbered).rows);
    const auto undated = computePlan(loan, Plan{std::nullopt, {byDate}});
    ASSERT_TRUE(std::holds_alternative<PlanResult>(undated));
    EXPECT_EQ(toUtf8(std::get<PlanResult>(undated).changes[0].reason),
              "A change given by a date needs the date of the first installment.");
}

// The summary takes the charges from the interest saved, and says when they cost more.
TEST(Plan, ChargesCountAgainstTheSaving) {
    Window main(Mortgage);
    const auto compared = comparePlan(
        loanOnScreen(main.emi()), Plan{std::nullopt, {prepay(12, "50000")}, PrepaymentCharges{u"2", {}, u"10", {}}});
    ASSERT_TRUE(std::holds_alternative<PlanComparison>(compared));
    const PlanComparison& c = std::get<PlanComparison>(compared);
    EXPECT_EQ(c.yours.charges, u"500");  // 2 % of the 25000 beyond 10 % of the 250000 owed
    EXPECT_EQ(exact(c.yours.netSaving), exact(c.yours.interestSaved) - exact(u"500"));
    EXPECT_EQ(exact(c.yours.paid), exact(c.yours.interest) + exact(u"250000") + exact(u"500"));
    EXPECT_EQ(c.asItStands.charges, u"0");
}

// No plan ends the program: a loan whose figures overflow the exact sums is a refusal.
TEST(Plan, OverflowIsARefusal) {
    Window main(instalmentLoan("127322.55", "369", "1", "69.7"));
    const auto computed = comparePlan(loanOnScreen(main.emi()), Plan{std::nullopt, {prepay(300, "1", Keep::Term)}});
    ASSERT_TRUE(std::holds_alternative<Text>(computed));
    EXPECT_FALSE(std::get<Text>(computed).empty());
}

// Changes that do not fit are kept but left out of the figures, each with its reason.
TEST(Plan, ChangesThatDoNotFitAreNotApplied) {
    Window main(instalmentLoan("100000", "12", "12", "10"));
    const auto computed = computePlan(loanOnScreen(main.emi()),
                                      Plan{std::nullopt, {prepay(12, "100"), prepay(3, "999999"), rate(5, "0.001")}});
    ASSERT_TRUE(std::holds_alternative<PlanResult>(computed));
    const PlanResult& plan = std::get<PlanResult>(computed);
    EXPECT_EQ(plan.segments.size(), 1u);
    ASSERT_EQ(plan.changes.size(), 3u);
    EXPECT_EQ(toUtf8(plan.changes[0].reason), "It lies beyond the end of the plan, whose last installment is 12.");
    EXPECT_EQ(toUtf8(plan.changes[1].reason),
              "It is more than the principal still owed after installment 3 (75925.72).");
    EXPECT_EQ(toUtf8(plan.changes[2].reason),
              "The rate must be a yearly percent from 0.01 to below 100, with at most 4 decimals.");
    for (const ChangeState& s : plan.changes) EXPECT_FALSE(s.applied);
}

// The summary: the loan as it stands, the plan, and the same changes with either option.
TEST(Plan, SummaryComparesTheOptions) {
    Window main(Mortgage);
    const auto compared =
        comparePlan(loanOnScreen(main.emi()), Plan{parseDate("2027-02-01"), {prepay(12, "50000"), rate(36, "9.5")}});
    ASSERT_TRUE(std::holds_alternative<PlanComparison>(compared));
    const PlanComparison& c = std::get<PlanComparison>(compared);
    EXPECT_EQ(c.asItStands.instalments, 240);
    EXPECT_EQ(dateText(*c.asItStands.lastDate), "2047-01-01");
    EXPECT_EQ(c.asItStands.interestSaved, u"0");
    EXPECT_EQ(c.yours.instalments, 158);
    EXPECT_EQ(c.yours.instalmentsSaved, 82);
    EXPECT_EQ(dateText(*c.yours.lastDate), "2040-03-01");
    EXPECT_EQ(c.yours.timeSaved, "6 years 10 months");
    ASSERT_TRUE(c.keepInstalment && c.keepTerm);
    EXPECT_EQ(c.keepInstalment->instalments, c.yours.instalments);
    EXPECT_EQ(c.keepTerm->instalments, 240);
    // A shorter loan saves more interest than a lower instalment.
    EXPECT_TRUE((exact(c.keepTerm->interestSaved) - exact(c.keepInstalment->interestSaved)).negative());
    // Paid in all: the instalments and the extra payment.
    EXPECT_EQ(exact(c.yours.paid), exact(c.yours.interest) + exact(u"250000"));
}

struct DateStep {
    const char* first;
    const char* perYear;
    int k;
    const char* date;
};

class Dates : public testing::TestWithParam<DateStep> {};

TEST_P(Dates, OfInstalmentK) {
    const DateStep& d = GetParam();
    const auto date = instalmentDate(*parseDate(d.first), fromUtf8(d.perYear), d.k);
    ASSERT_TRUE(date);
    EXPECT_EQ(dateText(*date), d.date);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, Dates,
    testing::Values(DateStep{"2027-01-31", "12", 2, "2027-02-28"}, DateStep{"2028-01-31", "12", 2, "2028-02-29"},
                    DateStep{"2027-01-31", "12", 3, "2027-03-31"}, DateStep{"2027-01-31", "12", 4, "2027-04-30"},
                    DateStep{"2027-08-31", "4", 2, "2027-11-30"}, DateStep{"2027-02-28", "1", 2, "2028-02-28"},
                    DateStep{"2028-02-29", "1", 2, "2029-02-28"}, DateStep{"2027-12-30", "26", 2, "2028-01-13"},
                    DateStep{"2027-12-30", "52", 10, "2028-03-02"}, DateStep{"2028-02-28", "365", 3, "2028-03-01"},
                    // Twice a month: the first date's day of each month and 15 days after it.
                    DateStep{"2027-01-01", "24", 2, "2027-01-16"}, DateStep{"2027-01-01", "24", 3, "2027-02-01"},
                    DateStep{"2027-01-31", "24", 3, "2027-02-28"}, DateStep{"2027-01-31", "24", 4, "2027-03-15"}));

TEST(Dates, OnlyForStepsOfTheCalendar) {
    EXPECT_FALSE(instalmentDate(*parseDate("2027-01-01"), u"5", 2));
    EXPECT_TRUE(whyNoDates(u"5"));
    EXPECT_FALSE(whyNoDates(u"6"));
    EXPECT_FALSE(parseDate("2027-02-29"));
    EXPECT_FALSE(parseDate("2027-2-1"));
    EXPECT_EQ(monthsBetween(*parseDate("2040-03-01"), *parseDate("2047-01-01")), "6 years 10 months");
}

// A plan saved with its loan opens again in a fresh window as the same loan and plan; a file of
// more than 1 MiB is refused before it is read as JSON.
TEST(PlanFiles, SavedAndOpenedAgain) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("morvelin-plan-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "loan.morvelin").string();
    std::ostringstream out, notes;
    ScriptRunner saving(out, notes);
    for (const std::string& line : Mortgage) saving.run(line);
    for (const char* line : {"plan start 2027-02-01", "plan prepay 12 50000", "plan extra 24 end 1000 keep-term",
                             "plan rate 36 9.5", "offer add B 250000 240 12 rate 8.9", "offer fee 1 upfront 2% paid"})
        saving.run(line);
    saving.run("plan save " + file);
    saving.run("plan");
    saving.run("offers");
    const std::string saved = out.str();

    // The offers come back with the plan.
    std::ostringstream again, againNotes;
    ScriptRunner opening(again, againNotes);
    opening.run("plan open " + file);
    opening.run("plan");
    opening.run("offers");
    EXPECT_EQ(again.str(), saved.substr(saved.find("{\"plan\"")));
    EXPECT_EQ(loanOnScreen(opening.window()), loanOnScreen(saving.window()));

    std::string large(MostPlanFileBytes + 1, ' ');
    large.replace(0, 2, "{}");
    EXPECT_EQ(toUtf8(std::get<Text>(readPlanFile(large))), "it is larger than 1 MiB");
    std::filesystem::remove_all(dir);
}

}  // namespace
