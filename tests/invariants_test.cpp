// The invariant checker: it accepts what the window really does and catches each kind of breach.
// Each row plays a scenario with the checker watching every line, then (for a breach) puts the
// window into a state that breaks one invariant and expects that invariant to be named.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/errors.h"
#include "tools/script/invariants.h"
#include "tools/script/script_runner.h"

namespace {

using namespace morvelin;

// One scenario. rows() fills these fields by position, so a new field belongs at the end, with a
// default, or all the rows must change. A function left as {} is empty and the test skips it.
struct Row {
    std::string name;
    std::vector<std::string> lines;                                         // played first, each checked
    std::function<void(EMI&)> beforeMonitor;                                // changes made before the monitor watches
    std::function<void(EMI&, ActionMonitor&, RecordingPlatform&)> breakIt;  // the breach itself
    bool withMonitor = true;  // false: checked with what the window alone shows
    int invariant = 0;        // the invariant named; 0: none breached
};

// Fills four boxes and clicks Com, the common start of the rows that go on to "click Command2".
// Those rows append their own lines to it.
const std::vector<std::string> Instalment = {"type Text2 100000", "type Text3 12", "type Text4 12", "type Text5 10",
                                             "click Com"};

// Appends b to a copy of a, so the shared Instalment stays as it is. A bare braced list cannot be
// an operand of +, which is why the rows spell out std::vector<std::string> on the right-hand
// side.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<Row> rows() {
    auto set = [](auto f) { return std::function<void(EMI&, ActionMonitor&, RecordingPlatform&)>(f); };
    return {
        // What the window does on its own holds every invariant.
        {"start", {}, {}, {}, true, 0},
        {"instalment_then_status",
         Instalment + std::vector<std::string>{"click Command2", "type Text1 3", "click Com"},
         {},
         {},
         true,
         0},
        {"notes_from_main_and_back", {"click Command3", "click Command3"}, {}, {}, true, 0},
        {"notes_over_status_and_back",
         Instalment + std::vector<std::string>{"click Command2", "click Command3", "click Command3", "click Com"},
         {},
         {},
         true,
         0},
        {"about_over_notes", {"click Command3", "click Info", "click Command4"}, {}, {}, true, 0},
        {"about_over_a_field", {"type Text5 10", "click Info", "click Command4"}, {}, {}, true, 0},
        {"rate_search",
         {"pick Rate of Interest", "type Text2 100000", "type Text3 12", "type Text4 12", "type Text6 9000",
          "key Text6 Enter"},
         {},
         {},
         true,
         0},
        // Pasted garbage is the user's text; the errors it causes are reported with their numbers.
        {"pasted_garbage",
         {"paste Text2 nan", "paste Text5 abc", "paste Text4 abcdefgh", "click Com"},
         {},
         {},
         true,
         0},
        {"ended", {"click Command1"}, {}, {}, true, 0},
        // The largest double, written with 15 digits as the window writes figures, rounds up
        // beyond the range: a finite figure all the same, whose overflow is reported.
        {"largest_double_written",
         {"pick Total Number of Installments", "type Text2 100000", "type Text4 12", "type Text5 10",
          "paste Text6 1.7976931348623157e308", "click Com"},
         {},
         {},
         true,
         0},

        {"result_box_names_nan",
         {},
         {},
         set([](EMI& w, ActionMonitor&, RecordingPlatform&) { w.Text7.setText(u"NaN"); }),
         false,
         2},
        {"result_box_beyond_the_largest_written_double",
         {},
         {},
         set([](EMI& w, ActionMonitor&, RecordingPlatform&) { w.Text9.setText(u"1.79769313486233E+308"); }),
         false,
         2},
        {"result_box_beyond_double_range",
         {},
         {},
         set([](EMI& w, ActionMonitor&, RecordingPlatform&) { w.Text9.setText(u"1e400"); }),
         false,
         2},
        {"program_writes_no_figure",
         {},
         [](EMI& w) { w.Thanks.click = [&w] { w.Text3.setText(u"1.#INF"); }; },
         set([](EMI& w, ActionMonitor& m, RecordingPlatform& p) {
             m.beginAction(p);
             w.userClick(w.Thanks);
         }),
         true,
         2},
        {"error_escapes_unreported",
         {"paste Text2 ."},
         {},
         set([](EMI& w, ActionMonitor& m, RecordingPlatform& p) {
             // A toolkit binding that raises the click without the window's error report.
             m.beginAction(p);
             try {
                 w.Com.click();
             } catch (const RuntimeError&) {
             }
         }),
         true,
         3},
        {"calculate_hidden",
         {},
         {},
         set([](EMI& w, ActionMonitor&, RecordingPlatform&) { w.Com.visible = false; }),
         true,
         3},
        {"focus_on_hidden_box",
         {},
         {},
         set([](EMI& w, ActionMonitor&, RecordingPlatform&) { w.setFocus(w.Text1); }),
         true,
         3},
        {"focus_under_the_about_panel",
         {"type Text2 5", "click Info"},
         {},
         set([](EMI& w, ActionMonitor&, RecordingPlatform&) { w.setFocus(w.Text2); }),
         true,
         3},
        {"notes_with_calculate_enabled",
         {"click Command3"},
         {},
         set([](EMI& w, ActionMonitor&, RecordingPlatform&) { w.Com.enabled = true; }),
         true,
         4},
        {"status_with_main_caption",
         Instalment + std::vector<std::string>{"click Command2"},
         {},
         set([](EMI& w, ActionMonitor&, RecordingPlatform&) { w.Command2.caption = u"&ADDITIONAL"; }),
         true,
         4},
        {"main_panel_half_hidden",
         {"focus Text2"},
         {},
         set([](EMI& w, ActionMonitor&, RecordingPlatform&) { w.Frame2.visible = false; }),
         true,
         4},
        {"no_panel_at_all",
         {"focus Com"},
         {},
         set([](EMI& w, ActionMonitor&, RecordingPlatform&) {
             w.Frame1.visible = false;
             w.Frame2.visible = false;
         }),
         true,
         4},
        {"status_after_notes_additional_off",
         Instalment + std::vector<std::string>{"click Command2", "click Command3", "click Command3"},
         {},
         set([](EMI& w, ActionMonitor&, RecordingPlatform&) { w.Command2.enabled = false; }),
         true,
         4},
        {"overlay_at_rest",
         {},
         {},
         set([](EMI& w, ActionMonitor&, RecordingPlatform&) { w.Frame4.visible = true; }),
         true,
         5},
    };
}

