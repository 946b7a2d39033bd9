#pragma once
// Loans and changes as the tests of the plan's tables and edits write them.
#include <gtest/gtest.h>

#include <optional>

#include "loan/instalment.h"
#include "loan/plan.h"

namespace morvelin::test {

// The loan as CALCULATE in "Equated Installment" leaves it for these four figures.
inline LoanFigures calculated(const char16_t* principal, const char16_t* count, const char16_t* perYear,
                              const char16_t* rate) {
    const InstalmentFigures f = calculateInstalment(principal, count, perYear, rate);
    EXPECT_TRUE(f.calculated && !f.message);
    return {principal, count, perYear, rate, f.instalment, f.totalPayable, f.interestComponent};
}

inline PlanChange prepay(int after, const char16_t* amount, Keep keep = Keep::Instalment) {
    return {ChangeKind::Prepayment, after, std::nullopt, amount, keep};
}
inline PlanChange extra(int after, std::optional<int> to, const char16_t* amount, Keep keep = Keep::Instalment) {
    return {ChangeKind::Extra, after, to, amount, keep};
}
inline PlanChange rate(int after, const char16_t* percent, Keep keep = Keep::Instalment) {
    return {ChangeKind::Rate, after, std::nullopt, percent, keep};
}

}  // namespace morvelin::test
