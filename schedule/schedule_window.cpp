#include "schedule/schedule_window.h"

#include <QAction>
#include <QButtonGroup>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include "calc/loan_on_screen.h"
#include "loan/schedule_export.h"
#include "runtime/text.h"
#include "runtime/whole_file.h"
#include "schedule/action_button.h"
#include "schedule/current_cell.h"
#include "schedule/file_dialogs.h"
#include "schedule/message_text.h"
#include "schedule/plan_model.h"
#include "schedule/plan_panel.h"
#include "schedule/save_whole.h"
#include "schedule/schedule_access.h"
#include "schedule/schedule_chart.h"
#include "schedule/schedule_model.h"
#include "schedule/schedule_print.h"
#include "schedule/summary_view.h"
#include "schedule/window_placement.h"
#include "ui/core_notifier.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/schedule_opener.h"

namespace morvelin::ui {
namespace {

const QString Title = QStringLiteral("Repayment schedule");
// The charts' width and the window's height where the screen has room, the plan's part below the
// table included.
constexpr int ChartsWidth = 330;
constexpr int DefaultHeight = 900;

// The two forms of CSV, as the save dialog names them.
struct CsvChoice {
    CsvForm form;
    QString filter;
    QString name;
};
// The order counts: exportCsv() and exportCsvTo() take index 0 for the comma form and index 1 for
// the semicolon form. The filters must also stay different from each other, since the filter text
// the dialog hands back is what tells the two forms apart.
const std::array<CsvChoice, 2>& csvChoices() {
    static const std::array<CsvChoice, 2> choices = {{
        {CsvForm::CommaDecimalPoint, QStringLiteral("CSV, comma-separated, decimal point (*.csv)"),
         QStringLiteral("comma-separated, decimal point")},
        {CsvForm::SemicolonDecimalComma, QStringLiteral("CSV, semicolon-separated, decimal comma (*.csv)"),
         QStringLiteral("semicolon-separated, decimal comma")},
    }};
    return choices;
}

QString viewName(bool byYear) { return byYear ? QStringLiteral("by year") : QStringLiteral("by installment"); }

// Column widths that fit the widest figures and the longest word of their headers (which wrap at
// their spaces), measured once per schedule instead of per row; the first column makes room for the
// warning sign of marked rows.
void fitColumns(QTableView& table, const ScheduleModel& model) {
    const QFontMetrics cells(table.font());
    const QFontMetrics header(table.horizontalHeader()->font());
    const int pad = cells.averageCharWidth() * 2;
    // Only a schedule with a note can have marked rows, so without one the first column stays as
    // narrow as its figures allow.
    const bool marks = model.schedule() != nullptr && model.schedule()->note.has_value();
    const int sign = table.style()->pixelMetric(QStyle::PM_SmallIconSize) + cells.averageCharWidth();
    for (int c = 0; c < model.columnCount(); ++c) {
        const QStringList texts = model.widestTexts(c);
        int widest = 0;
        // The first text is the header and the rest are figures, each measured in its own font. A
        // header "Total interest" counts as the wider of "Total" and "interest", because it may
        // wrap between them. The list must hold at least the header, as front() is read without a
        // check.
        for (const QString& word : texts.front().split(u' ')) widest = std::max(widest, header.horizontalAdvance(word));
        for (qsizetype i = 1; i < texts.size(); ++i) widest = std::max(widest, cells.horizontalAdvance(texts[i]));
        // With an average character of 7 pixels and an icon of 16, pad is 14 and sign is 23: a
        // widest text of 80 gives 94, or 117 in the first column of a schedule with a note.
        table.setColumnWidth(c, widest + pad + (c == 0 && marks ? sign : 0));
    }
}

}  // namespace

ScheduleWindow::ScheduleWindow(const CoreNotifier& notifier, Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window),
      notifier_(notifier),
      emi_(notifier.core()),
      platform_(platform),
      model_(new ScheduleModel(this)),
      pages_(new QStackedWidget(this)),
      message_(new QLabel(this)),
      note_(new QLabel(this)),
      status_(new QLabel(this)),
      table_(new QTableView(this)),
      charts_(new ScheduleCharts(this)),
      byInstalment_(new QRadioButton(QStringLiteral("by i&nstallment"), this)),  // an underlined i reads as j
      byYear_(new QRadioButton(QStringLiteral("by &year"), this)),
      // Alt+C, Alt+S and Alt+A are the calculator's menus (Close, Schedule, About): none of them here.
      export_(actionButton(QStringLiteral("E&xport CSV..."), QStringLiteral("exportCsv"), this)),
      copy_(actionButton(QStringLiteral("Co&py"), QStringLiteral("copyRows"), this)),
      print_(actionButton(QStringLiteral("P&rint..."), QStringLiteral("print"), this)),
      pdf_(actionButton(QStringLiteral("Save as P&DF..."), QStringLiteral("savePdf"), this)) {
    setObjectName(QStringLiteral("ScheduleWindow"));
    setWindowTitle(Title);
    setAccessibleName(Title);
    installScheduleAccess();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buildFigures());
    layout->addLayout(buildActions());
    buildPlan();
    plan_->keepOffers(offers_.get());  // saved and opened with the plan
    setUpTable();
    layout->addWidget(withPlan(buildPages()), 1);
    status_->setObjectName(QStringLiteral("scheduleStatus"));
    status_->setTextFormat(Qt::PlainText);
    status_->setAccessibleDescription(QStringLiteral("What was written where"));
    status_->setMinimumHeight(status_->fontMetrics().height());  // the same, empty or not
    // The way to the offers compared, then the status line, last of the window's parts to a reader
    // as it is on the screen.
    auto* foot = new QHBoxLayout;
    foot->addWidget(compare_ = compareButton());
    foot->addWidget(status_, 1);
    layout->addLayout(foot);
    status_->raise();
    addKeys();

