#pragma once
// Properties that must hold between any two user actions, whatever the user did: no impossible
// figure in a field, every escaped run-time error reported with its number and the window still
// usable (the focus on a control in view), the panels in one of the states of the panel table, the
// busy overlay hidden at rest.
// The fuzzer checks them after every action; the tests check that they catch real breaches.
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "form/emi.h"
#include "runtime/errors.h"
#include "tools/script/recording_platform.h"

namespace morvelin {

// Watches a window from outside while actions are played against it: which text boxes hold text
// that came from the user (typed, pasted, deleted, or cut down from such text by the program), which
// run-time errors left a handler that the toolkit raised, and how often CALCULATE really ran.
//
// It wraps the handlers that the window bound to its controls. A Change raised while no handler
// runs can only come from the user's own edit; everything else is the program at work. The window
// must outlive the monitor, and the monitor restores the handlers it wrapped when it goes.
class ActionMonitor {
public:
    explicit ActionMonitor(EMI& window);
    ~ActionMonitor();
    ActionMonitor(const ActionMonitor&) = delete;
    ActionMonitor& operator=(const ActionMonitor&) = delete;

    // Call before each user action: what is recorded about "the last action" starts here.
    void beginAction(const RecordingPlatform& platform);

    // Whether the box's text came from the user rather than from the program.
    bool userText(const TextBox& box) const;

    struct Escape {
        std::string handler;  // "the Click handler of Com"
        ErrorNumber number;   // the run-time error
    };
    // Run-time errors that left a toolkit-raised handler since beginAction(), in order.
    const std::vector<Escape>& escapes() const { return escapes_; }
    // The first text the program wrote since beginAction() that no figure field may hold.
    const std::optional<std::string>& badWrite() const { return badWrite_; }
    // Messages recorded before the last action began.
    std::size_t messagesBefore() const { return messagesBefore_; }
    // How many times a click by the user (mouse, access key, Enter or Space on the button) has run
    // the Click handler of Com.
    int calculateClicks() const { return calculateClicks_; }

private:
    template <class... Args>
    void wrap(std::function<void(Args...)>& slot, std::string what, std::function<void(bool)> onEntry = {});
    void noteChange(TextBox& box, bool byUser);

    EMI& window_;
    int depth_ = 0;  // handlers running right now
    std::map<const TextBox*, Text> lastText_;
    std::map<const TextBox*, bool> userText_;
    std::vector<Escape> escapes_;
    std::optional<std::string> badWrite_;
    std::size_t messagesBefore_ = 0;
    int calculateClicks_ = 0;
    std::vector<std::function<void()>> restore_;
};

// The first breach of the invariants, described for a developer; nothing when all hold.
// Without a monitor, only the boxes that the user can never edit are checked for their figures and
// the escaped errors are not known; every other invariant is checked in full.
std::optional<std::string> checkInvariants(const EMI& window, const RecordingPlatform& platform,
                                           const ActionMonitor* monitor = nullptr);

}  // namespace morvelin
