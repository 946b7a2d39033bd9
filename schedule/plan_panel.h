#pragma once
// The "Changes" part of the schedule window: the date of the first installment, the list of the
// plan's changes with where each acts, what it keeps and whether it applies, and the buttons that
// add, edit and remove them. It holds the plan; the core computes it on the loan the window shows
// and decides which changes are taken (withChange); a refused one is said in a message box.
#include <QGroupBox>
#include <memory>
#include <optional>

#include "loan/plan.h"
#include "loan/plan_report.h"

QT_BEGIN_NAMESPACE
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
QT_END_NAMESPACE

namespace morvelin::ui {

class SummaryView;

class PlanPanel : public QGroupBox {
    Q_OBJECT

public:
    explicit PlanPanel(QWidget* parent);

    // The plan on the loan of `schedule` from now on (none: there is no loan to plan on), computed
    // again; the schedule stands for the plan's rows before its first change.
    void showLoan(std::shared_ptr<const Schedule> schedule);
    // A plan in place of this one (a plan file's), computed on the loan shown.
    void setPlan(Plan plan);

    const Plan& plan() const { return plan_; }
    // The plan on the loan with what the calculator made of it; nullptr while there is no loan or
    // the plan cannot be computed.
    std::shared_ptr<const PlanReport> report() const { return report_; }

    // What the buttons do: a dialog for a new change of `kind`, or for the change selected in the
    // list; the selected change removed.
    void addChange(ChangeKind kind);
    void editChange();
    void removeChange();
    // What the dialog's OK does: `change` added, or put in the place of change `replacing`, when the
    // core takes it; else why not, and the plan stays. And change `index` removed.
    std::optional<Text> take(PlanChange change, std::optional<std::size_t> replacing);
    void remove(std::size_t index);
    // The other options of the summary, waited for when they are still being computed: the summary
    // shows them once the window has painted the plan, and what writes the plan out asks first.
    void completeOptions();

    // The summary, which the window shows beside its table.
    SummaryView* summary() const { return summary_; }
    QTableView* list() const { return list_; }
    QLineEdit* dateField() const { return date_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* openButton() const { return open_; }
    // The panel's controls in the order Tab walks them.
    QList<QWidget*> tabOrder() const;

signals:
    // The plan or its figures changed: the window shows them.
    void changed();

private:
    void takeDate();
    // Opens the dialog for `change` until the core takes what it holds or the user cancels.
    void edit(PlanChange change, std::optional<std::size_t> replacing);
    // The plan computed on the loan; its other options still computing in the comparer returned.
    std::unique_ptr<PlanComparer> compute();
    // Shows the plan and its figures, with the change at `current` selected, and says changed(); the
    // options that `comparer` computes are added from the event loop, after the window has painted.
    void refresh(std::optional<std::size_t> current, std::unique_ptr<PlanComparer> comparer = nullptr);
    std::optional<std::size_t> selected() const;
    // The loan planned on, the schedule's; nullptr while there is none.
    const LoanFigures* loan() const { return schedule_ ? &schedule_->loan : nullptr; }

    Plan plan_;
    std::shared_ptr<const Schedule> schedule_;  // of the loan planned on; none: no loan
    std::shared_ptr<PlanReport> report_;
    std::unique_ptr<PlanComparer> comparing_;  // the options of report_, still being computed
    QString message_;                          // why the plan cannot be computed
    SummaryView* summary_;
    QLineEdit* date_;
    QLabel* dateNote_;
    QStandardItemModel* changes_;
    QTableView* list_;
    QPushButton* addPrepayment_;
    QPushButton* addRegular_;
    QPushButton* addRate_;
    QPushButton* edit_;
    QPushButton* remove_;
    QPushButton* open_;
    QPushButton* save_;
};

}  // namespace morvelin::ui
