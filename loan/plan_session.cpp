#include "loan/plan_session.h"

#include <utility>

#include "loan/plan_edit.h"
#include "runtime/conversions.h"
#include "runtime/whole_file.h"

namespace morvelin {
namespace {

Text noLoan() { return u"There is no loan to plan on."; }

Text noSuchChange(std::ptrdiff_t index) {
    return u"There is no change " + WholeText(static_cast<long long>(index) + 1) + u" in the list.";
}

// "The plan F cannot be opened: why." with one full stop.
Text notOpened(const std::string& path, Text why) {
    if (!why.ends_with(u'.')) why += u'.';
    return u"The plan " + fromUtf8(path) + u" cannot be opened: " + why;
}

}  // namespace

PlanSession::PlanSession() = default;
PlanSession::~PlanSession() = default;

void PlanSession::planOn(std::optional<LoanFigures> loan, std::shared_ptr<const Schedule> schedule) {
    const bool same = loan == loan_;
    loan_ = std::move(loan);
    schedule_ = std::move(schedule);
    if (!same) changed();  // another schedule of the same loan gives the same plan
}

void PlanSession::changed() {
    computed_.reset();
    ++revision_;
}

std::optional<Text> PlanSession::setFirstInstalment(std::string_view typed) {
    const Text text = TrimSpaces(fromUtf8(typed));
    std::optional<Date> date;
    if (!text.empty()) {
        date = parseDate(toUtf8(text));
        if (!date) return Text(u"The first installment's date must be a day of the form YYYY-MM-DD.");
    }
    if (date == plan_.firstInstalment) return std::nullopt;
    Plan dated = plan_;
    dated.firstInstalment = date;
    return takePlan(std::move(dated));
}

std::optional<Text> PlanSession::setCharges(std::optional<PrepaymentCharges> charges) {
    if (charges)
        if (std::optional<Text> refusal = chargesRefusal(*charges)) return refusal;
    if (charges == plan_.charges) return std::nullopt;
    Plan charged = plan_;
    charged.charges = std::move(charges);
    return takePlan(std::move(charged));
}

// A plan that the loan could be planned with is not given up for one it cannot (a date whose rows
// fall after 9999-12-31, charges on a plan that overflows); a plan already refused takes anything.
// The plan computed to know that is the one shown, with its options still to come.
std::optional<Text> PlanSession::takePlan(Plan plan) {
    if (!loan_ || computed().refusal) {
        edit(std::move(plan));
        return std::nullopt;
    }
    auto comparer = std::make_unique<PlanComparer>(*loan_, plan, schedule_);
    auto compared = comparer->plan();
    if (auto* why = std::get_if<Text>(&compared)) return std::move(*why);
    edit(std::move(plan));
    computed_ =
        Computed{std::make_shared<PlanReport>(*loan_, plan_, std::get<PlanComparison>(std::move(compared)), true),
                 std::move(comparer), std::nullopt};
    return std::nullopt;
}

std::optional<Text> PlanSession::addChange(PlanChange change) { return take(std::move(change), std::nullopt); }

std::optional<Text> PlanSession::replaceChange(std::ptrdiff_t index, PlanChange change) {
    if (index < 0 || static_cast<std::size_t>(index) >= plan_.changes.size()) return noSuchChange(index);
    return take(std::move(change), static_cast<std::size_t>(index));
}

// The plan's options are computed on threads of their own while the front end shows the plan.
std::optional<Text> PlanSession::take(PlanChange change, std::optional<std::size_t> replacing) {
    if (!loan_) return noLoan();
    std::unique_ptr<PlanComparer> comparer;
    auto edited = withChange(*loan_, plan_, std::move(change), replacing, [&](const Plan& plan) {
        comparer = std::make_unique<PlanComparer>(*loan_, plan, schedule_);
        return comparer->plan();
    });
    if (auto* why = std::get_if<Text>(&edited)) return std::move(*why);
    EditedPlan& taken = std::get<EditedPlan>(edited);
    edit(std::move(taken.plan));
    computed_ = Computed{std::make_shared<PlanReport>(*loan_, plan_, std::move(taken.comparison), true),
                         std::move(comparer), std::nullopt};
    return std::nullopt;
}

std::optional<Text> PlanSession::removeChange(std::ptrdiff_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= plan_.changes.size()) return noSuchChange(index);
    Plan next = plan_;
    next.changes.erase(next.changes.begin() + index);
    edit(std::move(next));
    return std::nullopt;
}

