#include "tools/script/invariants.h"

#include <algorithm>
#include <array>
#include <limits>

#include "runtime/conversions.h"
#include "runtime/errors.h"

namespace morvelin {
namespace {

// The boxes that hold figures: the principal, count, per-year, rate and instalment fields, the
// status number and its outputs, the total payable and the interest component.
std::array<const TextBox*, 14> figureBoxes(const EMI& w) {
    return {&w.Text1, &w.Text2, &w.Text3,  &w.Text4,  &w.Text5,  &w.Text6,  &w.Text7,
            &w.Text8, &w.Text9, &w.Text10, &w.Text11, &w.Text12, &w.Text13, &w.Text14};
}

// The boxes that the user can never edit: the locked status outputs and results, the hidden holder
// of the reset routine and the notes.
std::array<const TextBox*, 10> programBoxes(const EMI& w) {
    return {&w.Text7, &w.Text8, &w.Text9, &w.Text10, &w.Text11, &w.Text12, &w.Text13, &w.Text14, &w.Text15, &w.Text16};
}

template <std::size_t N>
bool isOneOf(const std::array<const TextBox*, N>& boxes, const TextBox& box) {
    return std::find(boxes.begin(), boxes.end(), &box) != boxes.end();
}

// A text that StrictNumber reads back, or the written form of a finite double: the 15 digits of
// the largest doubles round up beyond the range, so their text alone reads back as an overflow.
bool readable(const Text& t) {
    static const Text largest = NumberText(std::numeric_limits<double>::max());
    static const Text lowest = NumberText(std::numeric_limits<double>::lowest());
    if (t == largest || t == lowest) return true;
    try {
        StrictNumber(t);
        return true;
    } catch (const RuntimeError&) {
        return false;
    }
}

char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// "inf" or "nan" anywhere, in any case.
bool namesInfinityOrNaN(const Text& t) {
    for (std::size_t i = 0; i + 2 < t.size(); ++i) {
        const char16_t a = lower(t[i]), b = lower(t[i + 1]), c = lower(t[i + 2]);
        if ((a == u'i' && b == u'n' && c == u'f') || (a == u'n' && b == u'a' && c == u'n')) return true;
    }
    return false;
}

// A text for a message: quoted, control characters escaped, long texts shortened.
std::string quoted(const Text& t) {
    constexpr std::size_t Shown = 60;
    std::string out = "\"";
    Text head = t.substr(0, Shown);
    for (char16_t c : head) {
        if (c < 0x20 || c == u'"' || c == u'\\') {
            static const char hex[] = "0123456789ABCDEF";
            out += "\\x";
            out += hex[(c >> 4) & 0xF];
            out += hex[c & 0xF];
        } else {
            out += toUtf8(TextView(&c, 1));
        }
    }
    out += "\"";
    if (t.size() > Shown) out += " (" + std::to_string(t.size()) + " characters)";
    return out;
}

const char* onOff(bool b) { return b ? "visible" : "hidden"; }

struct Guard {
    explicit Guard(int& d) : depth(d) { ++depth; }
    ~Guard() { --depth; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    int& depth;
};

}  // namespace

// --- ActionMonitor --------------------------------------------------------------------------

template <class... Args>
void ActionMonitor::wrap(std::function<void(Args...)>& slot, std::string what, std::function<void(bool)> onEntry) {
    std::function<void(Args...)> inner = slot;
    restore_.push_back([&slot, inner] { slot = inner; });
    slot = [this, inner, what = std::move(what), onEntry = std::move(onEntry)](Args... args) {
        const bool root = depth_ == 0;
        if (onEntry) onEntry(root);
        Guard guard(depth_);
        try {
            if (inner) inner(args...);
        } catch (const RuntimeError& e) {
            if (root) escapes_.push_back({what, e.number()});
            throw;
        }
    };
}

ActionMonitor::ActionMonitor(EMI& window) : window_(window) {
    for (TextBox* box : window.textBoxes()) {
        lastText_[box] = box->text();
        userText_[box] = false;
        // Every box, also one without a Change handler of its own: each change of its text is
        // noted, before the handler runs. With no handler running it is the user's edit.
        wrap(box->change, "the Change handler of " + box->name(), [this, box](bool root) { noteChange(*box, root); });
        if (box->gotFocus) wrap(box->gotFocus, "the GotFocus handler of " + box->name());
        if (box->lostFocus) wrap(box->lostFocus, "the LostFocus handler of " + box->name());
        if (box->keyPress) wrap(box->keyPress, "the KeyPress handler of " + box->name());
    }
    ComboBox& combo = window.Combo1;
    if (combo.click) wrap(combo.click, "the Click handler of Combo1");
    if (combo.keyDown) wrap(combo.keyDown, "the KeyDown handler of Combo1");
    if (combo.keyUp) wrap(combo.keyUp, "the KeyUp handler of Combo1");
    if (combo.keyPress) wrap(combo.keyPress, "the KeyPress handler of Combo1");
    if (combo.gotFocus) wrap(combo.gotFocus, "the GotFocus handler of Combo1");
    if (combo.lostFocus) wrap(combo.lostFocus, "the LostFocus handler of Combo1");
    for (Button* b : window.buttons()) {
        std::function<void(bool)> onEntry;
        if (b == &window.Com) onEntry = [this](bool root) { calculateClicks_ += root ? 1 : 0; };
        if (b->click) wrap(b->click, "the Click handler of " + b->name(), onEntry);
        if (b->gotFocus) wrap(b->gotFocus, "the GotFocus handler of " + b->name());
        if (b->lostFocus) wrap(b->lostFocus, "the LostFocus handler of " + b->name());
    }
    for (MenuItem* m : {&window.Close, &window.Info, &window.Thanks})
        if (m->click) wrap(m->click, "the Click handler of " + m->name);
}

ActionMonitor::~ActionMonitor() {
    // Unwrapped in the reverse order, so every slot gets back the handler it had at first.
    for (auto it = restore_.rbegin(); it != restore_.rend(); ++it) (*it)();
}

void ActionMonitor::beginAction(const RecordingPlatform& platform) {
    escapes_.clear();
    badWrite_.reset();
    messagesBefore_ = platform.messages.size();
}

bool ActionMonitor::userText(const TextBox& box) const {
    const auto it = userText_.find(&box);
    return it != userText_.end() && it->second;
}

// The user's own edit makes the box's text user text. A program write keeps that origin when it
// only cuts the user's text down (a length rule, a trim, the dropped leading zero) or copies the
// text of a box that holds user text; any other text the program writes is its own.
void ActionMonitor::noteChange(TextBox& box, bool byUser) {
    const Text before = lastText_[&box];
    const Text& now = box.text();
    lastText_[&box] = now;
    if (byUser) {
        userText_[&box] = true;
        return;
    }
    const bool figureBox = isOneOf(figureBoxes(window_), box);
    if (figureBox && readable(now)) {
        userText_[&box] = false;
        return;
    }
    bool derived = userText_[&box] && before.find(now) != Text::npos;
    for (const TextBox* other : window_.textBoxes())
        if (!derived && other != &box && userText(*other) && other->text() == now) derived = true;
    userText_[&box] = derived;
    if (derived || badWrite_) return;
    if (figureBox)
        badWrite_ =
            "the program wrote " + quoted(now) + " into " + box.name() + ", which StrictNumber cannot read back";
    else if (namesInfinityOrNaN(now))
        badWrite_ = "the program wrote " + quoted(now) + " into " + box.name() + ", an infinity or NaN";
}

// --- The invariants -------------------------------------------------------------------------

namespace {

std::optional<std::string> figuresBreach(const EMI& window, const ActionMonitor* monitor) {
    if (monitor && monitor->badWrite()) return "invariant 2: " + *monitor->badWrite();
    for (const TextBox* each : window.textBoxes()) {
        const TextBox& box = *each;
        // Without a monitor, only the boxes that the user can never edit are known to hold the
        // program's text.
        const bool programText = monitor ? !monitor->userText(box) : isOneOf(programBoxes(window), box);
        if (!programText) continue;
        if (namesInfinityOrNaN(box.text()))
            return "invariant 2: " + box.name() + " holds " + quoted(box.text()) + ", an infinity or NaN";
        if (isOneOf(figureBoxes(window), box) && !readable(box.text()))
            return "invariant 2: " + box.name() + " holds " + quoted(box.text()) +
                   ", written by the program, which StrictNumber cannot read back";
    }
    return std::nullopt;
}

std::optional<std::string> usabilityBreach(const EMI& window, const RecordingPlatform& platform,
                                           const ActionMonitor* monitor) {
    if (monitor) {
        const std::vector<Message>& messages = platform.messages;
        std::size_t at = std::min(monitor->messagesBefore(), messages.size());
        for (const ActionMonitor::Escape& e : monitor->escapes()) {
            while (at < messages.size() && messages[at].error != e.number) ++at;
            if (at == messages.size())
                return "invariant 3: error " + std::to_string(static_cast<int>(e.number)) + " left " + e.handler +
                       ", but no message reports it with its number";
            ++at;
        }
    }
    if (window.ended()) return std::nullopt;
    if (!window.Frame5.visible && !window.Frame6.visible && !window.canTakeFocus(window.Com, false)) {
        return std::string(
                   "invariant 3: neither the notes nor the about panel is open, but CALCULATE cannot be "
                   "clicked (") +
               (window.Com.enabled ? "enabled" : "disabled") + ", " + onOff(window.shown(window.Com)) +
               (window.covered(window.Com) ? ", covered" : "") + ")";
    }
    if (const Control* f = window.focus(); f && !(window.shown(*f) && f->enabled))
        return "invariant 3: the focus rests on " + f->name() + ", which is " +
               (window.shown(*f) ? "disabled" : "hidden");
    // Keys typed would go into it unseen.
    if (const Control* f = window.focus(); f && window.covered(*f))
        return "invariant 3: the focus rests on " + f->name() + ", which a panel in view covers";
    return std::nullopt;
}

enum class Enabled { Yes, No, Any, WhenTotalNonZero };

struct PanelRow {
    const char* name;
    bool main;    // Frame1 and Frame2
    bool status;  // Frame3
    bool notes;   // Frame5
    const char16_t* additionalCaption;
    const char16_t* notesCaption;
    bool calculateEnabled;
    Enabled additionalEnabled;
};

// The panel state table; the about panel (Frame6) may lie over any row and changes nothing in it.
constexpr std::array<PanelRow, 5> PanelRows = {{
    {"main", true, false, false, u"&ADDITIONAL", u"N&OTES", true, Enabled::Any},
    {"status", false, true, false, u"B&ASIC", u"N&OTES", true, Enabled::Yes},
    {"status, after a visit to the notes", true, true, false, u"B&ASIC", u"N&OTES", true, Enabled::WhenTotalNonZero},
    {"notes, opened from main", false, false, true, u"&ADDITIONAL", u"&OK", false, Enabled::No},
    {"notes, opened from status", false, true, true, u"B&ASIC", u"&OK", false, Enabled::No},
}};

bool totalNonZero(const TextBox& total) {
    try {
        return StrictNumber(total.text()) != 0;
    } catch (const RuntimeError&) {
        return LenientNumber(total.text()) != 0;
    }
}

std::optional<std::string> panelBreach(const EMI& w) {
    const std::string frames = std::string("Frame1 ") + onOff(w.Frame1.visible) + ", Frame2 " +
                               onOff(w.Frame2.visible) + ", Frame3 " + onOff(w.Frame3.visible) + ", Frame5 " +
                               onOff(w.Frame5.visible);
    if (w.Frame1.visible != w.Frame2.visible)
        return "invariant 4: the two frames of the main panel differ (" + frames + ")";
    const PanelRow* row = nullptr;
    for (const PanelRow& r : PanelRows)
        if (r.main == w.Frame1.visible && r.status == w.Frame3.visible && r.notes == w.Frame5.visible) row = &r;
    if (row == nullptr) return "invariant 4: no row of the panel table has " + frames;
    const std::string in = std::string("invariant 4: in the panel state \"") + row->name + "\" ";
    if (w.Command2.caption != row->additionalCaption)
        return in + "Command2 must read " + quoted(row->additionalCaption) + ", not " + quoted(w.Command2.caption);
    if (w.Command3.caption != row->notesCaption)
        return in + "Command3 must read " + quoted(row->notesCaption) + ", not " + quoted(w.Command3.caption);
    if (w.Com.enabled != row->calculateEnabled)
        return in + "Com must be " + (row->calculateEnabled ? "enabled" : "disabled");
    bool wanted = w.Command2.enabled;
    switch (row->additionalEnabled) {
        case Enabled::Yes: wanted = true; break;
        case Enabled::No: wanted = false; break;
        case Enabled::Any: break;
        case Enabled::WhenTotalNonZero: wanted = totalNonZero(w.Text13); break;
    }
    if (w.Command2.enabled != wanted)
        return in + "Command2 must be " + (wanted ? "enabled" : "disabled") + " (total payable " +
               quoted(w.Text13.text()) + ")";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> checkInvariants(const EMI& window, const RecordingPlatform& platform,
                                           const ActionMonitor* monitor) {
    if (auto breach = figuresBreach(window, monitor)) return breach;
    if (auto breach = usabilityBreach(window, platform, monitor)) return breach;
    if (auto breach = panelBreach(window)) return breach;
    if (!window.busy() && window.Frame4.visible)
        return std::string("invariant 5: the busy overlay Frame4 is visible while no handler runs");
    return std::nullopt;
}

}  // namespace morvelin
