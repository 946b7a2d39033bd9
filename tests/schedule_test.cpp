// The repayment schedule against the status panel itself: for each loan of the table, calculated
// through the window as a user would, every row must hold what AddiTionAl1 writes for that status
// number, and the columns must add up to the main panel's totals exactly.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/schedule.h"
#include "calc/schedule_export.h"
#include "runtime/conversions.h"
#include "runtime/exact_decimal.h"
#include "tools/script/script_runner.h"

namespace {

using namespace morvelin;

struct Loan {
    std::string name;
    std::vector<std::string> lines;  // typed into a fresh window; the last one calculates
};

void PrintTo(const Loan& loan, std::ostream* os) {
    *os << loan.name << ":";
    for (const std::string& line : loan.lines) *os << " [" << line << "]";
}

// The figures of a loan in the mode "Equated Installment", then CALCULATE.
Loan instalment(std::string name, std::string principal, std::string count, std::string perYear, std::string rate) {
    return {std::move(name),
            {"type Text2 " + principal, "type Text3 " + count, "type Text4 " + perYear, "type Text5 " + rate,
             "click Com"}};
}

const std::vector<Loan>& loans() {
    static const std::vector<Loan> table = {
        instalment("typical", "100000", "12", "12", "10"),
        instalment("twenty_years", "100000", "240", "12", "8.5"),
        instalment("part_years", "250000", "30", "12", "7.25"),
        instalment("one_instalment", "5000", "1", "12", "10"),
        instalment("one_instalment_a_year", "50000", "10", "1", "6"),
        instalment("daily", "10000", "730", "365", "7"),
        instalment("most_instalments", "1000000", "9999", "12", "5"),
        instalment("interest_overpaid", "1000", "24", "12", "1"),
        instalment("lowest_rate", "100000", "12", "12", "0.01"),
        instalment("half_yearly_fraction", "10000", "7", "2.5", "10"),
        instalment("sixteen_digits", "9999999999999999", "360", "12", "9.99"),
        {"rate_mode",
         {"pick Rate of Interest", "type Text2 100000", "type Text3 12", "type Text4 12", "type Text6 8791.59",
          "click Com"}},
        {"count_mode",
         {"pick Total Number of Installments", "type Text2 100000", "type Text4 12", "type Text5 10",
          "type Text6 8791.59", "click Com"}},
        {"principal_mode",
         {"pick Principal Amount", "type Text3 12", "type Text4 12", "type Text5 10", "type Text6 8791.59",
          "click Com"}},
    };
    return table;
}

// A window with the loan calculated and the status panel open.
class LoanWindow {
public:
    explicit LoanWindow(const Loan& loan) : runner_(out_, notes_) {
        for (const std::string& line : loan.lines) runner_.run(line);
    }
    EMI& window() { return runner_.window(); }
    RecordingPlatform& platform() { return runner_.platform(); }
    void run(const std::string& line) { runner_.run(line); }

private:
    std::ostringstream out_;
    std::ostringstream notes_;
    ScriptRunner runner_;
};

ExactDecimal exact(const Text& text) {
    const auto d = ExactDecimal::parse(text);
    EXPECT_TRUE(d.has_value()) << toUtf8(text);
    return d.value_or(ExactDecimal());
}

// A main panel figure as the status panel reports it at the last instalment: to 2 decimals, in at
// most 15 significant digits.
ExactDecimal reported(const Text& figure) { return exact(NumberText(RoundDigits(StrictNumber(figure), 2))); }

Schedule scheduleOf(EMI& window) {
    auto result = computeSchedule(loanOnScreen(window));
    if (auto* refusal = std::get_if<ScheduleRefusal>(&result)) {
        ADD_FAILURE() << "refused: " << toUtf8(refusal->message);
        return {};
    }
    return std::get<Schedule>(std::move(result));
}

class EveryLoan : public testing::TestWithParam<Loan> {};

TEST_P(EveryLoan, EachRowIsTheStatusPanelAtThatInstalment) {
    LoanWindow loan(GetParam());
    EMI& w = loan.window();
    ASSERT_TRUE(loan.platform().messages.empty()) << toUtf8(loan.platform().messages.front().text);
    const Schedule schedule = scheduleOf(w);
    loan.run("click Command2");
    ASSERT_TRUE(w.Frame3.visible);
    const int count = static_cast<int>(LenientNumber(w.Text3.text()));
    ASSERT_EQ(schedule.rows.size(), static_cast<size_t>(count) + 1);
    for (int k = 0; k <= count; ++k) {
        w.Text1.setText(WholeText(k));
        w.Com_Click();
        const ScheduleRow& row = schedule.rows[static_cast<size_t>(k)];
        const ScheduleSplit outstanding{w.Text7.text(), w.Text8.text(), w.Text9.text()};
        const ScheduleSplit paid{w.Text10.text(), w.Text11.text(), w.Text12.text()};
        ASSERT_EQ(row.k, k);
        ASSERT_EQ(toUtf8(row.outstanding.total), toUtf8(outstanding.total)) << "k = " << k;
        ASSERT_EQ(toUtf8(row.outstanding.principal), toUtf8(outstanding.principal)) << "k = " << k;
        ASSERT_EQ(toUtf8(row.outstanding.interest), toUtf8(outstanding.interest)) << "k = " << k;
        ASSERT_EQ(toUtf8(row.paid.total), toUtf8(paid.total)) << "k = " << k;
        ASSERT_EQ(toUtf8(row.paid.principal), toUtf8(paid.principal)) << "k = " << k;
        ASSERT_EQ(toUtf8(row.paid.interest), toUtf8(paid.interest)) << "k = " << k;
    }
    EXPECT_TRUE(loan.platform().messages.empty());
}

TEST_P(EveryLoan, ColumnsAddUpToTheMainPanelsTotals) {
    LoanWindow loan(GetParam());
    EMI& w = loan.window();
    const Schedule schedule = scheduleOf(w);
    ASSERT_FALSE(schedule.rows.empty());
    ExactDecimal payment, interest, principal;
    for (size_t k = 1; k < schedule.rows.size(); ++k) {
        const ScheduleRow& row = schedule.rows[k];
        payment += exact(row.payment);
        interest += exact(row.interest);
        principal += exact(row.principal);
        // Each row's split is the growth of its paid figures.
        ASSERT_EQ(exact(row.paid.total), exact(schedule.rows[k - 1].paid.total) + exact(row.payment)) << k;
    }
    EXPECT_EQ(toUtf8(payment.text()), toUtf8(reported(w.Text13.text()).text()));
    EXPECT_EQ(toUtf8(principal.text()), toUtf8(reported(w.Text2.text()).text()));
    EXPECT_EQ(toUtf8(interest.text()), toUtf8(reported(w.Text14.text()).text()));
}

TEST_P(EveryLoan, YearsAddUpTheirInstalments) {
    LoanWindow loan(GetParam());
    const Schedule schedule = scheduleOf(loan.window());
    ASSERT_FALSE(schedule.rows.empty());
    const std::vector<ScheduleYear> years = yearTotals(schedule);
    ASSERT_FALSE(years.empty());
    int nextK = 1;
    int lastYear = 0;
    ExactDecimal allPayments;
    for (const ScheduleYear& y : years) {
        ASSERT_EQ(y.firstK, nextK);
        ASSERT_GT(y.year, lastYear);
        ExactDecimal payment, interest, principal;
        for (int k = y.firstK; k <= y.lastK; ++k) {
            const ScheduleRow& row = schedule.rows[static_cast<size_t>(k)];
            ASSERT_EQ(row.year, y.year) << k;
            ASSERT_EQ(row.period, k - y.firstK + 1) << k;
            payment += exact(row.payment);
            interest += exact(row.interest);
            principal += exact(row.principal);
        }
        EXPECT_EQ(toUtf8(y.payment), toUtf8(payment.text())) << "year " << y.year;
        EXPECT_EQ(toUtf8(y.interest), toUtf8(interest.text())) << "year " << y.year;
        EXPECT_EQ(toUtf8(y.principal), toUtf8(principal.text())) << "year " << y.year;
        EXPECT_EQ(y.outstanding, schedule.rows[static_cast<size_t>(y.lastK)].outstanding);
        allPayments += payment;
        nextK = y.lastK + 1;
        lastYear = y.year;
    }
    EXPECT_EQ(static_cast<size_t>(nextK), schedule.rows.size());
    EXPECT_EQ(allPayments, exact(schedule.rows.back().paid.total));
}

INSTANTIATE_TEST_SUITE_P(Loans, EveryLoan, testing::ValuesIn(loans()),
                         [](const testing::TestParamInfo<Loan>& info) { return info.param.name; });

// Year and period of instalments: whole and fractional numbers of instalments a year.
struct Placement {
    std::string name;
    std::string perYear;
    int k;
    int year;
    int period;
};

void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.name << ": " << p.perYear << " a year, k = " << p.k;
}

