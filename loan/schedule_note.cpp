// The note on a schedule whose rounded instalment leads the figures astray.
//
// The instalment is rounded to the cent, so its instalments repay the loan a little over or
// short, by what that rounding adds up to with interest over the loan; the last row takes it up,
// as the last instalment of any such loan does, and that needs no note. A note tells of figures
// that go beyond it:
// - a figure runs negative before the last row: the rounding adds up to more than the last
//   instalment can take up, so the loan is repaid before its end, or the instalments fall so
//   far short of it that the rows' interest runs past the loan's interest component;
// - the last instalment absorbs more than the loan asks for beyond what rounding the loan's own
//   instalment to the cent adds up to (an instalment that is not the loan's own, as with a
//   count rounded up to a whole number).
#include "loan/schedule_note.h"

#include <algorithm>

#include "loan/instalment.h"
#include "runtime/conversions.h"
#include "runtime/errors.h"
#include "runtime/float_check.h"

namespace morvelin {
namespace {

bool negative(const Text& figure) { return figure.starts_with(u'-'); }

bool beyondSense(const ScheduleRow& row) {
    return negative(row.payment) || negative(row.interest) || negative(row.principal) ||
           negative(row.outstanding.total) || negative(row.outstanding.principal) || negative(row.outstanding.interest);
}

Text installments(int k) { return WholeText(k) + (k == 1 ? u" installment" : u" installments"); }

// What is owed after each of `count` instalments of `instalment`, unrounded, with the interest
// charged as the rows' interest walk charges it: the instalment before the last after which
// nothing is owed (0: none), and what is owed after the last one (below 0: repaid over).
struct Repayment {
    int repaidAfter = 0;
    double owedAtEnd = 0;
};

Repayment repayment(const StatusLoan& loan, double instalment, int count) {
    Repayment result;
    double owed = loan.principal;
    for (int k = 1; k <= count; ++k) {
        owed = owed - (instalment - owed * loan.periodRate);
        if (result.repaidAfter == 0 && k < count && owed <= 0) result.repaidAfter = k;
    }
    result.owedAtEnd = owed;
    return result;
}

// The interest of the last row above the interest due on what the row before left outstanding:
// what the last instalment takes up, as the rows show it.
double absorbedByLast(const std::vector<ScheduleRow>& rows, const StatusLoan& status) {
    const double due = LenientNumber(rows[rows.size() - 2].outstanding.principal) * status.periodRate;
    return LenientNumber(rows.back().interest) - due;
}

// From the first row before the last with a negative figure on: what the rounded instalment
// repays, early or short, or else what the last row takes up.
ScheduleNote negativeNote(const std::vector<ScheduleRow>& rows, const StatusLoan& status, int firstK,
                          const Repayment& repaid, const Text& instalment) {
    const int last = rows.back().k;
    const bool early = firstK < last - 1;
    const Text absorbed =
        u", so the last installment absorbs " + RoundedText(absorbedByLast(rows, status), 2) + u" of rounding";
    Text what;
    if (repaid.repaidAfter > 0)
        what = u", and with it the loan is repaid after " + installments(repaid.repaidAfter) +
               (early ? u", not " + WholeText(last) : absorbed);
    else if (repaid.owedAtEnd > 0)
        what = u", and with it " + RoundedText(repaid.owedAtEnd, 2) + u" of the loan is still owed after installment " +
               WholeText(last);
    else
        what = absorbed;
    return {firstK, u"From installment " + WholeText(firstK) + u" on the figures " +
                        (early ? u"mean nothing" : u"run negative") +
                        u": the equated installment is rounded to the cent (" + instalment + u")" + what + u"."};
}

// The instalment that CALCULATE in the mode "Equated Installment" shows for the loan's other four
// figures, as the schedule reads it; 0 when it cannot be worked out.
double ownInstalment(const LoanFigures& loan) {
    using namespace checked;
    try {
        const double count = WholeNumber32(StrictNumber(loan.count));
        const double perYear = StrictNumber(loan.perYear);
        const double rate = div(StrictNumber(loan.rate), 100);
        return StrictNumber(
            shownInstalment(equatedInstalment(StrictNumber(loan.principal), div(count, perYear), perYear, rate)));
    } catch (const RuntimeError&) {
        return 0;
    }
}

// The last instalment absorbs more than the loan asks for, beyond what the rounding of the loan's
// own instalment to the cent adds up to.
std::optional<ScheduleNote> lastRowNote(const std::vector<ScheduleRow>& rows, const StatusLoan& status,
                                        const LoanFigures& loan, const Repayment& repaid) {
    if (rows.size() < 3 || !(repaid.owedAtEnd < 0)) return std::nullopt;
    const int last = rows.back().k;
    const double own = ownInstalment(loan);
    if (own == 0) return std::nullopt;
    const double rounding = -repayment(status, own, last).owedAtEnd;
    if (!(-repaid.owedAtEnd - rounding >= 0.005)) return std::nullopt;
    const Text k = WholeText(last);
    return ScheduleNote{last, u"Installment " + k + u" is more than the loan asks for: the equated installment (" +
                                  loan.instalment + u") leaves " + rows[rows.size() - 2].outstanding.principal +
                                  u" of the loan after " + installments(last - 1) + u", so the last one absorbs " +
                                  RoundedText(absorbedByLast(rows, status), 2) + u"."};
}

}  // namespace

std::optional<ScheduleNote> scheduleNote(const std::vector<ScheduleRow>& rows, const StatusLoan& status,
                                         const LoanFigures& loan) {
    if (rows.size() < 2) return std::nullopt;
    const Repayment repaid = repayment(status, status.instalment, rows.back().k);
    const auto first = std::find_if(rows.begin() + 1, rows.end() - 1, beyondSense);
    if (first != rows.end() - 1) return negativeNote(rows, status, first->k, repaid, loan.instalment);
    return lastRowNote(rows, status, loan, repaid);
}

}  // namespace morvelin
