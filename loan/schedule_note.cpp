// The note on a schedule whose rounded instalment leads the figures astray.
#include "loan/schedule_note.h"

#include <algorithm>

#include "runtime/conversions.h"

namespace morvelin {
namespace {

bool negative(const Text& figure) { return figure.starts_with(u'-'); }

bool beyondSense(const ScheduleRow& row) {
    return negative(row.payment) || negative(row.interest) || negative(row.principal) ||
           negative(row.outstanding.total) || negative(row.outstanding.principal) || negative(row.outstanding.interest);
}

// The note on the first row that runs into a negative figure. The rounded instalment repays a
// little more or less than the loan: where the principal runs out before the last two rows, the
// loan is repaid that early and the later rows only carry the rounding on; otherwise the last
// installment takes up what the others paid too much.
std::optional<ScheduleNote> negativeNote(const std::vector<ScheduleRow>& rows, const Text& instalment) {
    const auto first = std::find_if(rows.begin() + 1, rows.end(), beyondSense);
    if (first == rows.end()) return std::nullopt;
    const int last = rows.back().k;
    const Text k = WholeText(first->k);
    const Text reason = u"the equated installment is rounded to the cent (" + instalment + u")";
    if (first->k < last - 1) {
        return ScheduleNote{first->k, u"From installment " + k + u" on the figures mean nothing: " + reason +
                                          u", and with it the loan is repaid after " + k + u" installments, not " +
                                          WholeText(last) + u"."};
    }
    const Text& absorbed = first->k < last ? first->outstanding.principal : rows.back().principal;
    const Text excess = negative(absorbed) ? absorbed.substr(1) : absorbed;
    return ScheduleNote{first->k, u"From installment " + k + u" on the figures run negative: " + reason +
                                      u", so the last installment absorbs " + excess + u" of rounding."};
}

// The last instalment takes up what all of them paid beyond the loan: a few cents of rounding of
// the instalment at most, unless the instalment repays the loan before the last one (a count
// rounded up to a whole number). Then its interest part is far above the interest due on what
// the instalment before left outstanding.
std::optional<ScheduleNote> lastRowNote(const std::vector<ScheduleRow>& rows, const StatusLoan& status,
                                        const Text& instalment) {
    if (rows.size() < 3) return std::nullopt;
    const ScheduleRow& last = rows.back();
    const double due = LenientNumber(rows[rows.size() - 2].outstanding.principal) * status.periodRate;
    const double excess = LenientNumber(last.interest) - due;
    if (!(excess > 0.005 * last.k + 0.01)) return std::nullopt;
    const Text k = WholeText(last.k);
    return ScheduleNote{last.k, u"Installment " + k + u" is more than the loan asks for: the equated installment (" +
                                    instalment + u") repays the loan in fewer than " + k +
                                    u" installments, so the last one absorbs " + RoundedText(excess, 2) + u"."};
}

}  // namespace

std::optional<ScheduleNote> scheduleNote(const std::vector<ScheduleRow>& rows, const StatusLoan& status,
                                         const Text& instalment) {
    if (auto note = negativeNote(rows, instalment)) return note;
    return lastRowNote(rows, status, instalment);
}

}  // namespace morvelin