// Without this GoogleTest would print a Row as raw bytes; the name is enough to find it.
void PrintTo(const Row& row, std::ostream* os) { *os << row.name; }

class Invariants : public testing::TestWithParam<Row> {};

// Plays the lines with a check after each, applies the breach, then checks once more. A row
// without lines or breach still gets that last check, on the window as it starts.
TEST_P(Invariants, NamesTheBreach) {
    const Row& row = GetParam();
    std::ostringstream out;
    std::ostringstream notes;
    // The runner provides both the window and the platform, so it must outlive the reference w and
    // the monitor made from it below.
    ScriptRunner runner(out, notes);
    EMI& w = runner.window();
    // Has to come before the monitor is built, so that this preparation is not watched as part of
    // an action.
    if (row.beforeMonitor) row.beforeMonitor(w);
    ActionMonitor monitor(w);
    for (const std::string& line : row.lines) {
        // Opened before the line runs, so that whatever the line changes or raises belongs to this
        // action and not to the previous one.
        monitor.beginAction(runner.platform());
        runner.run(line);
        const auto breach = checkInvariants(w, runner.platform(), &monitor);
        // The scenario itself must hold the invariants. Stopping here keeps a breach in the
        // preparation from being taken for the one that breakIt makes.
        ASSERT_FALSE(breach) << line << ": " << *breach;
    }
    if (row.breakIt) row.breakIt(w, monitor, runner.platform());
    // With a null monitor the checker has just the state of the window and the platform to go by,
    // which must be enough for the rows that set withMonitor to false.
    const auto breach = checkInvariants(w, runner.platform(), row.withMonitor ? &monitor : nullptr);
    if (row.invariant == 0) {
        // The message is built only when the expectation fails, that is when there is a breach, so
        // an empty one is not dereferenced.
        EXPECT_FALSE(breach) << *breach;
    } else {
        ASSERT_TRUE(breach);
        // rfind with position 0 matches at the start of the text alone, so the result 0 means that
        // the message begins with the expected number. The colon keeps a number from matching a
        // longer one that starts with the same digit.
        EXPECT_EQ(breach->rfind("invariant " + std::to_string(row.invariant) + ":", 0), 0u) << *breach;
    }
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, Invariants, testing::ValuesIn(rows()),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

}  // namespace
