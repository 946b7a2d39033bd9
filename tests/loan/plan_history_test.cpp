// A plan's edits undone and redone, as the schedule window and the driver hold them in the plan
// session, and whether the plan differs from the one last saved or opened.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "loan/plan_history.h"
#include "loan/plan_session.h"
#include "tests/loan/plan_changes.h"
#include "tests/scratch_folder.h"

namespace {

using namespace morvelin;
using morvelin::test::calculated;
using morvelin::test::prepay;
using morvelin::test::rate;

const LoanFigures Mortgage = calculated(u"250000", u"240", u"12", u"9");
const PlanLoan TypedMortgage{0, {u"250000", u"240", u"12", u"9", std::nullopt}};

using Step = std::function<void(PlanSession&)>;

const Step Add12 = [](PlanSession& s) { EXPECT_FALSE(s.addChange(prepay(12, u"50000"))); };
const Step Add36 = [](PlanSession& s) { EXPECT_FALSE(s.addChange(rate(36, u"9.5"))); };
const Step Replace0 = [](PlanSession& s) { EXPECT_FALSE(s.replaceChange(0, prepay(12, u"20000"))); };
const Step Remove0 = [](PlanSession& s) { EXPECT_FALSE(s.removeChange(0)); };
const Step Clear = [](PlanSession& s) { s.clearChanges(); };
const Step Date = [](PlanSession& s) { EXPECT_FALSE(s.setFirstInstalment("2027-02-01")); };
const Step Undo = [](PlanSession& s) { EXPECT_TRUE(s.undo()); };
const Step Redo = [](PlanSession& s) { EXPECT_TRUE(s.redo()); };
const Step NothingToUndo = [](PlanSession& s) { EXPECT_FALSE(s.undo()); };
const Step NothingToRedo = [](PlanSession& s) { EXPECT_FALSE(s.redo()); };
const Step Discard = [](PlanSession& s) { s.discardChanges(); };
const Step Refused = [](PlanSession& s) { EXPECT_TRUE(s.addChange(prepay(240, u"10"))); };

struct Case {
    const char* name;
    std::vector<Step> steps;
    Plan plan;
    bool modified;
    bool canUndo;
    bool canRedo;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Plan One{std::nullopt, {prepay(12, u"50000")}};
const Plan Two{std::nullopt, {prepay(12, u"50000"), rate(36, u"9.5")}};
const Plan Edited{std::nullopt, {prepay(12, u"20000")}};
const Plan Dated{parseDate("2027-02-01"), {}};

class Edits : public testing::TestWithParam<Case> {};

// Each step on a fresh session: the plan, whether it is modified, and what can be undone or redone.
TEST_P(Edits, AreUndoneAndRedone) {
    const Case& c = GetParam();
    PlanSession session;
    session.planOn(Mortgage);
    for (const Step& step : c.steps) step(session);
    EXPECT_EQ(session.plan(), c.plan);
    EXPECT_EQ(session.modified(), c.modified);
    EXPECT_EQ(session.canUndo(), c.canUndo);
    EXPECT_EQ(session.canRedo(), c.canRedo);
    // What is computed is the plan as it now stands.
    const auto shown = session.comparison();
    const auto computed = comparePlan(Mortgage, c.plan);
    ASSERT_TRUE(std::holds_alternative<PlanComparison>(shown));
    ASSERT_TRUE(std::holds_alternative<PlanComparison>(computed));
    EXPECT_EQ(std::get<PlanComparison>(shown), std::get<PlanComparison>(computed));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Edits,
    testing::Values(
        Case{"fresh", {NothingToUndo, NothingToRedo}, Plan{}, false, false, false},
        Case{"added", {Add12}, One, true, true, false},
        Case{"added_and_undone", {Add12, Undo}, Plan{}, false, false, true},
        Case{"undone_and_redone", {Add12, Add36, Undo, Undo, Redo}, One, true, true, true},
        Case{"redone_to_the_end", {Add12, Add36, Undo, Undo, Redo, Redo, NothingToRedo}, Two, true, true, false},
        Case{"a_new_edit_drops_the_redo", {Add12, Add36, Undo, Replace0}, Edited, true, true, false},
        Case{"removed_and_undone", {Add12, Add36, Remove0, Undo}, Two, true, true, true},
        Case{"cleared_and_undone", {Add12, Add36, Clear, Undo}, Two, true, true, true},
        Case{"the_date_undone", {Date, Undo}, Plan{}, false, false, true},
        Case{"the_date", {Date}, Dated, true, true, false},
        Case{"a_refusal_is_no_edit", {Add12, Refused}, One, true, true, false},
        Case{"back_to_what_was_saved", {Add12, Add36, Undo, Undo}, Plan{}, false, false, true},
        Case{"discarded", {Add12, Add36, Discard}, Plan{}, false, true, false},
        Case{"a_discard_undone", {Add12, Add36, Discard, Undo}, Two, true, true, true},
        Case{"nothing_to_discard", {Discard}, Plan{}, false, false, false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Saved, the plan is no longer modified, and an undo makes it so again; an opened plan starts with
// nothing to undo and is not modified.
TEST(PlanSession, SavedAndOpenedPlansAreNotModified) {
    test::ScratchFolder folder;
    ASSERT_TRUE(folder.made());
    const std::string path = folder.file("plan.morvelin");
    PlanSession session;
    session.planOn(Mortgage);
    Add12(session);
    Add36(session);
    ASSERT_FALSE(session.save(path, TypedMortgage));
    EXPECT_FALSE(session.modified());
    EXPECT_TRUE(session.canUndo());
    Undo(session);
    EXPECT_TRUE(session.modified());
    Redo(session);
    EXPECT_FALSE(session.modified());
    Remove0(session);
    session.discardChanges();
    EXPECT_EQ(session.plan(), Two);

    PlanSession opening;
    opening.planOn(Mortgage);
    Add12(opening);
    const auto typer = [&opening](const PlanLoan&) {
        opening.planOn(Mortgage);
        return std::optional<Text>();
    };
    ASSERT_FALSE(opening.open(path, typer));
    EXPECT_EQ(opening.plan(), Two);
    EXPECT_FALSE(opening.modified());
    EXPECT_FALSE(opening.canUndo());
    EXPECT_FALSE(opening.canRedo());
    Remove0(opening);
    EXPECT_TRUE(opening.modified());
    // A file that is no plan leaves the plan, its history and its mark as they were.
    EXPECT_TRUE(opening.open(folder.file("missing.morvelin"), typer));
    EXPECT_TRUE(opening.modified());
    Undo(opening);
    EXPECT_EQ(opening.plan(), Two);
}

Plan withChanges(std::size_t n) {
    Plan p;
    p.changes.assign(n, prepay(1, u"1"));
    return p;
}

struct Limit {
    const char* name;
    std::size_t edits;  // each keeping a plan of `changes` changes
    std::size_t changes;
    std::size_t undoable;  // how many undos go back
};

void PrintTo(const Limit& l, std::ostream* os) { *os << l.name; }

class Limits : public testing::TestWithParam<Limit> {};

// The oldest steps go beyond the most steps or the most changes kept; the newest always stays.
TEST_P(Limits, KeepTheNewestSteps) {
    const Limit& l = GetParam();
    PlanHistory history;
    for (std::size_t i = 0; i < l.edits; ++i) history.edited(withChanges(l.changes));
    std::size_t undone = 0;
    Plan now;
    while (std::optional<Plan> back = history.undo(now)) {
        now = std::move(*back);
        ++undone;
    }
    EXPECT_EQ(undone, l.undoable);
}

INSTANTIATE_TEST_SUITE_P(Table, Limits,
                         testing::Values(Limit{"a_few", 3, 1, 3},
                                         Limit{"the_most_steps", MostUndoSteps, 1, MostUndoSteps},
                                         Limit{"one_step_too_many", MostUndoSteps + 1, 1, MostUndoSteps},
                                         Limit{"the_most_changes", 2, MostKeptChanges / 2, 2},
                                         Limit{"more_changes", 3, MostKeptChanges / 2, 2},
                                         Limit{"one_plan_beyond_them", 2, MostKeptChanges + 1, 1}),
                         [](const testing::TestParamInfo<Limit>& info) { return std::string(info.param.name); });

}  // namespace