    setTabOrder(byInstalment_, byYear_);
    setTabOrder(byYear_, table_);
    setTabOrder(table_, export_);
    setTabOrder(export_, copy_);
    setTabOrder(copy_, print_);
    setTabOrder(print_, pdf_);
    orderPlanTabs();
    setTabOrder(plan_->summary()->table(), compare_);
    setByYear(false);
    table_->setFocus();  // the window opens with the keyboard in the table
    connect(&notifier, &CoreNotifier::changed, this, &ScheduleWindow::follow);
}

QGridLayout* ScheduleWindow::buildFigures() {
    // The loan's figures, two to a line.
    auto* figures = new QGridLayout;
    figures->setHorizontalSpacing(12);
    const auto captions = loanFigureTexts(LoanFigures{}, QLocale());
    for (size_t i = 0; i < captions.size(); ++i) {
        auto* caption = new QLabel(captions[i].first + u':', this);
        auto* value = new QLabel(this);
        value->setObjectName(QStringLiteral("figure%1").arg(i));
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setFocusPolicy(Qt::NoFocus);  // selected by the mouse, never a stop of Tab
        value->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000000000.00")));
        caption->setBuddy(value);
        const int row = static_cast<int>(i / 2), column = static_cast<int>(i % 2) * 3;
        figures->addWidget(caption, row, column);
        figures->addWidget(value, row, column + 1);
        figures_.append(value);
    }
    figures->setColumnMinimumWidth(2, 24);
    figures->setColumnStretch(5, 1);
    return figures;
}

