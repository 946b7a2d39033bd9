#pragma once
// Which of a plan's changes act at an instalment, for the plan walk, which goes forward only: a
// prepayment and a rate change act at their instalment, a regular payment at every one from its
// first to its last (or to the end). The changes are sorted once by where they start, so a walk
// costs about as many steps as its changes, not as many as changes times the instalments at which
// changes act.
#include <cstddef>
#include <optional>
#include <queue>
#include <set>
#include <utility>
#include <vector>

#include "loan/plan.h"

namespace morvelin {

class ActingChanges {
public:
    // The changes of `changes` whose `taken` is true; both outlive the index.
    ActingChanges(const std::vector<PlanChange>& changes, const std::vector<bool>& taken);

    // The first instalment, from `from` on, at which a change acts; none when none acts any more.
    std::optional<int> next(int from);
    // The changes acting at instalment `k`, by their place in the plan.
    std::vector<std::size_t> at(int k);

    // Each call asks about an instalment no earlier than the one before.

private:
    // The changes starting before `k` are past or running; the regular payments ended before it go.
    void passTo(int k);

    const std::vector<PlanChange>& changes_;
    std::vector<std::size_t> byStart_;  // the changes taken, by their first instalment, then their place
    std::size_t started_ = 0;           // how many of byStart_ start before the instalment last asked about
    std::set<std::size_t> running_;     // the regular payments started and not ended, by their place
    // Their last instalments, the earliest first.
    std::priority_queue<std::pair<int, std::size_t>, std::vector<std::pair<int, std::size_t>>, std::greater<>> ends_;
};

}  // namespace morvelin
