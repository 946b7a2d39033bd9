#pragma once
// The plan a user works on, as every front end holds it (the schedule window, the driver): the
// loan it is planned on, the first installment's date and the changes entered one at a time, the
// plan computed on the loan once for each of its states, and its file saved whole and opened again.
// Each entry is taken or refused with the reason, the plan then as it was; every rule and every
// message is here, and a front end only shows them. Figures come in the plain form "1234.56",
// whatever decimal sign the user typed. Its edits can be undone and redone, and it knows whether the
// plan differs from the one last saved or opened, so that no edit is lost unasked.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "loan/offer_list.h"
#include "loan/plan.h"
#include "loan/plan_file.h"
#include "loan/plan_history.h"
#include "loan/plan_report.h"

namespace morvelin {

// Puts a plan file's loan on the main panel as a person would type it, or says why it cannot (the
// panel is left as it was then): putOnMainPanel of calc/plan_loan.h on the front end's window.
using LoanTyper = std::function<std::optional<Text>(const PlanLoan&)>;

class PlanSession {
public:
    PlanSession();
    PlanSession(const PlanSession&) = delete;
    PlanSession& operator=(const PlanSession&) = delete;
    ~PlanSession();

    // The loan planned on, as CALCULATE left it, with its schedule when the front end has it (it
    // stands for the plan's rows before the first change); none while there is no loan to plan on.
    void planOn(std::optional<LoanFigures> loan, std::shared_ptr<const Schedule> schedule = nullptr);
    const std::optional<LoanFigures>& loan() const { return loan_; }
    const Plan& plan() const { return plan_; }
    // Grows each time the plan, the loan or the plan's figures change.
    std::uint64_t revision() const { return revision_; }

    // What the user enters: nothing when it is taken, else why not.
    // The first installment's date as typed, YYYY-MM-DD; empty (blanks aside): no dates.
    std::optional<Text> setFirstInstalment(std::string_view typed);
    // The charges on prepayments and regular payments (none: no charges).
    std::optional<Text> setCharges(std::optional<PrepaymentCharges> charges);
    // A change after the others, or in the place of change `index` (from 0): taken when it is one a
    // user can enter, the plan with it can be computed and it goes into the plan's figures.
    std::optional<Text> addChange(PlanChange change);
    std::optional<Text> replaceChange(std::ptrdiff_t index, PlanChange change);
    std::optional<Text> removeChange(std::ptrdiff_t index);
    void clearChanges();
    // Another plan in place of this one, as it stands.
    void setPlan(Plan plan);

    // Each entry taken above is an edit, which can be undone and then redone (loan/plan_history.h):
    // false when there is nothing to undo or redo. Opening a plan starts afresh.
    bool undo();
    bool redo();
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    // Whether the plan differs from the one last saved or opened (at first, the empty plan).
    bool modified() const { return plan_ != saved_; }
    // The plan back as it was last saved or opened: an edit too, which can be undone.
    void discardChanges();

    // The plan computed on the loan, its other options still to come (completeOptions); nullptr
    // while there is no loan or the plan cannot be computed, and then refusal() says why.
    std::shared_ptr<PlanReport> report();
    std::optional<Text> refusal();
    // Whether the report waits for its other options, computed on threads of their own; and the
    // options put into it, waited for when they are not done yet.
    bool optionsToCome() const;
    void completeOptions();
    // The comparison whole, options and all, or why it cannot be made.
    std::variant<PlanComparison, Text> comparison();

    // The offers compared beside the plan, saved with it and opened with it from now on; none (as at
    // first): plans are saved without offers, and a file's offers are not taken.
    void keepOffers(OfferList* offers) { offers_ = offers; }

    // Writes the plan with `loan` (the main panel's, planLoanOnScreen) as the file `path`, whole:
    // when it cannot, the old file stays as it was and the message says why. Saved, the plan is no
    // longer modified.
    std::optional<Text> save(const std::string& path, const PlanLoan& loan);
    // Reads the plan file `path`, puts its loan on the main panel through `typer` and takes its
    // plan, computed once on that loan, and its offers; when a step fails, the plan, the offers and
    // the panel stay as they were and the message names the file and what is wrong. The offers are
    // in the list before the loan is typed, so that what follows the main panel finds them there.
    std::optional<Text> open(const std::string& path, const LoanTyper& typer);

private:
    // The plan on the loan: its report and the comparer of its options still to come, or why not.
    struct Computed {
        std::shared_ptr<PlanReport> report;
        std::unique_ptr<PlanComparer> comparer;
        std::optional<Text> refusal;
    };
    std::optional<Text> take(PlanChange change, std::optional<std::size_t> replacing);
    // `plan` in place of the plan when it can be computed, as far as the plan could before.
    std::optional<Text> takePlan(Plan plan);
    const Computed& computed();
    // The plan or the loan changed: its figures are computed again when next asked for.
    void changed();
    // The plan becomes `next`, an edit that can be undone.
    void edit(Plan next);

    std::optional<LoanFigures> loan_;
    std::shared_ptr<const Schedule> schedule_;
    Plan plan_;
    std::optional<Computed> computed_;  // none: to be computed
    OfferList* offers_ = nullptr;
    std::uint64_t revision_ = 0;
    PlanHistory history_;
    Plan saved_;  // as last saved or opened
};

}  // namespace morvelin