QHBoxLayout* ScheduleWindow::buildActions() {
    // The choice of view, then the buttons.
    byInstalment_->setObjectName(QStringLiteral("byInstalment"));
    byYear_->setObjectName(QStringLiteral("byYear"));
    byInstalment_->setChecked(true);
    auto* views = new QButtonGroup(this);
    views->addButton(byInstalment_);
    views->addButton(byYear_);
    // One button's signal covers both directions: the group is exclusive, so choosing "by
    // installment" unchecks byYear_ and calls setByYear(false).
    connect(byYear_, &QRadioButton::toggled, this, &ScheduleWindow::setByYear);

    auto* actions = new QHBoxLayout;
    actions->addWidget(byInstalment_);
    actions->addWidget(byYear_);
    actions->addStretch(1);
    for (QPushButton* b : {export_, copy_, print_, pdf_}) actions->addWidget(b);
    connect(export_, &QPushButton::clicked, this, &ScheduleWindow::exportCsv);
    connect(copy_, &QPushButton::clicked, this, &ScheduleWindow::copyRows);
    connect(print_, &QPushButton::clicked, this, &ScheduleWindow::print);
    connect(pdf_, &QPushButton::clicked, this, &ScheduleWindow::savePdf);
    return actions;
}

void ScheduleWindow::addKeys() {
    // The usual keys as well: Ctrl+C copies the selected rows, Ctrl+P prints, Escape and Ctrl+W
    // close. Ctrl+Q, which ends the program, is the calculator's, for all its windows.
    addShortcut(*this, QKeySequence::Copy, [this] { copyRows(); });
    addShortcut(*this, QKeySequence::Print, [this] { print(); });
    addShortcut(*this, QKeySequence(Qt::Key_Escape), [this] { close(); });
    addShortcut(*this, QKeySequence(Qt::CTRL | Qt::Key_W), [this] { close(); });
}

void ScheduleWindow::setUpTable() {
    table_->setObjectName(QStringLiteral("scheduleTable"));
    table_->setModel(planModel_);
    keepCurrentWithFocus(*table_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setTabKeyNavigation(false);  // Tab moves on to the buttons
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    // One row height for all rows: the view never asks 10000 rows for their size.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter |
                                                    Qt::Alignment(Qt::TextWordWrap));
    // Two lines for the headers, which wrap.
    table_->horizontalHeader()->setMinimumHeight(table_->horizontalHeader()->fontMetrics().height() * 2 +
                                                 table_->style()->pixelMetric(QStyle::PM_HeaderMargin) * 2 + 2);
    table_->horizontalHeader()->setHighlightSections(false);
}

