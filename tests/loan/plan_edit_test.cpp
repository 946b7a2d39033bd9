// Changes taken one at a time, as the window and the driver take them: a refused change leaves the
// plan and says why; one taken is added, or put in the place of the one edited.
#include "loan/plan_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "tests/loan/plan_changes.h"

namespace {

using namespace morvelin;
using morvelin::test::calculated;
using morvelin::test::extra;
using morvelin::test::prepay;
using morvelin::test::rate;

// 250,000 over 240 months at 9 %.
const LoanFigures Mortgage = calculated(u"250000", u"240", u"12", u"9");

struct RefusedChange {
    const char* name;
    std::vector<PlanChange> before;
    PlanChange change;
    const char* message;
};

void PrintTo(const RefusedChange& r, std::ostream* os) { *os << r.name; }

class RefusedChanges : public testing::TestWithParam<RefusedChange> {};

TEST_P(RefusedChanges, LeaveThePlanAndSayWhy) {
    const RefusedChange& r = GetParam();
    const Plan plan{std::nullopt, r.before};
    const auto edited = withChange(Mortgage, plan, r.change);
    ASSERT_TRUE(std::holds_alternative<Text>(edited));
    EXPECT_EQ(toUtf8(std::get<Text>(edited)), r.message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedChanges,
    testing::Values(
        RefusedChange{"no_sum_of_money",
                      {},
                      prepay(12, u"0"),
                      "The amount must be a sum of money above 0, with at most 2 decimals."},
        RefusedChange{"beyond_the_end",
                      {},
                      prepay(240, u"10"),
                      "It lies beyond the end of the plan, whose last installment is 240."},
        RefusedChange{"more_than_is_owed",
                      {},
                      prepay(1, u"300000"),
                      "It is more than the principal still owed after installment 1 (249625.69)."},
        RefusedChange{"options_differ_at_one_installment",
                      {prepay(12, u"1000")},
                      rate(12, u"9", Keep::Term),
                      "The changes after installment 12 ask both to keep the installment and to keep the term: give "
                      "them the same option."},
        RefusedChange{"no_count_keeps_the_installment",
                      {},
                      rate(120, u"30"),
                      "After installment 120 no number of installments up to 9999 repays the 177565.67 still owed at "
                      "30 % with the installment of 2249.31: keep the term instead."}),
    [](const testing::TestParamInfo<RefusedChange>& info) { return std::string(info.param.name); });

// A change taken is added after the others, or put in the place of the one edited, with the
// comparison of the plan it makes.
TEST(WithChange, AddsOrReplaces) {
    const Plan plan{std::nullopt, {prepay(12, u"50000"), rate(36, u"9.5")}};
    const auto added = withChange(Mortgage, plan, extra(48, std::nullopt, u"100"));
    ASSERT_TRUE(std::holds_alternative<EditedPlan>(added));
    const EditedPlan& a = std::get<EditedPlan>(added);
    ASSERT_EQ(a.plan.changes.size(), 3u);
    EXPECT_EQ(a.plan.changes[2], extra(48, std::nullopt, u"100"));
    EXPECT_TRUE(a.comparison.plan.changes[2].applied);
    EXPECT_EQ(a.comparison.yours.instalments,
              std::get<PlanComparison>(comparePlan(Mortgage, a.plan)).yours.instalments);

    const auto replaced = withChange(Mortgage, plan, rate(36, u"8", Keep::Instalment), 1);
    ASSERT_TRUE(std::holds_alternative<EditedPlan>(replaced));
    const std::vector<PlanChange> expected = {prepay(12, u"50000"), rate(36, u"8")};
    EXPECT_EQ(std::get<EditedPlan>(replaced).plan.changes, expected);
}

}  // namespace