class Placements : public testing::TestWithParam<Placement> {};

TEST_P(Placements, YearAndPeriod) {
    const Placement& p = GetParam();
    LoanFigures loan{u"10000", u"40", ascii(p.perYear), u"10", u"300", u"12000", u"2000"};
    const auto result = computeSchedule(loan);
    ASSERT_TRUE(std::holds_alternative<Schedule>(result));
    const ScheduleRow& row = std::get<Schedule>(result).rows.at(static_cast<size_t>(p.k));
    EXPECT_EQ(row.year, p.year);
    EXPECT_EQ(row.period, p.period);
}

INSTANTIATE_TEST_SUITE_P(
    Calendar, Placements,
    testing::Values(Placement{"monthly_first", "12", 1, 1, 1}, Placement{"monthly_last_of_year", "12", 12, 1, 12},
                    Placement{"monthly_next_year", "12", 13, 2, 1}, Placement{"yearly", "1", 7, 7, 1},
                    Placement{"fraction_first", "2.5", 2, 1, 2}, Placement{"fraction_second_year", "2.5", 3, 2, 1},
                    Placement{"fraction_year_end", "2.5", 5, 2, 3}, Placement{"fraction_third", "2.5", 6, 3, 1},
                    Placement{"tenth_a_year", "0.1", 1, 10, 1}, Placement{"tenth_a_year_next", "0.1", 2, 20, 1}),
    [](const testing::TestParamInfo<Placement>& info) { return info.param.name; });

}  // namespace
