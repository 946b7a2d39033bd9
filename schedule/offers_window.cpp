#include "schedule/offers_window.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <functional>

#include "calc/offer_loan.h"
#include "loan/offer_export.h"
#include "loan/offer_flows.h"
#include "loan/offer_report.h"
#include "runtime/whole_file.h"
#include "schedule/action_button.h"
#include "schedule/locale_figure.h"
#include "schedule/money.h"
#include "schedule/offer_dialog.h"
#include "schedule/offers_chart.h"
#include "schedule/offers_model.h"
#include "schedule/offers_print.h"
#include "schedule/save_whole.h"
#include "schedule/window_placement.h"
#include "ui/accessible_parts.h"
#include "ui/core_notifier.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"

namespace morvelin::ui {
namespace {

const QString Title = QStringLiteral("Compare offers");

struct CsvChoice {
    CsvForm form;
    QString filter;
    QString name;
};
const std::array<CsvChoice, 2>& csvChoices() {
    static const std::array<CsvChoice, 2> choices = {{
        {CsvForm::CommaDecimalPoint, QStringLiteral("CSV, comma-separated, decimal point (*.csv)"),
         QStringLiteral("comma-separated, decimal point")},
        {CsvForm::SemicolonDecimalComma, QStringLiteral("CSV, semicolon-separated, decimal comma (*.csv)"),
         QStringLiteral("semicolon-separated, decimal comma")},
    }};
    return choices;
}

QTableView* tableView(const QString& name, const QString& spoken, QWidget* parent) {
    auto* t = new QTableView(parent);
    t->setObjectName(name);
    t->setAccessibleName(spoken);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setTabKeyNavigation(false);
    t->setWordWrap(false);
    t->horizontalHeader()->setHighlightSections(false);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 6);
    return t;
}

// "9.69 %" as the locale writes it, or what stands in its place.
QString rateText(const YearlyRate& rate, const QLocale& locale) {
    return rate.shown ? typedFigure(qtText(*rate.shown), locale) + QStringLiteral(" %") : QStringLiteral("none");
}

}  // namespace

OffersWindow::OffersWindow(const CoreNotifier& notifier, Platform& platform, std::shared_ptr<OfferList> offers,
                           ScheduleView::LoanTyper typer, QWidget* parent)
    : QWidget(parent, Qt::Window),
      emi_(notifier.core()),
      platform_(platform),
      kept_(std::move(offers)),
      list_(*kept_),
      typer_(std::move(typer)),
      model_(new OffersModel(this)),
      flowsModel_(new TextTableModel(this)),
      words_(new QLabel(this)),
      messages_(new QLabel(this)),
      table_(tableView(QStringLiteral("offersTable"), QStringLiteral("Offers compared"), this)),
      chart_(new OffersChart(this)),
      flows_(new QGroupBox(this)),
      flowsNote_(new QLabel(flows_)),
      flowsTable_(tableView(QStringLiteral("flowsTable"), QStringLiteral("Cash flows"), flows_)),
      status_(new QLabel(this)),
      add_(actionButton(QStringLiteral("&Add offer..."), QStringLiteral("addOffer"), this)),
      edit_(actionButton(QStringLiteral("&Edit..."), QStringLiteral("editOffer"), this)),
      duplicate_(actionButton(QStringLiteral("D&uplicate"), QStringLiteral("duplicateOffer"), this)),
      remove_(actionButton(QStringLiteral("&Remove"), QStringLiteral("removeOffer"), this)),
      main_(actionButton(QStringLiteral("Put on the &main panel"), QStringLiteral("putOnMainPanel"), this)),
      flowsButton_(actionButton(QStringLiteral("Cash &flows"), QStringLiteral("showFlows"), this)),
      export_(actionButton(QStringLiteral("E&xport CSV..."), QStringLiteral("exportCsv"), this)),
      copy_(actionButton(QStringLiteral("&Copy"), QStringLiteral("copyOffers"), this)),
      print_(actionButton(QStringLiteral("&Print..."), QStringLiteral("print"), this)),
      pdf_(actionButton(QStringLiteral("Save as P&DF..."), QStringLiteral("savePdf"), this)) {
    setObjectName(QStringLiteral("OffersWindow"));
    setWindowTitle(Title);
    setAccessibleName(Title);

    for (QLabel* label : {words_, messages_, flowsNote_, status_}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
    }
    words_->setObjectName(QStringLiteral("cheapest"));
    messages_->setObjectName(QStringLiteral("offerMessages"));
    flowsNote_->setObjectName(QStringLiteral("flowsNote"));
    status_->setObjectName(QStringLiteral("offersStatus"));
    status_->setAccessibleDescription(QStringLiteral("What was written where"));
    status_->setMinimumHeight(status_->fontMetrics().height());

    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectColumns);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table_->verticalHeader()->setHighlightSections(false);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(table_, &QTableView::doubleClicked, this, &OffersWindow::editOffer);
    connect(table_->selectionModel(), &QItemSelectionModel::currentColumnChanged, this, [this] {
        updateButtons();
        showCurrentFlows();
    });
    flowsTable_->setModel(flowsModel_);
    flowsTable_->setSelectionBehavior(QAbstractItemView::SelectRows);
    flowsTable_->verticalHeader()->hide();

    flows_->setObjectName(QStringLiteral("flowsBox"));
    auto* flowsColumn = new QVBoxLayout(flows_);
    flowsColumn->addWidget(flowsNote_);
    flowsColumn->addWidget(flowsTable_, 1);
    flows_->hide();
    flowsButton_->setCheckable(true);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("offersSplit"));
    split->addWidget(table_);
    split->addWidget(chart_);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setChildrenCollapsible(false);
    auto* column = new QSplitter(Qt::Vertical, this);
    column->addWidget(split);
    column->addWidget(flows_);
    column->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(words_);
    layout->addWidget(messages_);
    layout->addLayout(buildButtons());
    layout->addWidget(column, 1);
    layout->addWidget(status_);
    addKeys();

    QWidget* previous = table_;
    for (QWidget* w : std::initializer_list<QWidget*>{add_, edit_, duplicate_, remove_, main_, flowsButton_, export_,
                                                      copy_, print_, pdf_, flowsTable_}) {
        setTabOrder(previous, w);
        previous = w;
    }
    table_->setFocus();
    connect(&notifier, &CoreNotifier::changed, this, &OffersWindow::follow);
    resize(980, 640);
}