QStackedWidget* ScheduleWindow::buildPages() {
    // The table beside the charts, under the note when the schedule has one, or in their place the
    // message that says why there is no schedule.
    split_ = new QSplitter(Qt::Horizontal, this);
    QSplitter* split = split_;
    split->setObjectName(QStringLiteral("scheduleSplit"));
    split->addWidget(table_);
    split->addWidget(charts_);
    split->setStretchFactor(0, 2);
    split->setStretchFactor(1, 1);
    // Only a starting division: openBesideTheCalculator() replaces it when the window is first
    // shown.
    split->setSizes({640, 340});
    split->setChildrenCollapsible(false);

    message_->setObjectName(QStringLiteral("scheduleMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    message_->setTextFormat(Qt::PlainText);
    message_->setMargin(24);
    note_->setObjectName(QStringLiteral("scheduleNote"));
    note_->setWordWrap(true);
    note_->setTextFormat(Qt::PlainText);
    note_->setFrameShape(QFrame::StyledPanel);
    note_->setMargin(6);
    note_->hide();
    auto* schedule = new QWidget(this);
    auto* column = new QVBoxLayout(schedule);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(note_);
    column->addWidget(split, 1);

    // showLoan() picks the pages by number, 0 for the schedule and 1 for the message, so they must
    // be added in this order.
    pages_->addWidget(schedule);
    pages_->addWidget(message_);
    return pages_;
}

ScheduleWindow::~ScheduleWindow() = default;

void ScheduleWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    follow();
    if (closedAt_.isValid() && !currentCell(*table_).isValid())
        setCurrentCell(*table_, table_->model()->index(closedAt_.row(), closedAt_.column()));
    closedAt_ = QPersistentModelIndex();
    // Placed once, before it is first on the screen: later it opens where the user left it.
    if (!placed_) openBesideTheCalculator();
    placed_ = true;
}

// A closed window's table has no current cell: a screen reader takes the current cell for the focus.
void ScheduleWindow::hideEvent(QHideEvent* event) {
    closedAt_ = currentCell(*table_);
    table_->selectionModel()->clearCurrentIndex();
    QWidget::hideEvent(event);
}

// Depends on the current column widths, so the columns must be fitted first. For example, columns
// of 700, a scroll bar of 17 and frames of 1 make a table of 719; with margins of 9 on both sides,
// a handle of 5 and charts of 330 the width is 1072.
QSize ScheduleWindow::defaultSize() const {
    // The table's whole row beside the charts.
    const int table = table_->horizontalHeader()->length() + table_->verticalScrollBar()->sizeHint().width() +
                      2 * table_->frameWidth();
    const QMargins margins = layout()->contentsMargins();
    const int width = margins.left() + table + split_->handleWidth() + ChartsWidth + margins.right();
    return QSize(width, DefaultHeight).expandedTo(minimumSizeHint());
}

void ScheduleWindow::openBesideTheCalculator() {
    const QWidget* calculator = parentWidget();
    const QSize wanted = defaultSize();
    // Without a calculator or its screen to go by, the window opens at the origin in the wanted
    // size.
    QRect geometry(QPoint(), wanted);
    if (calculator != nullptr && calculator->screen() != nullptr) {
        // This window's frame is not known before it is shown; the calculator's is the same kind.
        const QRect inner = calculator->geometry(), outer = calculator->frameGeometry();
        // The frame's thickness on each side is the distance between the two rectangles: an outer
        // left edge at 100 and an inner one at 108 give a left margin of 8.
        const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                             outer.bottom() - inner.bottom());
        geometry = placeBeside({outer, calculator->screen()->availableGeometry(), frame, wanted, minimumSizeHint()});
    }
    setGeometry(geometry);
    // The table keeps its whole row as long as the charts can give up width for it.
    const int shortBy = wanted.width() - geometry.width();
    // The charts take the whole loss first, down to their minimum. If 1072 was wanted and 1000 was
    // given, shortBy is 72 and the charts get 258 instead of 330, unless their minimum is larger.
    const int charts = std::max(charts_->minimumSizeHint().width(), ChartsWidth - shortBy);
    split_->setSizes({geometry.width() - charts, charts});
}

// An equal loan is left alone, so that core changes which don't touch it neither recompute the
// schedule nor clear the status line. Before the first showing shown_ is empty, and any loan
// counts as new.
void ScheduleWindow::follow() {
    if (!isVisible()) return;
    LoanFigures loan = loanOnScreen(emi_);
    if (shown_ && *shown_ == loan) return;
    showLoan(loan);
}

void ScheduleWindow::showLoan(const LoanFigures& loan) {
    shown_ = loan;
    auto result = computeSchedule(loan);
    const bool refused = std::holds_alternative<ScheduleRefusal>(result);
    std::shared_ptr<const Schedule> schedule;
    if (!refused) schedule = std::make_shared<const Schedule>(std::get<Schedule>(std::move(result)));

    model_->setSchedule(schedule);
    const auto texts = loanFigureTexts(schedule ? schedule->loan : LoanFigures{}, model_->locale());
    for (qsizetype i = 0; i < figures_.size(); ++i) figures_[i]->setText(texts[static_cast<size_t>(i)].second);
    charts_->show(schedule.get(), model_->years(), model_->locale());
    // The note names the first instalment whose figures mean nothing, and why; the table, where a
    // screen reader goes first, says it too.
    const QString note =
        schedule && schedule->note ? messageText(schedule->note->message, model_->locale()) : QString();
    note_->setText(note);
    note_->setAccessibleName(note.isEmpty() ? QString() : QStringLiteral("Note: ") + note);
    note_->setVisible(!note.isEmpty());
    table_->setAccessibleDescription(note);
    setStatus({});  // what was written, was written of another loan
    if (schedule) {
        fitColumns(*table_, *model_);
        pages_->setCurrentIndex(0);
    } else {
        message_->setText(messageText(std::get<ScheduleRefusal>(result).message, model_->locale()));
        message_->setAccessibleName(message_->text());
        pages_->setCurrentIndex(1);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{byInstalment_, byYear_, export_, copy_, print_, pdf_})
        w->setEnabled(schedule != nullptr);
    plan_->showLoan(schedule);
}

