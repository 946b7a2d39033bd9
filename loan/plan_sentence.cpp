#include "loan/plan_sentence.h"

#include <cstddef>

#include "runtime/conversions.h"

namespace morvelin {
namespace {

// A sum of money as the summary writes it, with two decimals: "145711.1" is "145711.10".
Text twoDecimals(Text sum) {
    const std::size_t point = sum.find(u'.');
    if (point == Text::npos) return sum + u".00";
    if (sum.size() - point < 3) sum.append(3 - (sum.size() - point), u'0');
    return sum;
}

}  // namespace

Text planResultsSentence(const PlanSummary& yours) {
    const int saved = yours.instalmentsSaved;
    const Text count = WholeText(saved < 0 ? -saved : saved);
    const bool one = saved == 1 || saved == -1;
    const Text instalments = saved < 0 ? count + (one ? u" more installment" : u" more installments")
                                       : count + (one ? u" installment saved" : u" installments saved");
    if (yours.interestSaved.starts_with(u'-'))
        return instalments + u", " + twoDecimals(yours.interestSaved.substr(1)) + u" extra interest";
    return instalments + u", " + twoDecimals(yours.interestSaved) + u" interest saved";
}

}  // namespace morvelin
