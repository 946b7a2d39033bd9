// The one rule for a change's figure: what a field takes while it is typed, and what the core takes
// once it is handed over, with the reason it gives otherwise.
#include "loan/plan_figures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace morvelin;

const char* const Amount = "The amount must be a sum of money above 0, with at most 2 decimals.";
const char* const Rate = "The rate must be a yearly percent from 0.01 to below 100, with at most 4 decimals.";

struct Figure {
    const char* name;
    ChangeKind kind;
    const char16_t* text;
    FigureTyping typing;
    const char* refusal;  // nullptr: taken
};

void PrintTo(const Figure& f, std::ostream* os) { *os << f.name; }

class ChangeFigures : public testing::TestWithParam<Figure> {};

TEST_P(ChangeFigures, TypedAndHandedOver) {
    const Figure& f = GetParam();
    EXPECT_EQ(figureTyping(f.kind, f.text), f.typing);
    const std::optional<Text> refusal = figureRefusal(f.kind, f.text);
    EXPECT_EQ(refusal ? toUtf8(*refusal) : std::string("taken"), f.refusal ? f.refusal : "taken");
    // changeRefusal, which the files, the window and the driver ask, says the same of the figure.
    EXPECT_EQ(changeRefusal({f.kind, 12, std::nullopt, f.text, Keep::Instalment}), refusal);
}

constexpr ChangeKind Money = ChangeKind::Prepayment;
constexpr ChangeKind Percent = ChangeKind::Rate;

INSTANTIATE_TEST_SUITE_P(
    Table, ChangeFigures,
    testing::Values(Figure{"amount", Money, u"50000", FigureTyping::Taken, nullptr},
                    Figure{"amount_with_two_decimals", Money, u"123.45", FigureTyping::Taken, nullptr},
                    Figure{"amount_of_a_regular_payment", ChangeKind::Extra, u"0.01", FigureTyping::Taken, nullptr},
                    Figure{"amount_of_sixteen_digits", Money, u"1234567890123456", FigureTyping::Taken, nullptr},
                    Figure{"amount_of_seventeen_characters", Money, u"123456789012345.6", FigureTyping::Refused,
                           Amount},
                    Figure{"amount_with_spaces_handed_over", Money, u" 100 ", FigureTyping::Refused, nullptr},
                    Figure{"nothing_yet", Money, u"", FigureTyping::Unfinished, Amount},
                    Figure{"a_point_yet", Money, u".", FigureTyping::Unfinished, Amount},
                    Figure{"amount_of_0", Money, u"0", FigureTyping::Unfinished, Amount},
                    Figure{"amount_with_its_point", Money, u"12.", FigureTyping::Taken, nullptr},
                    Figure{"amount_with_three_decimals", Money, u"12.345", FigureTyping::Refused, Amount},
                    Figure{"amount_with_two_points", Money, u"1.2.3", FigureTyping::Refused, Amount},
                    Figure{"amount_with_a_comma", Money, u"1,5", FigureTyping::Refused, Amount},
                    Figure{"amount_with_a_sign", Money, u"-5", FigureTyping::Refused, Amount},
                    Figure{"rate", Percent, u"9.5", FigureTyping::Taken, nullptr},
                    Figure{"rate_with_four_decimals", Percent, u"12.4567", FigureTyping::Taken, nullptr},
                    Figure{"lowest_rate", Percent, u"0.01", FigureTyping::Taken, nullptr},
                    Figure{"rate_below_the_lowest", Percent, u"0.001", FigureTyping::Unfinished, Rate},
                    Figure{"rate_with_five_decimals", Percent, u"1.23456", FigureTyping::Refused, Rate},
                    Figure{"rate_just_below_100", Percent, u"99.9999", FigureTyping::Taken, nullptr},
                    Figure{"rate_of_100", Percent, u"100", FigureTyping::Refused, Rate},
                    Figure{"rate_of_three_digits", Percent, u"123", FigureTyping::Refused, Rate},
                    Figure{"rate_after_zeros", Percent, u"009.5", FigureTyping::Taken, nullptr},
                    Figure{"rate_of_0", Percent, u"0", FigureTyping::Unfinished, Rate}),
    [](const testing::TestParamInfo<Figure>& info) { return std::string(info.param.name); });

}  // namespace