void ScheduleWindow::setByYear(bool byYear) {
    model_->setByYear(byYear);
    planModel_->setByYear(byYear);
    table_->setAccessibleName(byYear ? QStringLiteral("Repayment schedule by year")
                                     : QStringLiteral("Repayment schedule by installment"));
    if (model_->schedule()) fitColumns(*table_, *model_);
    fitPlanTable();
    if (planModel_->rowCount() > 0) setCurrentCell(*table_, planModel_->index(0, 0));
}

void ScheduleWindow::copyRows() {
    const Schedule* schedule = model_->schedule();
    if (schedule == nullptr) return;
    std::vector<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows()) rows.push_back(index.row());
    if (rows.empty() && currentCell(*table_).isValid()) rows.push_back(currentCell(*table_).row());
    std::sort(rows.begin(), rows.end());
    // A spreadsheet reads pasted figures as numbers in its locale's decimal sign; one beyond ASCII
    // has no spreadsheet convention, and the point goes.
    const QString sign = model_->locale().decimalPoint();
    const char decimalSign = sign.size() == 1 && sign.front().unicode() < 0x80 ? sign.front().toLatin1() : '.';
    platform_.setClipboardText(fromUtf8(tableTsv(rows, decimalSign)));
    setStatus(QStringLiteral("Copied %1 to the clipboard, with the header and \"%2\" as decimal sign.")
                  .arg(rows.size() == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(rows.size()))
                  .arg(QChar::fromLatin1(decimalSign)));
}

QString ScheduleWindow::askFileName(FileKind kind, const QString& suggested, const QStringList& filters,
                                    QString& chosen) {
    return askSaveFile(*this, kind, suggested, filters, chosen);
}

void ScheduleWindow::reportFailure(const QString& path, const QString& reason) {
    showFailure(path, qtText(notWritten(coreText(QDir::toNativeSeparators(path)), coreText(reason))));
}

void ScheduleWindow::showFailure(const QString& path, const QString& message) {
    setStatus(
        QStringLiteral("Nothing was saved: the file %1 could not be written.").arg(QDir::toNativeSeparators(path)));
    showMessageBox(*this, message, Title);
}

void ScheduleWindow::setStatus(const QString& text) {
    status_->setText(text);
    status_->setAccessibleName(text);
    if (!text.isEmpty()) announceStatus(*status_);
}

void ScheduleWindow::exportCsv() {
    const Schedule* schedule = model_->schedule();
    if (schedule == nullptr) return;
    // The spreadsheets of a locale with a decimal comma read the semicolon form as numbers.
    const auto& choices = csvChoices();
    QString chosen = choices[model_->locale().decimalPoint() == u"," ? 1 : 0].filter;
    const QString path =
        askFileName(FileKind::Csv, QString::fromStdString(scheduleFileName(schedule->loan, model_->byYear(), "csv")),
                    {choices[0].filter, choices[1].filter}, chosen);
    if (path.isEmpty()) return;
    exportCsvTo(path, chosen == choices[1].filter ? choices[1].form : choices[0].form);
}