OffersWindow::~OffersWindow() = default;

QLayout* OffersWindow::buildButtons() {
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {add_, edit_, duplicate_, remove_, main_, flowsButton_}) row->addWidget(b);
    row->addStretch(1);
    for (QPushButton* b : {export_, copy_, print_, pdf_}) row->addWidget(b);
    connect(add_, &QPushButton::clicked, this, &OffersWindow::addOffer);
    connect(edit_, &QPushButton::clicked, this, &OffersWindow::editOffer);
    connect(duplicate_, &QPushButton::clicked, this, &OffersWindow::duplicateOffer);
    connect(remove_, &QPushButton::clicked, this, &OffersWindow::removeOffer);
    connect(main_, &QPushButton::clicked, this, &OffersWindow::putOnMainPanel);
    connect(flowsButton_, &QPushButton::toggled, this, &OffersWindow::showFlows);
    connect(export_, &QPushButton::clicked, this, &OffersWindow::exportCsv);
    connect(copy_, &QPushButton::clicked, this, &OffersWindow::copy);
    connect(print_, &QPushButton::clicked, this, &OffersWindow::print);
    connect(pdf_, &QPushButton::clicked, this, &OffersWindow::savePdf);
    return row;
}

void OffersWindow::addKeys() {
    // Ctrl+C copies, Ctrl+P prints, Escape and Ctrl+W close; in the table Enter edits the offer
    // selected and Delete removes it.
    addShortcut(*this, QKeySequence::Copy, [this] { copy(); });
    addShortcut(*this, QKeySequence::Print, [this] { print(); });
    addShortcut(*this, QKeySequence(Qt::Key_Escape), [this] { close(); });
    addShortcut(*this, QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        addShortcut(
            *table_, key, [this] { editOffer(); }, Qt::WidgetShortcut);
    addShortcut(
        *table_, QKeySequence::Delete, [this] { removeOffer(); }, Qt::WidgetShortcut);
}

void OffersWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    follow();
    if (placed_) return;
    // Placed once, beside the calculator, before it is first on the screen.
    placed_ = true;
    const QWidget* calculator = parentWidget();
    if (calculator == nullptr || calculator->screen() == nullptr) return;
    const QRect inner = calculator->geometry(), outer = calculator->frameGeometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    setGeometry(placeBeside({outer, calculator->screen()->availableGeometry(), frame, size(), minimumSizeHint()}));
}

