// The sentence a screen reader hears of a plan after each edit, from its summary beside the loan as
// it stands.
#include "loan/plan_sentence.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/conversions.h"

namespace {

using namespace morvelin;

struct Sentence {
    const char* name;
    int instalmentsSaved;
    const char16_t* interestSaved;
    const char* said;
};

void PrintTo(const Sentence& s, std::ostream* os) { *os << s.name; }

class Sentences : public testing::TestWithParam<Sentence> {};

TEST_P(Sentences, SayWhatThePlanSaves) {
    const Sentence& s = GetParam();
    PlanSummary yours;
    yours.instalmentsSaved = s.instalmentsSaved;
    yours.interestSaved = s.interestSaved;
    EXPECT_EQ(toUtf8(planResultsSentence(yours)), s.said);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Sentences,
    testing::Values(Sentence{"savings", 87, u"145711.12", "87 installments saved, 145711.12 interest saved"},
                    Sentence{"one_installment", 1, u"12.50", "1 installment saved, 12.50 interest saved"},
                    Sentence{"the_term_kept", 0, u"45.00", "0 installments saved, 45.00 interest saved"},
                    Sentence{"longer", -2, u"-1234.56", "2 more installments, 1234.56 extra interest"},
                    Sentence{"one_more", -1, u"-0.01", "1 more installment, 0.01 extra interest"},
                    Sentence{"two_decimals", 3, u"145711.1", "3 installments saved, 145711.10 interest saved"},
                    Sentence{"whole", -3, u"-12", "3 more installments, 12.00 extra interest"},
                    Sentence{"nothing", 0, u"0", "0 installments saved, 0.00 interest saved"}),
    [](const testing::TestParamInfo<Sentence>& info) { return std::string(info.param.name); });

}  // namespace
