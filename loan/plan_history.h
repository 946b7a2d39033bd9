#pragma once
// The edits of a plan, as desktop programs keep a document's: each edit can be undone and then
// redone, newest first. A new edit drops what could be redone. The oldest steps go once there are
// more than MostUndoSteps of them, or once the plans kept hold more than MostKeptChanges changes.
#include <cstddef>
#include <deque>
#include <optional>

#include "loan/plan.h"

namespace morvelin {

inline constexpr std::size_t MostUndoSteps = 100;
inline constexpr std::size_t MostKeptChanges = 100000;

class PlanHistory {
public:
    // An edit was made: `before` is the plan as it was, to be gone back to.
    void edited(Plan before);
    // The plan to go back to from `now` (kept to be redone), or forward to (kept to be undone); none
    // when there is nothing to undo or redo.
    std::optional<Plan> undo(Plan now);
    std::optional<Plan> redo(Plan now);
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // A fresh start (a plan opened): nothing to undo or redo.
    void clear();

private:
    // Drops the oldest steps of `steps` beyond the limits.
    void trim(std::deque<Plan>& steps);

    std::deque<Plan> undo_;  // the newest at the back
    std::deque<Plan> redo_;
};

}  // namespace morvelin