void PlanSession::clearChanges() {
    if (plan_.changes.empty()) return;
    Plan next = plan_;
    next.changes.clear();
    edit(std::move(next));
}

void PlanSession::setPlan(Plan plan) {
    if (plan == plan_) return;
    edit(std::move(plan));
}

void PlanSession::edit(Plan next) {
    history_.edited(std::exchange(plan_, std::move(next)));
    changed();
}

bool PlanSession::undo() {
    std::optional<Plan> back = history_.undo(plan_);
    if (!back) return false;
    plan_ = std::move(*back);
    changed();
    return true;
}

bool PlanSession::redo() {
    std::optional<Plan> forward = history_.redo(plan_);
    if (!forward) return false;
    plan_ = std::move(*forward);
    changed();
    return true;
}

void PlanSession::discardChanges() {
    if (modified()) edit(saved_);
}

const PlanSession::Computed& PlanSession::computed() {
    if (computed_) return *computed_;
    computed_.emplace();
    if (!loan_) return *computed_;
    auto comparer = std::make_unique<PlanComparer>(*loan_, plan_, schedule_);
    auto compared = comparer->plan();
    if (auto* why = std::get_if<Text>(&compared)) {
        computed_->refusal = std::move(*why);
    } else {
        computed_->report =
            std::make_shared<PlanReport>(*loan_, plan_, std::get<PlanComparison>(std::move(compared)), true);
        computed_->comparer = std::move(comparer);
    }
    return *computed_;
}

std::shared_ptr<PlanReport> PlanSession::report() { return computed().report; }

std::optional<Text> PlanSession::refusal() { return computed().refusal; }

bool PlanSession::optionsToCome() const { return computed_ && computed_->comparer; }

void PlanSession::completeOptions() {
    if (!optionsToCome()) return;
    if (computed_->report) computed_->report->addOptions(*computed_->comparer);
    computed_->comparer.reset();
}

std::variant<PlanComparison, Text> PlanSession::comparison() {
    if (!loan_) return noLoan();
    const Computed& c = computed();
    if (!c.report) return *c.refusal;
    completeOptions();
    return c.report->comparison();
}

std::optional<Text> PlanSession::save(const std::string& path, const PlanLoan& loan) {
    PlanFile file{loan, plan_};
    if (offers_ != nullptr) file.offers = {offers_->thisLoanCosts(), offers_->kept()};
    if (std::optional<Text> why = writeWholeFile(path, writePlanFile(file))) return notWritten(fromUtf8(path), *why);
    saved_ = plan_;
    return std::nullopt;
}

std::optional<Text> PlanSession::open(const std::string& path, const LoanTyper& typer) {
    auto bytes = readWholeFile(path, MostPlanFileBytes);
    if (auto* why = std::get_if<Text>(&bytes)) return notOpened(path, std::move(*why));
    auto read = readPlanFile(std::get<std::string>(bytes));
    if (auto* wrong = std::get_if<Text>(&read)) return notOpened(path, std::move(*wrong));
    if (!typer) return notOpened(path, u"there is no main panel to put its loan on");
    // The file's offers and plan first, so that the loan put on the main panel computes the plan, and
    // only it, and what follows the main panel finds the offers.
    std::optional<PlanOffers> offersBefore;
    if (offers_ != nullptr) {
        offersBefore = PlanOffers{offers_->thisLoanCosts(), offers_->kept()};
        const PlanOffers& opened = std::get<PlanFile>(read).offers;
        if (std::optional<Text> wrong = offers_->assign(opened.thisLoan, opened.offers))
            return notOpened(path, std::move(*wrong));
    }
    Plan before = std::exchange(plan_, std::get<PlanFile>(read).plan);
    std::optional<Computed> computedBefore = std::exchange(computed_, std::nullopt);
    const std::optional<LoanFigures> loanBefore = loan_;
    ++revision_;
    if (std::optional<Text> failure = typer(std::get<PlanFile>(read).loan)) {
        if (offersBefore) offers_->assign(offersBefore->thisLoan, offersBefore->offers);
        plan_ = std::move(before);
        if (loan_ == loanBefore) computed_ = std::move(computedBefore);
        ++revision_;
        return notOpened(path, std::move(*failure));
    }
    saved_ = plan_;
    history_.clear();
    return std::nullopt;
}

}  // namespace morvelin
