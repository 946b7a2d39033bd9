// An offer put on the main panel is this loan: the window, typed into as a user would, holds its
// loan, and offer 0 then has the offer's figures one for one.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tools/script/script_runner.h"

namespace {

using namespace morvelin;

struct MainRow {
    const char* name;
    const char* add;   // the offer, after "offer add"
    const char* fees;  // a fee or dates of offer 1, after "offer ", or empty
    const char* mode;  // the mode the main panel is left in
};

class PutOnMainPanel : public testing::TestWithParam<MainRow> {};

TEST_P(PutOnMainPanel, ThisLoanIsTheOffer) {
    const MainRow& r = GetParam();
    std::ostringstream out, notes;
    ScriptRunner runner(out, notes);
    runner.run("offer add X " + std::string(r.add));
    if (*r.fees) runner.run("offer " + std::string(r.fees));
    runner.run("offer main 1");
    EXPECT_TRUE(runner.platform().messages.empty());
    EXPECT_EQ(toUtf8(runner.window().Combo1.text()), r.mode);
    runner.run("offers");
    nlohmann::ordered_json offers = runner.state()["offers"];
    ASSERT_EQ(offers.size(), 2u);
    ASSERT_FALSE(offers[1].contains("message")) << offers[1].dump();
    offers[0].erase("label");
    offers[1].erase("label");
    EXPECT_EQ(offers[0], offers[1]);
}

INSTANTIATE_TEST_SUITE_P(Offers, PutOnMainPanel,
                         testing::Values(MainRow{"by_rate", "250000 360 12 rate 6.5", "", "Equated Installment"},
                                         MainRow{"by_rate_with_a_financed_fee", "20000 48 12 rate 7.9",
                                                 "fee 1 upfront 2% financed", "Equated Installment"},
                                         MainRow{"by_instalment", "20000 48 12 instalment 480", "fee 1 each 3",
                                                 "Rate of Interest"},
                                         MainRow{"by_instalment_with_dates", "5000 52 52 instalment 100",
                                                 "dates 1 2028-03-01 2028-03-12", "Rate of Interest"},
                                         MainRow{"quarterly_with_a_last_fee", "40000 20 4 rate 7.25",
                                                 "fee 1 final 99.99", "Equated Installment"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
