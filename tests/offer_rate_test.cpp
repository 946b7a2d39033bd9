// The rate of an offer quoted by its instalment is the one that CALCULATE shows in the mode "Rate of
// Interest" for the same figures, message and all: calculateRate against the window, typed in.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "loan/rate_figures.h"
#include "tools/script/script_runner.h"

namespace {

using namespace morvelin;

struct RateRow {
    const char* name;
    const char* principal;
    const char* count;
    const char* perYear;
    const char* instalment;
};

class RateOfInterest : public testing::TestWithParam<RateRow> {};

TEST_P(RateOfInterest, AsTheWindowShowsIt) {
    const RateRow& r = GetParam();
    std::ostringstream out, notes;
    ScriptRunner runner(out, notes);
    for (const std::string& line : {std::string("pick Rate of Interest"), "type Text2 " + std::string(r.principal),
                                    "type Text3 " + std::string(r.count), "type Text4 " + std::string(r.perYear),
                                    "type Text6 " + std::string(r.instalment), std::string("click Com")})
        runner.run(line);
    const RateFigures f =
        calculateRate(fromUtf8(r.principal), fromUtf8(r.count), fromUtf8(r.perYear), fromUtf8(r.instalment));
    const auto& messages = runner.platform().messages;
    ASSERT_LE(messages.size(), 1u);
    EXPECT_EQ(f.message ? toUtf8(*f.message) : "", messages.empty() ? "" : toUtf8(messages[0].text));
    ASSERT_EQ(toUtf8(runner.window().Combo1.text()), "Rate of Interest");
    if (!f.message) {
        EXPECT_EQ(toUtf8(f.rate), toUtf8(runner.window().Text5.text()));
    }
    EXPECT_TRUE(f.calculated);
}

INSTANTIATE_TEST_SUITE_P(Loans, RateOfInterest,
                         testing::Values(RateRow{"a_year", "100000", "12", "12", "9000"},
                                         RateRow{"whole_rate", "100000", "12", "12", "8884.88"},
                                         RateRow{"mortgage", "250000", "360", "12", "1580.17"},
                                         RateRow{"financed_fee", "10200", "36", "12", "320"},
                                         RateRow{"weekly", "5000", "52", "52", "100"},
                                         RateRow{"no_interest", "1200", "12", "12", "100"},
                                         RateRow{"very_low", "100000", "12", "12", "8334"},
                                         RateRow{"too_high", "100000", "12", "12", "100000"},
                                         RateRow{"never", "100000", "12", "12", "8250"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
