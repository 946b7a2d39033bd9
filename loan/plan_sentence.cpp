#include "loan/plan_sentence.h"

#include "runtime/conversions.h"

namespace morvelin {

Text planResultsSentence(const PlanSummary& yours) {
    const int saved = yours.instalmentsSaved;
    const Text count = WholeText(saved < 0 ? -saved : saved);
    const bool one = saved == 1 || saved == -1;
    const Text instalments = saved < 0 ? count + (one ? u" more installment" : u" more installments")
                                       : count + (one ? u" installment saved" : u" installments saved");
    if (yours.interestSaved.starts_with(u'-'))
        return instalments + u", " + yours.interestSaved.substr(1) + u" extra interest";
    return instalments + u", " + yours.interestSaved + u" interest saved";
}

}  // namespace morvelin
