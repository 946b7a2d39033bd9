// The plan session that the schedule window and the driver both hold: each entry taken or refused
// with its message, the plan then as it was; the plan computed once for each state; plan files
// saved whole and opened, a pipe refused at once, and a failed save that leaves the old file whole.
#include "loan/plan_session.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "tests/loan/plan_changes.h"
#include "tests/scratch_folder.h"
#include "tests/ui/file_size_limit.h"

namespace {

using namespace morvelin;
using morvelin::test::calculated;
using morvelin::test::extra;
using morvelin::test::prepay;
using morvelin::test::rate;
using morvelin::test::ScratchFolder;

// 250,000 over 240 months at 9 %.
const LoanFigures Mortgage = calculated(u"250000", u"240", u"12", u"9");

using Step = std::function<std::optional<Text>(PlanSession&)>;

Step adding(PlanChange c) {
    return [c](PlanSession& s) { return s.addChange(c); };
}
Step replacing(std::ptrdiff_t index, PlanChange c) {
    return [index, c](PlanSession& s) { return s.replaceChange(index, c); };
}
Step removing(std::ptrdiff_t index) {
    return [index](PlanSession& s) { return s.removeChange(index); };
}
Step dating(const char* typed) {
    return [typed](PlanSession& s) { return s.setFirstInstalment(typed); };
}
Step clearing() {
    return [](PlanSession& s) {
        s.clearChanges();
        return std::optional<Text>();
    };
}

struct Entry {
    const char* name;
    Plan before;
    Step step;
    const char* message;  // nullptr: taken
    Plan after;
};

void PrintTo(const Entry& e, std::ostream* os) { *os << e.name; }

class Entries : public testing::TestWithParam<Entry> {};

TEST_P(Entries, AreTakenOrSaidWhyNot) {
    const Entry& e = GetParam();
    PlanSession session;
    session.planOn(Mortgage);
    session.setPlan(e.before);
    const std::optional<Text> said = e.step(session);
    EXPECT_EQ(said ? toUtf8(*said) : std::string("taken"), e.message ? e.message : "taken");
    EXPECT_EQ(session.plan(), e.after);
    // What is shown is the plan on the loan, as the core computes it.
    const auto shown = session.comparison();
    const auto computed = comparePlan(Mortgage, e.after);
    ASSERT_TRUE(std::holds_alternative<PlanComparison>(shown));
    ASSERT_TRUE(std::holds_alternative<PlanComparison>(computed));
    EXPECT_EQ(std::get<PlanComparison>(shown), std::get<PlanComparison>(computed));
}

const std::optional<Date> February = parseDate("2027-02-01");
const Plan OnePrepayment{std::nullopt, {prepay(12, u"50000")}};
const Plan TwoChanges{February, {prepay(12, u"50000"), rate(36, u"9.5")}};

INSTANTIATE_TEST_SUITE_P(
    Table, Entries,
    testing::Values(
        Entry{"a_change_added",
              OnePrepayment,
              adding(rate(36, u"9.5")),
              nullptr,
              {std::nullopt, {prepay(12, u"50000"), rate(36, u"9.5")}}},
        Entry{"a_figure_that_is_no_amount",
              {},
              adding(prepay(3, u"12.345")),
              "The amount must be a sum of money above 0, with at most 2 decimals.",
              {}},
        Entry{"a_figure_that_is_no_rate",
              {},
              adding(rate(3, u"0.001")),
              "The rate must be a yearly percent from 0.01 to below 100, with at most 4 decimals.",
              {}},
        Entry{"an_installment_out_of_range",
              {},
              adding(prepay(10000, u"1")),
              "The installment number must be a whole number from 1 to 9999.",
              {}},
        Entry{"a_regular_payment_that_ends_before_it_starts",
              {},
              adding(extra(12, 6, u"100")),
              "A regular payment must end at a later installment than the one it starts with.",
              {}},
        Entry{"beyond_the_end", OnePrepayment, adding(prepay(200, u"10")),
              "It lies beyond the end of the plan, whose last installment is 153.", OnePrepayment},
        Entry{"more_than_is_owed",
              {},
              adding(prepay(1, u"300000")),
              "It is more than the principal still owed after installment 1 (249625.69).",
              {}},
        Entry{"a_change_edited",
              TwoChanges,
              replacing(1, rate(36, u"8", Keep::Term)),
              nullptr,
              {February, {prepay(12, u"50000"), rate(36, u"8", Keep::Term)}}},
        Entry{"an_edit_the_plan_refuses", TwoChanges, replacing(0, prepay(12, u"300000")),
              "It is more than the principal still owed after installment 12 (245318.29).", TwoChanges},
        Entry{"an_edit_of_no_change", OnePrepayment, replacing(1, prepay(24, u"1")),
              "There is no change 2 in the list.", OnePrepayment},
        Entry{"a_change_removed", TwoChanges, removing(0), nullptr, {February, {rate(36, u"9.5")}}},
        Entry{"no_such_change_to_remove", OnePrepayment, removing(1), "There is no change 2 in the list.",
              OnePrepayment},
        Entry{"no_change_0", OnePrepayment, removing(-1), "There is no change 0 in the list.", OnePrepayment},
        Entry{"changes_cleared", TwoChanges, clearing(), nullptr, {February, {}}},
        Entry{"a_first_date", OnePrepayment, dating("2027-02-01"), nullptr, {February, OnePrepayment.changes}},
        Entry{"a_first_date_with_blanks", {}, dating(" 2027-02-01 "), nullptr, {February, {}}},
        Entry{"no_day_of_the_calendar", TwoChanges, dating("2027-02-30"),
              "The first installment's date must be a day of the form YYYY-MM-DD.", TwoChanges},
        Entry{"no_date_of_that_form",
              {},
              dating("1.2.2027"),
              "The first installment's date must be a day of the form YYYY-MM-DD.",
              {}},
        Entry{"dates_removed", TwoChanges, dating(""), nullptr, {std::nullopt, TwoChanges.changes}}),
    [](const testing::TestParamInfo<Entry>& info) { return std::string(info.param.name); });

// Without a loan nothing can be planned on; a loan without a schedule says why the plan cannot be
// computed.
TEST(PlanSession, NeedsALoan) {
    PlanSession session;
    EXPECT_EQ(session.addChange(prepay(12, u"1")), u"There is no loan to plan on.");
    EXPECT_EQ(session.report(), nullptr);
    EXPECT_EQ(std::get<Text>(session.comparison()), u"There is no loan to plan on.");
    session.planOn(LoanFigures{});
    EXPECT_EQ(session.report(), nullptr);
    ASSERT_TRUE(session.refusal());
    EXPECT_EQ(std::get<Text>(session.comparison()), *session.refusal());
    EXPECT_TRUE(session.plan().changes.empty());
}

// The plan is computed once for each plan on each loan: asked again, it is the same report; another
// loan, or another plan, computes it again.
TEST(PlanSession, ComputesOnceForEachState) {
    PlanSession session;
    session.planOn(Mortgage);
    ASSERT_FALSE(session.addChange(prepay(12, u"50000")));
    const std::shared_ptr<PlanReport> added = session.report();
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(session.optionsToCome());
    session.completeOptions();
    EXPECT_FALSE(session.optionsToCome());
    EXPECT_TRUE(added->comparison().keepTerm);
    const std::uint64_t revision = session.revision();
    session.planOn(Mortgage);
    EXPECT_EQ(session.report(), added);
    EXPECT_EQ(session.revision(), revision);

    const LoanFigures shorter = calculated(u"250000", u"120", u"12", u"9");
    session.planOn(shorter);
    EXPECT_GT(session.revision(), revision);
    const std::shared_ptr<PlanReport> again = session.report();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, added);
    EXPECT_EQ(again->loan(), shorter);
    EXPECT_EQ(session.report(), again);
}

