// The loan library on its own, with nothing of the window: the instalment, the searches, the
// principal and the status at an instalment give the figures that the calculator shows.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "loan/count_search.h"
#include "loan/instalment.h"
#include "loan/principal.h"
#include "loan/rate_search.h"
#include "loan/status.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"

namespace {

using namespace morvelin;

std::string utf8(const Text& t) { return toUtf8(t); }

struct InstalmentRow {
    const char* name;
    double principal, count, perYear, percent;
    const char* instalment;
    const char* total;
    const char* interest;
};

class Instalment : public testing::TestWithParam<InstalmentRow> {};

// The instalment to 2 decimals, the total as that instalment times the count, the interest as the
// total less the principal.
TEST_P(Instalment, ShownTotalAndInterest) {
    const InstalmentRow& r = GetParam();
    const double I = equatedInstalment(r.principal, r.count / r.perYear, r.perYear, r.percent / 100);
    const Text shown = shownInstalment(I);
    EXPECT_EQ(utf8(shown), r.instalment);
    const Text total = totalPayable(LenientNumber(shown), r.count);
    EXPECT_EQ(utf8(total), r.total);
    EXPECT_EQ(utf8(interestComponent(LenientNumber(total), r.principal)), r.interest);
}

INSTANTIATE_TEST_SUITE_P(
    Loans, Instalment,
    testing::Values(InstalmentRow{"monthly_year", 100000, 12, 12, 10, "8791.59", "105499.08", "5499.08"},
                    InstalmentRow{"half_yearly", 50000, 10, 2, 12, "6793.4", "67934", "17934"},
                    InstalmentRow{"three_years", 250000, 36, 12, 7.25, "7747.88", "278923.68", "28923.68"},
                    InstalmentRow{"twenty_years", 100000, 240, 12, 8.5, "867.82", "208276.8", "108276.8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Instalment, BelowACentAndWithoutInterest) {
    const double I = equatedInstalment(1, 9999.0 / 12, 12, 0.01);
    EXPECT_TRUE(instalmentTooSmall(LenientNumber(shownInstalment(I)), LenientNumber(totalFromInstalment(I, 9999))));
    EXPECT_FALSE(instalmentTooSmall(0.01, 1));
    EXPECT_EQ(utf8(instalmentWithoutInterest(100000, 12)), "8333.33");
    // The provisional total is built from the instalment to 5 decimals, not from the shown one.
    EXPECT_EQ(utf8(toCents(totalFromInstalment(equatedInstalment(100000, 1, 12, 0.1), 12))), "105499.06");
}

TEST(Instalment, OverflowIsError6) {
    try {
        equatedInstalment(100000, 9999, 1, 1);
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::Overflow);
    }
}

struct RateRow {
    const char* name;
    double given;
    RateOutcome outcome;
    const char* percent;  // the rate found, to 4 decimals as the rate field shows it
};

class Rate : public testing::TestWithParam<RateRow> {};

// Principal 100000 over 12 monthly instalments: the rate that the given instalment repays it at.
TEST_P(Rate, FoundFromTheInstalment) {
    const RateRow& r = GetParam();
    int reads = 0;
    const RateSearchResult found = searchRate(100000, 12, 1, [&] {
        ++reads;
        return r.given;
    });
    EXPECT_EQ(found.outcome, r.outcome);
    EXPECT_EQ(reads, 1);
    if (r.outcome == RateOutcome::Found) {
        EXPECT_EQ(utf8(RoundedText(found.rate * 100, 4)), r.percent);
    }
}

INSTANTIATE_TEST_SUITE_P(Loans, Rate,
                         testing::Values(RateRow{"fine_pass", 9000, RateOutcome::Found, "14.4521"},
                                         RateRow{"rounds_to_whole", 8884.88, RateOutcome::Found, "12"},
                                         RateRow{"high", 10000, RateOutcome::Found, "35.0742"},
                                         RateRow{"after_medium_threshold", 8334, RateOutcome::Found, "0.0148"},
                                         RateRow{"nothing", 8250, RateOutcome::NothingFound, ""},
                                         RateRow{"too_high", 100000, RateOutcome::TooHigh, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CountRow {
    const char* name;
    double given;
    std::optional<int> count;
};

class Count : public testing::TestWithParam<CountRow> {};

// Principal 100000, 12 a year at 12 %: the fewest instalments that the given one covers.
TEST_P(Count, FewestCovered) {
    const CountRow& r = GetParam();
    EXPECT_EQ(fewestInstalments(100000, 12, 0.12, [&] { return r.given; }), r.count);
}

INSTANTIATE_TEST_SUITE_P(Loans, Count,
                         testing::Values(CountRow{"a_year", 9000, 12}, CountRow{"just_over_a_year", 8600, 13},
                                         CountRow{"seventy", 2000, 70}, CountRow{"twenty_years", 1100, 241},
                                         CountRow{"one", 112000, 1}, CountRow{"never", 100, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Principal, PresentValueOfTheInstalments) {
    auto principal = [](double E, double n, double m, double percent) {
        return utf8(NumberText(RoundDigits(presentValue(E, n / m, m, percent / 100), 0)));
    };
    EXPECT_EQ(principal(8884.88, 12, 12, 12), "100000");
    EXPECT_EQ(principal(5000, 240, 12, 10), "518123");
    EXPECT_EQ(principal(2000, 60, 12, 9.5), "95230");
    EXPECT_EQ(principal(1000, 1, 1, 100), "500");
}

struct StatusRow {
    const char* name;
    double n;
    const char* figures[6];  // outstanding total, principal, interest; paid total, principal, interest
};

class Status : public testing::TestWithParam<StatusRow> {};

TEST_P(Status, AtAnInstalment) {
    const StatusRow& r = GetParam();
    const StatusLoan loan(100000, 8791.59, periodRate(10, 12), 105499.08, 5499.08, 12);
    const StatusFigures s = statusAt(loan, r.n);
    const Text got[6] = {s.outstanding.total, s.outstanding.principal, s.outstanding.interest,
                         s.paid.total,        s.paid.principal,        s.paid.interest};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(utf8(got[i]), r.figures[i]) << "figure " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Loans, Status,
    testing::Values(StatusRow{"third", 3, {"79124.31", "75925.72", "3198.59", "26374.77", "24074.28", "2300.49"}},
                    StatusRow{"first", 1, {"96707.49", "92041.74", "4665.75", "8791.59", "7958.26", "833.33"}},
                    StatusRow{"eleventh", 11, {"8791.59", "8718.92", "72.67", "96707.49", "91281.08", "5426.41"}},
                    StatusRow{"last", 12, {"0", "0", "0", "105499.08", "100000", "5499.08"}},
                    StatusRow{"before_the_first", 0, {"105499.08", "100000", "5499.08", "0", "0", "0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Interest paid beyond the interest component moves to principal.
TEST(Status, OverpaidInterestMovesToPrincipal) {
    const StatusLoan loan(1000, 42.1, periodRate(1, 12), 1010.4, 10.4, 24);
    const StatusFigures at23 = statusAt(loan, 23);
    EXPECT_EQ(utf8(at23.outstanding.principal), "42.1");
    EXPECT_EQ(utf8(at23.outstanding.interest), "0");
    EXPECT_EQ(utf8(at23.paid.principal), "957.9");
    EXPECT_EQ(utf8(at23.paid.interest), "10.4");
    EXPECT_EQ(utf8(statusAt(loan, 22).outstanding.interest), "0.05");
}

// The count of walk steps is a 16-bit whole number.
TEST(Status, StepsBeyondSixteenBitsAreError6) {
    const StatusLoan loan(100000, 8791.59, periodRate(10, 12), 105499.08, 5499.08, 40000);
    EXPECT_NO_THROW(interestPaidTo(loan, 32768));
    EXPECT_THROW(interestPaidTo(loan, 32769), RuntimeError);
}

TEST(Status, Refusals) {
    EXPECT_EQ(statusRefusal(0, 12, 12, 1, 10), StatusRefusal::ZeroPrincipal);
    EXPECT_EQ(statusRefusal(1, 0, 12, 1, 10), StatusRefusal::ZeroCount);
    EXPECT_EQ(statusRefusal(1, 12, 0, 1, 10), StatusRefusal::ZeroPerYear);
    EXPECT_EQ(statusRefusal(1, 12, 12, 0, 0), StatusRefusal::ZeroInstalment);
    EXPECT_EQ(statusRefusal(1, 12, 12, 1, 0.005), StatusRefusal::LowRate);
    EXPECT_EQ(statusRefusal(1, 12, 12, 1, 0.01), StatusRefusal::None);
}

}  // namespace