void ScheduleWindow::exportCsvTo(const QString& path, CsvForm form) {
    const Schedule* schedule = model_->schedule();
    if (schedule == nullptr) return;
    const std::string csv = tableCsv(form);
    // saveWhole() gives back nothing on success and a reason, perhaps empty, on failure. A short
    // write has to return false here, or a cut-off file would be reported as saved.
    const std::optional<QString> failed = saveWhole(path, [&csv](QIODevice& file) {
        return file.write(csv.data(), static_cast<qint64>(csv.size())) == static_cast<qint64>(csv.size());
    });
    if (failed) return reportFailure(path, *failed);
    const auto& choice = csvChoices()[form == CsvForm::CommaDecimalPoint ? 0 : 1];
    setStatus(QStringLiteral("Saved the schedule %1 as CSV (%2) in %3.")
                  .arg(viewName(model_->byYear()), choice.name, QDir::toNativeSeparators(path)));
}

void ScheduleWindow::savePdf() {
    const Schedule* schedule = model_->schedule();
    if (schedule == nullptr) return;
    QString chosen = QStringLiteral("PDF files (*.pdf)");
    const QString path =
        askFileName(FileKind::Pdf, QString::fromStdString(scheduleFileName(schedule->loan, model_->byYear(), "pdf")),
                    {chosen}, chosen);
    if (!path.isEmpty()) savePdfTo(path);
}

void ScheduleWindow::savePdfTo(const QString& path) {
    if (model_->schedule() == nullptr) return;
    // Filled in while the file is being written and read afterwards for the status line.
    std::optional<int> pages;
    const std::optional<QString> failed = saveWhole(path, [this, &pages](QIODevice& file) {
        // The writer lives only within this callback, so it is finished with the file before
        // saveWhole() goes on.
        QPdfWriter writer(&file);
        writer.setTitle(Title);
        writer.setCreator(QStringLiteral("Morvelin"));
        // Across the page, where the table's whole row fits at a readable size, beside the charts.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(15, 15, 15, 15),
                                         QPageLayout::Millimeter));
        // The layout and the resolution must be set before painting starts. A4 across is 297 mm
        // wide, less 30 mm of margins, which at 300 dots per inch leaves about 3150 dots for a
        // row.
        writer.setResolution(300);
        pages = printTable(writer);
        // No page count means that the device could not be painted on; false makes saveWhole()
        // report a failure.
        return pages.has_value();
    });
    if (failed) return reportFailure(path, *failed);
    // The path goes in last: chained arg() calls also search the text already filled in, so a "%2"
    // in a file name would be replaced by a later call.
    setStatus(QStringLiteral("Saved the schedule %1 as PDF (%2 pages) in %3.")
                  .arg(viewName(model_->byYear()))
                  .arg(pages.value_or(0))
                  .arg(QDir::toNativeSeparators(path)));
}

void ScheduleWindow::print() {
    if (model_->schedule() == nullptr) return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(Title);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Print the repayment schedule"));
    // Cancelling leaves the status line as it was. The printer carries the user's settings from
    // here on, so the painting has to wait for the dialog.
    if (dialog.exec() != QDialog::Accepted) return;
    if (!printTable(printer)) {
        setStatus(QStringLiteral("Nothing was printed."));
        return showMessageBox(*this, QStringLiteral("The schedule could not be printed."), Title);
    }
    setStatus(QStringLiteral("Sent the schedule %1 to the printer %2.")
                  .arg(viewName(model_->byYear()), printer.printerName()));
}

}  // namespace morvelin::ui

// The window comes back hidden and reads the loan when it is first shown. The parent, if there is
// one, owns it; otherwise the caller does. The typer is set here because no plan can be opened
// without one.
morvelin::ui::ScheduleView* morvelin_schedule_window(const morvelin::ui::CoreNotifier& notifier,
                                                     morvelin::Platform& platform,
                                                     morvelin::ui::ScheduleView::LoanTyper typer, QWidget* parent) {
    auto* window = new morvelin::ui::ScheduleWindow(notifier, platform, parent);
    window->setLoanTyper(std::move(typer));
    return window;
}