std::string reason(int error) { return std::error_code(error, std::generic_category()).message(); }

// Puts a file's loan on the main panel as the window's typing does, noting what it put.
struct Typer {
    std::vector<PlanLoan> typed;
    std::optional<Text> failure;
    LoanTyper typer() {
        return [this](const PlanLoan& loan) {
            if (!failure) typed.push_back(loan);
            return failure;
        };
    }
};

const PlanLoan TypedMortgage{0, {u"250000", u"240", u"12", u"9", std::nullopt}};

// Saved and opened again: the file's loan goes to the main panel and its plan is taken.
TEST(PlanSession, SavesAndOpensPlans) {
    ScratchFolder folder;
    ASSERT_TRUE(folder.made());
    const std::string path = folder.file("mortgage.morvelin");
    PlanSession saving;
    saving.planOn(Mortgage);
    saving.setPlan(TwoChanges);
    EXPECT_FALSE(saving.save(path, TypedMortgage));
    EXPECT_EQ(test::contents(path), writePlanFile({TypedMortgage, TwoChanges}));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"mortgage.morvelin"});

    PlanSession opening;
    Typer main;
    EXPECT_FALSE(opening.open(path, main.typer()));
    EXPECT_EQ(opening.plan(), TwoChanges);
    EXPECT_EQ(main.typed, std::vector<PlanLoan>{TypedMortgage});
}