void OffersWindow::follow() {
    if (!isVisible()) return;
    if (!shownLoan_ || *shownLoan_ != offerLoanOnScreen(emi_) || listChanged()) return refresh(false);
    announce(false);  // CALCULATE may have shown this loan's results since it was last told
}

bool OffersWindow::listChanged() const {
    const std::vector<Offer>& kept = list_.kept();
    if (comparison_.rows.size() != kept.size() + 1) return true;
    if (!(comparison_.rows.front().offer.costs == list_.thisLoanCosts())) return true;
    for (std::size_t n = 0; n < kept.size(); ++n)
        if (!(comparison_.rows[n + 1].offer == kept[n])) return true;
    return false;
}

void OffersWindow::refresh(bool own) {
    const std::optional<std::size_t> was = current();
    shownLoan_ = offerLoanOnScreen(emi_);
    comparison_ = list_.compare(*shownLoan_);
    const QLocale locale;
    model_->show(comparison_, locale);
    chart_->draw(comparison_, locale);
    words_->setText(qtText(cheapestWords(comparison_)));
    words_->setAccessibleName(words_->text());
    QStringList why;
    for (const OfferColumn& c : model_->columns())
        if (c.message) why << qtText(*c.message);
    messages_->setText(why.join(u'\n'));
    messages_->setVisible(!why.isEmpty());
    table_->resizeColumnsToContents();
    setCurrent(std::min(was.value_or(0), comparison_.rows.size() - 1));
    updateButtons();
    showCurrentFlows();
    announce(own);
}

std::optional<std::size_t> OffersWindow::current() const {
    const QModelIndex index = table_->currentIndex();
    if (!index.isValid() || index.column() >= model_->columnCount()) return std::nullopt;
    return static_cast<std::size_t>(index.column());
}

void OffersWindow::setCurrent(std::size_t n) {
    if (static_cast<int>(n) >= model_->columnCount()) return;
    const int row = std::max(0, table_->currentIndex().row());
    table_->setCurrentIndex(model_->index(row, static_cast<int>(n)));
    table_->selectColumn(static_cast<int>(n));
}

void OffersWindow::updateButtons() {
    const std::optional<std::size_t> n = current();
    edit_->setEnabled(n.has_value());
    duplicate_->setEnabled(n.has_value());
    remove_->setEnabled(n.value_or(0) > 0);
    main_->setEnabled(n.value_or(0) > 0);
    add_->setEnabled(list_.size() <= MostOffers);
}

void OffersWindow::showFlows(bool shown) {
    if (flowsButton_->isChecked() != shown) flowsButton_->setChecked(shown);
    flows_->setVisible(shown);
    showCurrentFlows();
}

void OffersWindow::showCurrentFlows() {
    if (!flowsButton_->isChecked()) return;
    const std::size_t n = current().value_or(0);
    if (n >= comparison_.rows.size()) return;
    const QLocale locale;
    const OfferRow& row = comparison_.rows[n];
    flows_->setTitle(QStringLiteral("Cash flows of ") + qtText(offerName(comparison_, n)));
    flows_->setAccessibleName(flows_->title());
    QString note;
    const auto* f = std::get_if<OfferFigures>(&row.figures);
    const auto flows =
        f ? discountedFlows(row.offer, *f) : std::variant<DiscountedFlows, Text>(std::get<Text>(row.figures));
    if (const auto* d = std::get_if<DiscountedFlows>(&flows)) {
        flowsModel_->show(morvelin::flowsTable(*d), locale);
        const Text unrounded = fromUtf8(QString::number(f->apr.value * 100, 'f', 10).toStdString());
        const Text perPeriod = fromUtf8(QString::number(d->periodRate * 100, 'f', 10).toStdString());
        note = QStringLiteral(
                   "Each payment discounted at the APR of %1 (unrounded %2 %, %3 % a period); the present "
                   "values of the payments sum to %4, the amount financed %5.")
                   .arg(rateText(f->apr, locale), figureText(unrounded, locale), figureText(perPeriod, locale),
                        moneyText(morvelin::moneyText(d->presentValue), locale),
                        moneyText(morvelin::moneyText(d->amountFinanced), locale));
    } else {
        flowsModel_->show({}, locale);
        note = qtText(std::get<Text>(flows));
    }
    flowsNote_->setText(note);
    flowsNote_->setAccessibleName(note);
    flowsTable_->setAccessibleDescription(note);
    flowsTable_->resizeColumnsToContents();
}

