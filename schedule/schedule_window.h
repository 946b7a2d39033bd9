#pragma once
// The window "Repayment schedule": every instalment of the loan on the main panel, its year totals
// and two charts, with export to CSV, copy to the clipboard, printing and PDF. A window of its own
// beside the calculator, which it only reads: it follows the loan on the main panel, and when there
// is none it says why instead of showing stale rows.
#include <QPersistentModelIndex>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "loan/offer_list.h"
#include "loan/schedule.h"
#include "loan/schedule_export.h"
#include "schedule/file_dialogs.h"
#include "ui/schedule_opener.h"

QT_BEGIN_NAMESPACE
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPagedPaintDevice;
class QPushButton;
class QRadioButton;
class QSplitter;
class QStackedWidget;
class QTableView;
QT_END_NAMESPACE

namespace morvelin {
class EMI;
class Platform;
struct PlanLoan;
}  // namespace morvelin

namespace morvelin::ui {

class CoreNotifier;
class OffersWindow;
class PlanModel;
class PlanPanel;
class ScheduleCharts;
class ScheduleModel;

class ScheduleWindow : public QWidget, public ScheduleView {
    Q_OBJECT

public:
    // Follows the core that `notifier` serves, and copies to the clipboard through its `platform`.
    ScheduleWindow(const CoreNotifier& notifier, Platform& platform, QWidget* parent);
    ~ScheduleWindow() override;

    // Shows the loan now on the main panel, when it differs from the one shown. It runs each time the
    // notifier says the core changed; a hidden window waits until it is shown again.
    void follow();

    // What Export CSV and Save as PDF do once a file name (and the form of CSV) is chosen. A file
    // that cannot be written gets a message box and is left as it was, with no partly written file
    // beside it. The status line says what was written where, or that nothing was.
    void exportCsvTo(const QString& path, CsvForm form);
    void savePdfTo(const QString& path);

    const ScheduleModel& model() const { return *model_; }
    QTableView* table() const { return table_; }
    ScheduleCharts* charts() const { return charts_; }
    // The size it opens with where the screen has room: the table's whole row beside the charts.
    QSize defaultSize() const;
    // The line at the foot of the window that says what Export CSV, Copy, Print and Save as PDF did.
    QLabel* status() const { return status_; }

    QWidget& widget() override { return *this; }

    // The plan on the loan (schedule/plan_window.cpp). What Save plan and Open plan do once a file name is
    // chosen: a plan that cannot be written says why and leaves an old file whole; a file that is no
    // plan, or whose loan the main panel does not take, is refused with a message naming it, and
    // neither window changes. An opened plan's loan goes on the main panel through `typer`, which
    // types it as the user would and says why when it cannot; without one no plan opens.
    void savePlanTo(const QString& path);
    void openPlanFrom(const QString& path) override;
    void setLoanTyper(LoanTyper typer) { typer_ = std::move(typer); }
    PlanPanel* planPanel() const { return plan_; }

    // The offers compared beside the calculator (schedule/offers_window.h), kept here so that a plan
    // is saved and opened with them.
    void showOffers() override;
    QWidget* offersWidget() override;
    OfferList& offers() { return *offers_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QGridLayout* buildFigures();
    QHBoxLayout* buildActions();
    void addKeys();
    void setUpTable();
    QStackedWidget* buildPages();
    // Sizes and places the window beside the calculator, within its screen.
    void openBesideTheCalculator();
    void showLoan(const LoanFigures& loan);
    void setByYear(bool byYear);
    void exportCsv();
    void copyRows();
    void print();
    void savePdf();
    // Asks for a file name of `kind` to save under (schedule/file_dialogs.h), starting from
    // `suggested`, offering the file types of `filters` with `chosen` selected, and leaves the one
    // picked in `chosen`; empty when cancelled.
    QString askFileName(FileKind kind, const QString& suggested, const QStringList& filters, QString& chosen);
    // `reason`: the system's, or empty when it gave none.
    void reportFailure(const QString& path, const QString& reason);
    // The message of a file that was not written; the status line says that nothing was saved.
    void showFailure(const QString& path, const QString& message);
    void setStatus(const QString& text);

    // The plan's part (schedule/plan_window.cpp): the changes and the summary below the table, what the
    // table shows once the loan or the plan changed, and what its exports write.
    void buildPlan();
    QWidget* withPlan(QWidget* pages);
    void orderPlanTabs();
    void showPlan();
    void fitPlanTable();
    std::string tableCsv(CsvForm form) const;
    std::string tableTsv(const std::vector<int>& rows, char decimalSign) const;
    std::optional<int> printTable(QPagedPaintDevice& device) const;
    // True once the plan is saved.
    bool savePlan();
    void openPlan();
    // The button that opens the offers compared (schedule/schedule_offers.cpp).
    QPushButton* compareButton();

    const CoreNotifier& notifier_;
    const EMI& emi_;
    Platform& platform_;
    std::optional<LoanFigures> shown_;
    ScheduleModel* model_;
    QStackedWidget* pages_;
    QLabel* message_;
    QLabel* note_;
    QLabel* status_;
    QList<QLabel*> figures_;
    QPersistentModelIndex closedAt_;  // the table's current cell when the window was closed
    QTableView* table_;
    QSplitter* split_ = nullptr;
    ScheduleCharts* charts_;
    QRadioButton* byInstalment_;
    QRadioButton* byYear_;
    QPushButton* export_;
    QPushButton* copy_;
    QPushButton* print_;
    QPushButton* pdf_;
    bool placed_ = false;
    PlanModel* planModel_ = nullptr;
    PlanPanel* plan_ = nullptr;
    LoanTyper typer_;
    // Shared with the offers window, which the calculator holds and which may outlive this one.
    std::shared_ptr<OfferList> offers_ = std::make_shared<OfferList>();
    OffersWindow* offersWindow_ = nullptr;
    QPushButton* compare_;
};

}  // namespace morvelin::ui