// The offers kept beside the plan: this loan's fee, and two offers.
OfferList twoOffers() {
    OfferList offers;
    EXPECT_FALSE(offers.setUpfrontFee(0, {u"500"}, {}));
    EXPECT_FALSE(offers.add(u"A", {u"250000", u"240", u"12", Quote::Rate, u"8.5"}));
    EXPECT_FALSE(offers.add({u"B",
                             {u"250000", u"300", u"12", Quote::Instalment, u"2000"},
                             {UpfrontFee{u"1", true, FeeWay::Financed}, u"0", u"0", {}}}));
    return offers;
}

PlanOffers keptIn(const OfferList& list) { return {list.thisLoanCosts(), list.kept()}; }

// The offers kept beside the plan are saved with it, and opened with it in place of those kept then.
TEST(PlanSession, SavesAndOpensOffersWithThePlan) {
    ScratchFolder folder;
    ASSERT_TRUE(folder.made());
    const std::string path = folder.file("offers.morvelin");
    OfferList saved = twoOffers();
    PlanSession saving;
    saving.keepOffers(&saved);
    saving.planOn(Mortgage);
    saving.setPlan(TwoChanges);
    EXPECT_FALSE(saving.save(path, TypedMortgage));
    EXPECT_EQ(test::contents(path), writePlanFile({TypedMortgage, TwoChanges, keptIn(saved)}));

    OfferList opened;
    ASSERT_FALSE(opened.add(u"gone", {u"1000", u"10", u"12", Quote::Rate, u"5"}));
    PlanSession opening;
    opening.keepOffers(&opened);
    Typer main;
    EXPECT_FALSE(opening.open(path, main.typer()));
    EXPECT_EQ(keptIn(opened), keptIn(saved));
    EXPECT_EQ(opening.plan(), TwoChanges);

    // A session that keeps no offers saves none, and leaves a file's alone.
    PlanSession plain;
    EXPECT_FALSE(plain.open(path, main.typer()));
    EXPECT_EQ(plain.plan(), TwoChanges);
    EXPECT_FALSE(plain.save(path, TypedMortgage));
    EXPECT_EQ(test::contents(path), writePlanFile({TypedMortgage, TwoChanges}));
}

// A file whose loan the main panel refuses leaves the offers kept as they were.
TEST(PlanSession, ARefusedFileLeavesTheOffers) {
    ScratchFolder folder;
    ASSERT_TRUE(folder.made());
    const std::string path = folder.file("offers.morvelin");
    OfferList inFile = twoOffers();
    ASSERT_TRUE(test::write(path, writePlanFile({TypedMortgage, TwoChanges, keptIn(inFile)})));
    OfferList kept;
    ASSERT_FALSE(kept.add(u"mine", {u"1000", u"10", u"12", Quote::Rate, u"5"}));
    const PlanOffers before = keptIn(kept);
    PlanSession session;
    session.keepOffers(&kept);
    Typer main{{}, Text(u"the calculator says \"No.\"")};
    EXPECT_TRUE(session.open(path, main.typer()));
    EXPECT_EQ(keptIn(kept), before);
    EXPECT_EQ(session.plan(), Plan{});
}