void OffersWindow::announce(bool own) {
    const QLocale locale;
    QStringList sentences;
    for (std::size_t n = 0; n < comparison_.rows.size(); ++n) {
        const QString name = qtText(offerName(comparison_, n));
        if (const auto* f = std::get_if<OfferFigures>(&comparison_.rows[n].figures))
            sentences << QStringLiteral("%1: APR %2, total cost of credit %3")
                             .arg(name, rateText(f->apr, locale),
                                  moneyText(morvelin::moneyText(f->costOfCredit), locale));
        else
            sentences << name + QStringLiteral(": cannot be computed");
    }
    const QString results = results_.of(emi_);
    const bool calculated = results != resultsTold_ && !results.isEmpty();  // none while typing
    const bool first = told_.isEmpty();
    // This loan as it is typed, before CALCULATE: not yet told.
    if (!first && !own && !calculated) sentences.front() = told_.front();
    resultsTold_ = results;
    QStringList fresh;
    for (const QString& s : sentences)
        if (!told_.contains(s)) fresh << s;
    told_ = sentences;
    if (first || fresh.isEmpty()) return;
    // As the results of CALCULATE are: the description of the control in view changes, and is told.
    table_->setAccessibleDescription(fresh.join(QStringLiteral("; ")));
    QAccessibleEvent event(table_, QAccessible::DescriptionChanged);
    accessible::tell(event);
}

void OffersWindow::addOffer() {
    const Text who = OfferList::who(list_.size());
    Offer start{who, shownLoan_.value_or(offerLoanOnScreen(emi_)), {}};
    edit(formOf(start, QLocale()), std::nullopt);
}

void OffersWindow::editOffer() {
    const std::optional<std::size_t> n = current();
    if (!n || *n >= comparison_.rows.size()) return;
    edit(formOf(comparison_.rows[*n].offer, QLocale()), n);
}

void OffersWindow::edit(OfferForm form, std::optional<std::size_t> replacing) {
    const OfferDialog::Kind kind = !replacing        ? OfferDialog::Kind::Adding
                                   : *replacing == 0 ? OfferDialog::Kind::ThisLoan
                                                     : OfferDialog::Kind::Editing;
    const Text who = OfferList::who(replacing.value_or(list_.size()));
    for (;;) {
        OfferDialog dialog(form, kind, this);
        if (dialog.exec() != QDialog::Accepted) return;
        form = dialog.form();
        const auto offer = offerOf(form, QLocale(), who);
        const std::optional<Text> refused =
            std::holds_alternative<Text>(offer) ? std::get<Text>(offer) : take(std::get<Offer>(offer), replacing);
        if (!refused) return;
        // Not taken: said, and the dialog opens again with what was typed.
        showMessageBox(*this, qtText(*refused), Title);
    }
}

std::optional<Text> OffersWindow::take(const Offer& offer, std::optional<std::size_t> replacing) {
    const std::optional<Text> refused =
        replacing ? list_.replace(*replacing, offer, offerLoanOnScreen(emi_)) : list_.add(offer);
    if (refused) return refused;
    refresh();
    setCurrent(replacing.value_or(list_.size() - 1));
    return std::nullopt;
}

void OffersWindow::duplicateOffer() {
    const std::optional<std::size_t> n = current();
    if (!n) return;
    if (const std::optional<Text> refused = list_.duplicate(*n, offerLoanOnScreen(emi_)))
        return showMessageBox(*this, qtText(*refused), Title);
    refresh();
    setCurrent(list_.size() - 1);
}

void OffersWindow::removeOffer() {
    const std::optional<std::size_t> n = current();
    if (!n || list_.remove(*n)) return;
    refresh();
    setCurrent(std::min(*n, list_.size() - 1));
}

