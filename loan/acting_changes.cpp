#include "loan/acting_changes.h"

#include <algorithm>
#include <iterator>

namespace morvelin {

ActingChanges::ActingChanges(const std::vector<PlanChange>& changes, const std::vector<bool>& taken)
    : changes_(changes) {
    for (std::size_t i = 0; i < changes.size(); ++i)
        if (taken[i]) byStart_.push_back(i);
    std::stable_sort(byStart_.begin(), byStart_.end(),
                     [&](std::size_t a, std::size_t b) { return changes[a].after < changes[b].after; });
}

void ActingChanges::passTo(int k) {
    for (; started_ < byStart_.size() && changes_[byStart_[started_]].after < k; ++started_) {
        const std::size_t i = byStart_[started_];
        const PlanChange& c = changes_[i];
        if (c.kind != ChangeKind::Extra) continue;  // a prepayment or a rate change before k is past
        running_.insert(i);
        if (c.to) ends_.emplace(*c.to, i);
    }
    for (; !ends_.empty() && ends_.top().first < k; ends_.pop()) running_.erase(ends_.top().second);
}

std::optional<int> ActingChanges::next(int from) {
    passTo(from);
    if (!running_.empty()) return from;
    if (started_ < byStart_.size()) return changes_[byStart_[started_]].after;
    return std::nullopt;
}

std::vector<std::size_t> ActingChanges::at(int k) {
    passTo(k);
    // Those starting at k, by their place (the sort is stable), merged with those running.
    std::vector<std::size_t> starting;
    for (std::size_t s = started_; s < byStart_.size() && changes_[byStart_[s]].after == k; ++s)
        starting.push_back(byStart_[s]);
    std::vector<std::size_t> acting;
    acting.reserve(starting.size() + running_.size());
    std::merge(starting.begin(), starting.end(), running_.begin(), running_.end(), std::back_inserter(acting));
    return acting;
}

}  // namespace morvelin
