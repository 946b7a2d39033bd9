#pragma once
// The window "Compare offers": the loan on the main panel ("This loan") beside the offers of other
// lenders, a column an offer and a row a figure, the cheapest by APR and by total cost of credit
// marked and named in words, a chart of what each offer has cost by each installment or date, and
// on request one offer's flows discounted at its APR. Offers are added, edited, copied and removed
// through the list of the core (loan/offer_list.h), which the schedule window keeps and saves with
// the plan; an offer is put on the main panel through the calculator's own user actions. Export
// CSV, Copy, Print and Save as PDF write the comparison.
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

#include "loan/offer_list.h"
#include "loan/schedule_export.h"
#include "ui/accessible_parts.h"
#include "ui/schedule_opener.h"

QT_BEGIN_NAMESPACE
class QGroupBox;
class QLabel;
class QPagedPaintDevice;
class QPushButton;
class QSplitter;
class QTableView;
QT_END_NAMESPACE

namespace morvelin {
class EMI;
class Platform;
}  // namespace morvelin

namespace morvelin::ui {

class CoreNotifier;
class OffersChart;
class OffersModel;
class TextTableModel;
struct OfferForm;

class OffersWindow : public QWidget {
    Q_OBJECT

public:
    // Follows the core that `notifier` serves, keeps its offers in `offers` (shared with the schedule
    // window, which saves them with the plan), copies through `platform` and puts offers on the main
    // panel through `typer`.
    OffersWindow(const CoreNotifier& notifier, Platform& platform, std::shared_ptr<OfferList> offers,
                 ScheduleView::LoanTyper typer, QWidget* parent);
    ~OffersWindow() override;

    // Shows the offers again when the loan on the main panel changed; a hidden window waits until it
    // is shown again. And the offers again whatever changed (another list, a plan file's).
    void follow();
    void refresh() { refresh(true); }

    // What the buttons do. The dialog for a new offer, or for the offer selected; a copy of it; it
    // removed; it put on the main panel; its flows shown or hidden.
    void addOffer();
    void editOffer();
    void duplicateOffer();
    void removeOffer();
    void putOnMainPanel();
    void showFlows(bool shown);
    // What the dialog's OK does: `offer` added, or put in place of offer `replacing`, when the core
    // takes it; else why not, and the list stays as it was.
    std::optional<Text> take(const Offer& offer, std::optional<std::size_t> replacing);

    // What Export CSV and Save as PDF do once the file is chosen, as the schedule window's do.
    void exportCsvTo(const QString& path, CsvForm form);
    void savePdfTo(const QString& path);

    // The offer selected (its column), from 0 for this loan; and another selected.
    std::optional<std::size_t> current() const;
    void setCurrent(std::size_t n);

    const OfferComparison& comparison() const { return comparison_; }
    const OffersModel& model() const { return *model_; }
    const TextTableModel& flowsModel() const { return *flowsModel_; }
    QTableView* table() const { return table_; }
    OffersChart* chart() const { return chart_; }
    QTableView* flowsTable() const { return flowsTable_; }
    QLabel* flowsNote() const { return flowsNote_; }
    QLabel* words() const { return words_; }
    QLabel* messages() const { return messages_; }
    QLabel* status() const { return status_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // `own`: the change is the window's own (an offer added, edited, removed), else the main
    // panel's.
    void refresh(bool own);
    // Whether the list holds other offers than those shown (a plan file's, opened since).
    bool listChanged() const;
    QLayout* buildButtons();
    void addKeys();
    void updateButtons();
    void showCurrentFlows();
    // Tells a screen reader each offer's APR and total cost of credit that changed since it was told:
    // this loan's as the main panel is typed on only once CALCULATE shows its results, as they are
    // told of the main panel.
    void announce(bool own);
    // Opens the dialog on `form` until the core takes what it holds or the user cancels.
    void edit(OfferForm form, std::optional<std::size_t> replacing);
    void exportCsv();
    void copy();
    void print();
    void savePdf();
    std::optional<int> printTo(QPagedPaintDevice& device) const;
    QString askFileName(const QString& suggested, const QStringList& filters, QString& chosen);
    void showFailure(const QString& path, const QString& reason);
    void setStatus(const QString& text);

    const EMI& emi_;
    Platform& platform_;
    std::shared_ptr<OfferList> kept_;
    OfferList& list_;
    ScheduleView::LoanTyper typer_;
    std::optional<OfferLoan> shownLoan_;
    OfferComparison comparison_;
    QStringList told_;  // what a screen reader was told of each offer, this loan first
    accessible::ResultsDescription results_;
    QString resultsTold_;  // the main panel's results when this loan was last told
    bool placed_ = false;
    OffersModel* model_;
    TextTableModel* flowsModel_;
    QLabel* words_;
    QLabel* messages_;
    QTableView* table_;
    OffersChart* chart_;
    QGroupBox* flows_;
    QLabel* flowsNote_;
    QTableView* flowsTable_;
    QLabel* status_;
    QPushButton* add_;
    QPushButton* edit_;
    QPushButton* duplicate_;
    QPushButton* remove_;
    QPushButton* main_;
    QPushButton* flowsButton_;
    QPushButton* export_;
    QPushButton* copy_;
    QPushButton* print_;
    QPushButton* pdf_;
};

}  // namespace morvelin::ui