void OffersWindow::putOnMainPanel() {
    const std::optional<std::size_t> n = current();
    const std::optional<Offer> offer = n ? list_.offer(*n) : std::nullopt;
    if (!offer || !typer_) return;
    const QString name = qtText(offerName(comparison_, *n));
    if (const std::optional<Text> failure = typer_(offerPlanLoan(offer->loan)))
        return showMessageBox(
            *this, qtText(OfferList::who(*n) + u" cannot be put on the main panel: " + *failure + u"."), Title);
    // This loan is that offer now, its fees and dates too.
    list_.putOnMainPanel(*n);
    refresh();
    setStatus(QStringLiteral("Put %1 on the main panel: this loan is that offer now.").arg(name));
}

void OffersWindow::copy() {
    const QString sign = QLocale().decimalPoint();
    const char decimalSign = sign.size() == 1 && sign.front().unicode() < 0x80 ? sign.front().toLatin1() : '.';
    platform_.setClipboardText(fromUtf8(offersTsv(comparison_, decimalSign)));
    setStatus(QStringLiteral("Copied the offers to the clipboard, with \"%1\" as decimal sign.")
                  .arg(QChar::fromLatin1(decimalSign)));
}

QString OffersWindow::askFileName(const QString& suggested, const QStringList& filters, QString& chosen) {
    return QFileDialog::getSaveFileName(this, windowTitle(), QDir::home().filePath(suggested),
                                        filters.join(QStringLiteral(";;")), &chosen);
}

void OffersWindow::exportCsv() {
    const auto& choices = csvChoices();
    QString chosen = choices[QLocale().decimalPoint() == u"," ? 1 : 0].filter;
    const QString path = askFileName(QString::fromStdString(offersFileName(comparison_, "csv")),
                                     {choices[0].filter, choices[1].filter}, chosen);
    if (!path.isEmpty()) exportCsvTo(path, chosen == choices[1].filter ? choices[1].form : choices[0].form);
}

void OffersWindow::exportCsvTo(const QString& path, CsvForm form) {
    const std::string csv = offersCsv(comparison_, form);
    const std::optional<QString> failed = saveWhole(path, [&csv](QIODevice& file) {
        return file.write(csv.data(), static_cast<qint64>(csv.size())) == static_cast<qint64>(csv.size());
    });
    if (failed) return showFailure(path, *failed);
    setStatus(QStringLiteral("Saved the offers as CSV (%1) in %2.")
                  .arg(csvChoices()[form == CsvForm::CommaDecimalPoint ? 0 : 1].name, QDir::toNativeSeparators(path)));
}

std::optional<int> OffersWindow::printTo(QPagedPaintDevice& device) const {
    return printOffers(device, *model_, words_->text(), messages_->text(), *chart_);
}

void OffersWindow::savePdf() {
    QString chosen = QStringLiteral("PDF files (*.pdf)");
    const QString path = askFileName(QString::fromStdString(offersFileName(comparison_, "pdf")), {chosen}, chosen);
    if (!path.isEmpty()) savePdfTo(path);
}

void OffersWindow::savePdfTo(const QString& path) {
    std::optional<int> pages;
    const std::optional<QString> failed = saveWhole(path, [this, &pages](QIODevice& file) {
        QPdfWriter writer(&file);
        writer.setTitle(Title);
        writer.setCreator(QStringLiteral("Morvelin"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 15, 15, 15),
                                         QPageLayout::Millimeter));
        writer.setResolution(300);
        pages = printTo(writer);
        return pages.has_value();
    });
    if (failed) return showFailure(path, *failed);
    setStatus(QStringLiteral("Saved the offers as PDF (%1 pages) in %2.")
                  .arg(pages.value_or(0))
                  .arg(QDir::toNativeSeparators(path)));
}

void OffersWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Title);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print the offers"));
    if (dialog.exec() != QDialog::Accepted) return;
    if (!printTo(printer)) {
        setStatus(QStringLiteral("Nothing was printed."));
        return showMessageBox(*this, QStringLiteral("The offers could not be printed."), Title);
    }
    setStatus(QStringLiteral("Sent the offers to the printer %1.").arg(printer.printerName()));
}

void OffersWindow::showFailure(const QString& path, const QString& reason) {
    setStatus(
        QStringLiteral("Nothing was saved: the file %1 could not be written.").arg(QDir::toNativeSeparators(path)));
    showMessageBox(*this, qtText(notWritten(coreText(QDir::toNativeSeparators(path)), coreText(reason))), Title);
}

void OffersWindow::setStatus(const QString& text) {
    status_->setText(text);
    status_->setAccessibleName(text);
}

}  // namespace morvelin::ui