struct Refusal {
    const char* name;
    std::function<bool(const std::string&)> make;  // makes what the path names
    std::optional<Text> typing;                    // what the main panel says of the file's loan
    std::string why;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class Refusals : public testing::TestWithParam<Refusal> {};

bool aPlan(const std::string& path) { return test::write(path, writePlanFile({TypedMortgage, TwoChanges})); }

// A file that cannot be opened, a pipe among them, is refused at once: the message names it and
// says why, and the plan, its figures and the main panel stay as they were.
TEST_P(Refusals, LeaveThePlanAsItWas) {
    const Refusal& r = GetParam();
    ScratchFolder folder;
    ASSERT_TRUE(folder.made());
    const std::string path = folder.file("plan.morvelin");
    ASSERT_TRUE(r.make(path));
    PlanSession session;
    session.planOn(Mortgage);
    ASSERT_FALSE(session.addChange(prepay(3, u"1000")));
    const Plan before = session.plan();
    const std::shared_ptr<PlanReport> shown = session.report();
    Typer main{{}, r.typing};
    const std::optional<Text> refused = session.open(path, main.typer());
    EXPECT_EQ(refused ? toUtf8(*refused) : std::string("opened"), "The plan " + path + " cannot be opened: " + r.why);
    EXPECT_EQ(session.plan(), before);
    EXPECT_EQ(session.report(), shown);
    EXPECT_TRUE(main.typed.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, Refusals,
    testing::Values(Refusal{"nothing", [](const std::string&) { return true; }, std::nullopt, reason(ENOENT) + "."},
                    Refusal{"a_folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0777) == 0; },
                            std::nullopt, "it is a folder."},
                    Refusal{"a_pipe", [](const std::string& p) { return ::mkfifo(p.c_str(), 0666) == 0; }, std::nullopt,
                            "it is not a regular file."},
                    Refusal{
                        "too_large",
                        [](const std::string& p) { return test::write(p, std::string(MostPlanFileBytes + 1, ' ')); },
                        std::nullopt, "it is larger than 1 MiB."},
                    Refusal{"no_plan", [](const std::string& p) { return test::write(p, "[]"); }, std::nullopt,
                            "it is not a JSON object."},
                    Refusal{"a_loan_the_main_panel_refuses", aPlan, Text(u"the calculator says \"No.\""),
                            "the calculator says \"No.\"."}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// Without a main panel to put its loan on, no plan opens.
TEST(PlanSession, OpensOnlyWithAMainPanel) {
    ScratchFolder folder;
    ASSERT_TRUE(folder.made());
    const std::string path = folder.file("plan.morvelin");
    ASSERT_TRUE(aPlan(path));
    PlanSession session;
    EXPECT_EQ(session.open(path, {}),
              fromUtf8("The plan " + path + " cannot be opened: there is no main panel to put its loan on."));
    EXPECT_EQ(session.plan(), Plan{});
}

// A disk that fills up while the plan is written: the message says so, the old file stays whole and
// no temporary file is left beside it.
TEST(PlanSession, FailedSaveLeavesTheOldFile) {
    ScratchFolder folder;
    ASSERT_TRUE(folder.made());
    const std::string path = folder.file("plan.morvelin");
    const std::string old = "{\"format\": \"morvelin-plan\"}";
    ASSERT_TRUE(test::write(path, old));
    PlanSession session;
    session.planOn(Mortgage);
    session.setPlan(TwoChanges);
    for (const rlim_t room : {rlim_t{0}, rlim_t{10}}) {
        std::optional<Text> failed;
        {
            FileSizeLimit limit(room);
            ASSERT_TRUE(limit.set());
            failed = session.save(path, TypedMortgage);
        }
        ASSERT_TRUE(failed);
        EXPECT_EQ(toUtf8(*failed),
                  "The file " + path + " could not be written: " + reason(EFBIG) + ". Nothing was saved.");
        EXPECT_EQ(test::contents(path), old);
        EXPECT_EQ(folder.names(), std::vector<std::string>{"plan.morvelin"});
    }
}

}  // namespace
