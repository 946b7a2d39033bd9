#pragma once
// The "Changes" part of the schedule window: the date of the first installment, the list of the
// plan's changes with where each acts, what it keeps and whether it applies, and the buttons that
// add, edit and remove them. It holds the plan session (loan/plan_session.h), which computes the
// plan on the loan the window shows, decides what is taken and says why not; a refused change is
// said in a message box, a refused date beside its field. Each edit is told as a sentence with what
// the plan now saves, for the window's status line; edits can be undone and redone.
#include <QGroupBox>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "loan/plan.h"
#include "loan/plan_report.h"
#include "loan/plan_session.h"

QT_BEGIN_NAMESPACE
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
QT_END_NAMESPACE

namespace morvelin::ui {

class ChangesModel;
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

    const Plan& plan() const { return session_.plan(); }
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
    // What Save plan and Open plan do once the file is chosen, as the session does them: nothing
    // when done, else the message. An opened plan's loan goes on the main panel through `typer`.
    std::optional<Text> save(const std::string& path, const PlanLoan& loan);
    std::optional<Text> open(const std::string& path, const LoanTyper& typer);
    // The offers compared beside the plan, saved and opened with it (PlanSession::keepOffers).
    void keepOffers(OfferList* offers) { session_.keepOffers(offers); }

    // Whether the plan differs from the one last saved or opened.
    bool modified() const { return session_.modified(); }
    // The last edit undone, or the last one undone redone; the edits since the plan was last saved or
    // opened discarded.
    void undo();
    void redo();
    void discardChanges();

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
    // The plan became modified, or no longer is.
    void modifiedChanged(bool modified);
    // An edit was made: what it was and what the plan now saves, one sentence.
    void announced(const QString& sentence);

private:
    void takeDate();
    // The first date of the plan in its field, and no note of a date refused.
    void showDate();
    // The list of the changes, as the plan's report has them.
    void showChanges();
    // Opens the dialog for `change` until the core takes what it holds or the user cancels.
    void edit(PlanChange change, std::optional<std::size_t> replacing);
    // Shows the plan and its figures as the session has them, with the change at `current` selected,
    // and says changed() (with `always` false, only when they changed since they were shown); the
    // options still to come are added from the event loop, after the window has painted.
    void refresh(std::optional<std::size_t> current, bool always = true);
    std::optional<std::size_t> selected() const;
    // Says `what` happened, with what the plan comes to now.
    void announce(const QString& what);
    // After an undo or a redo: the plan as it now is, its date in its field.
    void afterHistory(const QString& what);
    void noteModified();
    // The last installment a change may act after: the loan's, or the plan's where it runs longer.
    int lastInstalment() const;
    // The loan planned on, the schedule's; nullptr while there is none.
    const LoanFigures* loan() const { return session_.loan() ? &*session_.loan() : nullptr; }

    PlanSession session_;
    std::shared_ptr<PlanReport> report_;       // the session's, as shown
    std::uint64_t shown_ = ~std::uint64_t{0};  // the session's revision that the list shows
    QString message_;                          // why the plan cannot be computed
    QString dateRefusal_;                      // why the date typed was not taken
    bool shownModified_ = false;               // as modifiedChanged last said
    SummaryView* summary_;
    QLineEdit* date_;
    QLabel* dateNote_;
    ChangesModel* changes_;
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
