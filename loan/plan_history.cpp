#include "loan/plan_history.h"

#include <utility>

namespace morvelin {

void PlanHistory::edited(Plan before) {
    undo_.push_back(std::move(before));
    redo_.clear();
    trim(undo_);
}

std::optional<Plan> PlanHistory::undo(Plan now) {
    if (undo_.empty()) return std::nullopt;
    Plan back = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(std::move(now));
    trim(redo_);
    return back;
}

std::optional<Plan> PlanHistory::redo(Plan now) {
    if (redo_.empty()) return std::nullopt;
    Plan forward = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(std::move(now));
    trim(undo_);
    return forward;
}

void PlanHistory::clear() {
    undo_.clear();
    redo_.clear();
}

void PlanHistory::trim(std::deque<Plan>& steps) {
    std::size_t changes = 0;
    for (const Plan& p : steps) changes += p.changes.size();
    // The newest step stays, whatever it holds.
    while (steps.size() > 1 && (steps.size() > MostUndoSteps || changes > MostKeptChanges)) {
        changes -= steps.front().changes.size();
        steps.pop_front();
    }
}

}  // namespace morvelin
