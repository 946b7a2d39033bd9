// What a screen reader hears after a calculation: the sentence the core makes of the fields in
// view, worded for the mode or the status panel, and nothing while no results show.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/results_sentence.h"
#include "tools/script/script_runner.h"

namespace {

using namespace morvelin;

struct Case {
    std::string name;
    std::vector<std::string> lines;  // played on a fresh window
    // Empty where no results are in view and nothing should be said.
    std::string sentence;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Figures typed but not calculated; a case that wants results has to add the click itself.
const std::vector<std::string> Loan = {"type Text2 100000", "type Text3 12", "type Text4 12", "type Text5 10"};

// The left side is taken by value, so Loan stays as it is while the copy grows by the further
// steps.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class ResultsSentence : public testing::TestWithParam<Case> {};

// Plays the lines to the end and asks once for the sentence, so it reflects the last state of the
// window and not the steps on the way.
TEST_P(ResultsSentence, NamesWhatTheCalculationShows) {
    std::ostringstream out, notes;
    ScriptRunner runner(out, notes);
    for (const std::string& line : GetParam().lines) runner.run(line);
    EXPECT_EQ(toUtf8(resultsSentence(runner.window())), GetParam().sentence);
}

INSTANTIATE_TEST_SUITE_P(
    Calculations, ResultsSentence,
    testing::Values(
        Case{"nothing_calculated", Loan, ""},
        Case{"instalment", Loan + std::vector<std::string>{"click Com"},
             "Equated installment 8791.59, total amount payable 105499.08, interest 5499.08"},
        Case{"rate",
             {"pick Rate of Interest", "type Text2 100000", "type Text3 12", "type Text4 12", "type Text6 8791.59",
              "click Com"},
             "Interest in percent 10, total amount payable 105499.08, interest 5499.08"},
        Case{"count",
             {"pick Total Number of Installments", "type Text2 100000", "type Text4 12", "type Text5 10",
              "type Text6 8791.59", "click Com"},
             "Total number of installments 12, total amount payable 105499.08, interest 5499.08"},
        Case{"principal",
             {"pick Principal Amount", "type Text3 12", "type Text4 12", "type Text5 10", "type Text6 8791.59",
              "click Com"},
             "Principal 100000, total amount payable 105499.08, interest 5499.08"},
        Case{"a_figure_typed_after_it", Loan + std::vector<std::string>{"click Com", "type Text5 9"}, ""},
        Case{"status", Loan + std::vector<std::string>{"click Com", "click Command2", "type Text1 4", "click Com"},
             "Status at installment number 4: outstanding total 70332.72, outstanding principal 67766.85, "
             "outstanding interest 2565.87, paid total 35166.36, paid principal 32233.15, paid interest 2933.21"},
        Case{"status_panel_before_its_calculation",
             Loan + std::vector<std::string>{"click Com", "click Command2", "type Text1 4"}, ""},
        Case{"back_on_the_main_panel", Loan + std::vector<std::string>{"click Com", "click Command2", "click Command2"},
             "Equated installment 8791.59, total amount payable 105499.08, interest 5499.08"}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
