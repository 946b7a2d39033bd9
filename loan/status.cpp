// Later figures read back the rounded texts of earlier ones, so the order of the steps fixes the
// values.
#include "loan/status.h"

#include <cstdint>

#include "runtime/conversions.h"
#include "runtime/exact_decimal.h"
#include "runtime/float_check.h"

namespace morvelin {
namespace {

using namespace checked;

Text toCents(double v) { return RoundedText(v, 2); }  // NumberText(RoundDigits(v, 2))

// A figure just written, read back as StrictNumber reads it. The texts of rounded figures have at
// most 15 digits, so nearly all take the short way of one exact multiplication or division.
double figure(const Text& text) {
    if (const auto d = ExactDecimal::parse(text))
        if (const auto v = d->nearestDouble()) return *v;
    return StrictNumber(text);
}

}  // namespace

StatusLoan::StatusLoan(double principal_, double instalment_, double periodRate_, double totalPayable_,
                       double interestComponent_, double count_)
    : principal(principal_),
      instalment(instalment_),
      periodRate(periodRate_),
      totalPayable(totalPayable_),
      interestComponent(interestComponent_),
      count(count_) {}

double periodRate(double yearlyPercent, double perYear) { return div(div(yearlyPercent, 100), perYear); }

StatusRefusal statusRefusal(double principal, double count, double perYear, double instalment, double yearlyPercent) {
    if (principal == 0) return StatusRefusal::ZeroPrincipal;
    if (count == 0) return StatusRefusal::ZeroCount;
    if (perYear == 0) return StatusRefusal::ZeroPerYear;
    if (instalment == 0) return StatusRefusal::ZeroInstalment;
    if (yearlyPercent < 0.01) return StatusRefusal::LowRate;
    return StatusRefusal::None;
}

InterestWalk::InterestWalk(const StatusLoan& loan)
    : rate_(loan.periodRate),
      instalment_(loan.instalment),
      balance_(loan.principal),
      interest_(mul(balance_, rate_)),
      principal_(sub(instalment_, interest_)),
      paid_(interest_) {}

void InterestWalk::next() {
    balance_ = sub(balance_, principal_);
    interest_ = mul(balance_, rate_);
    principal_ = sub(instalment_, interest_);
    paid_ = add(paid_, interest_);
}

double interestPaidTo(const StatusLoan& loan, double n) {
    InterestWalk walk(loan);
    const std::int16_t steps = WholeNumber16(FloorOf(sub(n, 1)));
    for (int j = 1; j <= steps; ++j) walk.next();
    return walk.paid();
}

void statusTotals(const StatusLoan& loan, double n, StatusFigures& status) {
    status.outstanding.total = toCents(sub(loan.totalPayable, mul(n, loan.instalment)));
    status.paid.total = toCents(sub(loan.totalPayable, figure(status.outstanding.total)));
}

void completeStatus(const StatusLoan& loan, double n, double interestPaid, StatusFigures& status) {
    ScheduleSplit& out = status.outstanding;
    ScheduleSplit& paid = status.paid;
    // Before the first and after the last instalment every figure is replaced below.
    if (n != 0 && loan.count != n) {
        paid.interest = toCents(interestPaid);
        const double paidInterest = figure(paid.interest);
        paid.principal = toCents(sub(figure(paid.total), paidInterest));
        out.interest = toCents(sub(loan.interestComponent, paidInterest));
        out.principal = toCents(sub(figure(out.total), figure(out.interest)));
    }
    if (n == 0) {
        paid = {WholeText(0), WholeText(0), WholeText(0)};
        out.total = toCents(loan.totalPayable);
        out.principal = toCents(loan.principal);
        out.interest = toCents(sub(figure(out.total), figure(out.principal)));
    }
    if (loan.count == n) {
        out = {WholeText(0), WholeText(0), WholeText(0)};
        paid.total = toCents(loan.totalPayable);
        paid.principal = toCents(loan.principal);
        paid.interest = toCents(sub(figure(paid.total), figure(paid.principal)));
    }
    // A figure text of this program is below 0 exactly when it starts with "-" (0 is "0").
    if (out.interest.starts_with(u'-')) {
        // The interest paid so far exceeds the interest component: the excess goes to principal.
        const double x = LenientNumber(out.interest);
        out.principal = NumberText(add(LenientNumber(out.principal), x));
        paid.interest = NumberText(add(LenientNumber(paid.interest), x));
        paid.principal = NumberText(sub(LenientNumber(paid.principal), x));
        out.interest = WholeText(0);
    }
}

StatusFigures statusAt(const StatusLoan& loan, double n) {
    StatusFigures status;
    statusTotals(loan, n, status);
    completeStatus(loan, n, interestPaidTo(loan, n), status);
    return status;
}

}  // namespace morvelin
