// Loan plans checked with the calculator itself: every segment of every plan of the table is typed
// into a window of its own, and CALCULATE must show the segment's instalment, total and interest,
// and that loan's schedule must hold the segment's rows. The plan's sums add up exactly.
#include <gtest/gtest.h>

#include <unistd.h>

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

std::vector<std::string> instalmentLoan(const LoanFigures& f) {
    return instalmentLoan(toUtf8(f.principal), toUtf8(f.count), toUtf8(f.perYear), toUtf8(f.rate));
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

struct PlanCase {
    std::string name;
    std::vector<std::string> loan;
    std::vector<PlanChange> changes;
    int segments;  // how many segments the plan has
    int last;      // its last instalment
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class Plans : public testing::TestWithParam<PlanCase> {};

TEST_P(Plans, EverySegmentIsWhatTheCalculatorGives) {
    const PlanCase& c = GetParam();
    Window main(c.loan);
    const LoanFigures loan = loanOnScreen(main.emi());
    const auto computed = computePlan(loan, Plan{std::nullopt, c.changes});
    ASSERT_TRUE(std::holds_alternative<PlanResult>(computed)) << toUtf8(std::get<Text>(computed));
    const PlanResult& plan = std::get<PlanResult>(computed);
    EXPECT_EQ(static_cast<int>(plan.segments.size()), c.segments);
    ASSERT_FALSE(plan.rows.empty());
    EXPECT_EQ(plan.rows.back().k, c.last);
    for (const ChangeState& s : plan.changes) EXPECT_TRUE(s.applied) << toUtf8(s.reason);

    for (std::size_t i = 0; i < plan.segments.size(); ++i) {
        const PlanSegment& segment = plan.segments[i];
        SCOPED_TRACE("segment after " + std::to_string(segment.after));
        Window typed(instalmentLoan(segment.loan));
        EXPECT_TRUE(typed.platform().messages.empty());
        const LoanFigures shown = loanOnScreen(typed.emi());
        EXPECT_EQ(shown, segment.loan);
        const auto schedule = computeSchedule(shown);
        ASSERT_TRUE(std::holds_alternative<Schedule>(schedule));
        const std::vector<ScheduleRow>& rows = std::get<Schedule>(schedule).rows;
        const int end = i + 1 < plan.segments.size() ? plan.segments[i + 1].after : plan.rows.back().k;
        for (int k = segment.after + 1; k <= end; ++k) {
            const PlanRow& row = plan.rows[static_cast<std::size_t>(k - 1)];
            const ScheduleRow& expected = rows.at(static_cast<std::size_t>(k - segment.after));
            ASSERT_EQ(row.k, k);
            EXPECT_EQ(row.payment, expected.payment) << "k = " << k;
            EXPECT_EQ(row.interest, expected.interest) << "k = " << k;
            EXPECT_EQ(row.principal, expected.principal) << "k = " << k;
            EXPECT_EQ(row.rate, segment.loan.rate);
        }
    }

    // The principal parts and the extra payments repay the principal exactly; what each row leaves
    // outstanding is what the next row starts from.
    ExactDecimal repaid, owed = exact(loan.principal);
    for (const PlanRow& row : plan.rows) {
        repaid += exact(row.principal) + exact(row.extra);
        owed -= exact(row.principal) + exact(row.extra);
        EXPECT_EQ(exact(row.outstanding), owed) << "k = " << row.k;
    }
    EXPECT_EQ(repaid, exact(loan.principal));
    EXPECT_EQ(plan.rows.back().outstanding, u"0");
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
        PlanCase{"regular_extra_to_the_end", Mortgage, {extra(1, std::nullopt, "1000")}, 137, 137},
        PlanCase{"regular_extra_for_a_while", Mortgage, {extra(1, 24, "1000", Keep::Term)}, 25, 240},
        PlanCase{"rate_rise_keeping_the_instalment", Mortgage, {rate(36, "9.5")}, 2, 258},
        PlanCase{"rate_rise_keeping_the_term", Mortgage, {rate(36, "10.25", Keep::Term)}, 2, 240},
        PlanCase{"rate_falls", Mortgage, {rate(12, "8.6"), rate(24, "8.4"), rate(36, "8.15")}, 4, 216},
        PlanCase{"rate_falls_keeping_the_term",
                 Mortgage,
                 {rate(12, "8.6", Keep::Term), rate(24, "8.4", Keep::Term), rate(36, "8.15", Keep::Term)},
                 4,
                 240},
        PlanCase{"several_changes_at_one_instalment",
                 Mortgage,
                 {prepay(12, "20000"), extra(12, 12 + 1, "500"), rate(12, "9.5")},
                 3,
                 210},
        PlanCase{"most_instalments", instalmentLoan("100000", "9999", "365", "10"), {prepay(5000, "1000")}, 2, 9866},
        PlanCase{"daily", instalmentLoan("10000", "730", "365", "7"), {prepay(100, "2000")}, 2, 579},
        PlanCase{"weekly", instalmentLoan("20000", "104", "52", "6"), {extra(10, 20, "50", Keep::Term)}, 12, 104},
        PlanCase{"interest_overpaid", instalmentLoan("1000", "24", "12", "1"), {prepay(12, "100")}, 2, 22}),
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

// Keeping the instalment takes the fewest count whose instalment does not exceed the one in force:
// one instalment fewer would need a higher instalment.
TEST(Plan, KeepingTheInstalmentTakesTheFewestCount) {
    Window main(Mortgage);
    const auto computed = computePlan(loanOnScreen(main.emi()), Plan{std::nullopt, {prepay(12, "50000")}});
    ASSERT_TRUE(std::holds_alternative<PlanResult>(computed));
    const PlanSegment& after = std::get<PlanResult>(computed).segments.at(1);
    EXPECT_EQ(after.loan.count, u"141");
    EXPECT_EQ(after.loan.principal, u"195318.29");
    const InstalmentFigures fewer = calculateInstalment(after.loan.principal, u"140", u"12", u"9");
    EXPECT_GT(LenientNumber(fewer.instalment), 2249.31);
    EXPECT_LE(LenientNumber(after.loan.instalment), 2249.31);
}

struct Refused {
    std::string name;
    std::vector<PlanChange> changes;
    std::string message;
};

void PrintTo(const Refused& r, std::ostream* os) { *os << r.name; }

class RefusedPlans : public testing::TestWithParam<Refused> {};

TEST_P(RefusedPlans, SayWhy) {
    Window main(instalmentLoan("100000", "240", "12", "10"));
    const auto computed = computePlan(loanOnScreen(main.emi()), Plan{std::nullopt, GetParam().changes});
    ASSERT_TRUE(std::holds_alternative<Text>(computed));
    EXPECT_EQ(toUtf8(std::get<Text>(computed)), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedPlans,
    testing::Values(
        Refused{"rate_rise_the_instalment_no_longer_covers",
                {rate(120, "30")},
                "After installment 120 no number of installments up to 9999 repays the 73024.65 still owed at 30 % "
                "with the installment of 965.02: keep the term instead."},
        Refused{"options_differ_at_one_instalment",
                {prepay(12, "1000"), rate(12, "9", Keep::Term)},
                "The changes after installment 12 ask both to keep the installment and to keep the term: give them "
                "the same option."}),
    [](const testing::TestParamInfo<Refused>& info) { return info.param.name; });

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
                    DateStep{"2027-12-30", "52", 10, "2028-03-02"}, DateStep{"2028-02-28", "365", 3, "2028-03-01"}));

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
    for (const char* line :
         {"plan start 2027-02-01", "plan prepay 12 50000", "plan extra 24 end 1000 keep-term", "plan rate 36 9.5"})
        saving.run(line);
    saving.run("plan save " + file);
    saving.run("plan");
    const std::string saved = out.str();

    std::ostringstream again, againNotes;
    ScriptRunner opening(again, againNotes);
    opening.run("plan open " + file);
    opening.run("plan");
    EXPECT_EQ(again.str(), saved.substr(saved.find("{\"plan\"")));
    EXPECT_EQ(loanOnScreen(opening.window()), loanOnScreen(saving.window()));

    std::string large(MostPlanFileBytes + 1, ' ');
    large.replace(0, 2, "{}");
    EXPECT_EQ(toUtf8(std::get<Text>(readPlanFile(large))), "it is larger than 1 MiB");
    std::filesystem::remove_all(dir);
}

}  // namespace
