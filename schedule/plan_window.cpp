// The schedule window's plan: the Changes part below the table, the summary beside it, the table,
// charts and exports of the plan once it has changes or dates, and plan files. The rest of the
// window is in schedule/schedule_window.cpp.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <algorithm>
#include <functional>
#include <string_view>

#include "calc/plan_loan.h"
#include "form/emi.h"
#include "loan/plan_export.h"
#include "loan/plan_file.h"
#include "loan/plan_session.h"
#include "loan/schedule_export.h"
#include "schedule/action_button.h"
#include "schedule/current_cell.h"
#include "schedule/file_dialogs.h"
#include "schedule/message_text.h"
#include "schedule/plan_chart.h"
#include "schedule/plan_keeping.h"
#include "schedule/plan_model.h"
#include "schedule/plan_panel.h"
#include "schedule/plan_print.h"
#include "schedule/schedule_model.h"
#include "schedule/schedule_print.h"
#include "schedule/schedule_window.h"
#include "schedule/summary_view.h"
#include "ui/core_notifier.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"

namespace morvelin::ui {
namespace {

const QStringList PlanFilters = {QStringLiteral("Morvelin plans (*.morvelin)"), QStringLiteral("All files (*)")};

// Column widths that fit the widest cells, measured once per plan instead of per row, in the bold
// type of the rows with changes.
void fitColumns(QTableView& table, const PlanModel& model) {
    QFont bold = table.font();
    bold.setBold(true);
    const QFontMetrics cells(bold);
    const QFontMetrics header(table.horizontalHeader()->font());
    const int pad = cells.averageCharWidth() * 2;
    for (int c = 0; c < model.columnCount(); ++c) {
        const QStringList texts = model.widestTexts(c);
        table.setColumnWidth(
            c, std::max(header.horizontalAdvance(texts.front()), cells.horizontalAdvance(texts.back())) + pad);
    }
}

}  // namespace

void ScheduleWindow::buildPlan() {
    planModel_ = new PlanModel(*model_, this);
    plan_ = new PlanPanel(this);
    connect(plan_, &PlanPanel::changed, this, &ScheduleWindow::showPlan);
    connect(plan_, &PlanPanel::announced, this, &ScheduleWindow::setStatus);
    QWidget* calculator = parentWidget();
    keepThePlan({*this, *plan_, [this] { return savePlan(); },
                 calculator ? calculator->findChild<QAction*>(QString::fromStdString(emi_.Close.name)) : nullptr,
                 [this] { return emi_.ended(); }});
    const auto save = [this] { savePlan(); };
    const auto open = [this] { openPlan(); };
    connect(plan_->saveButton(), &QPushButton::clicked, this, save);
    connect(plan_->openButton(), &QPushButton::clicked, this, open);
    // Ctrl+S saves the plan, Ctrl+O opens one.
    addShortcut(*this, QKeySequence::Save, save);
    addShortcut(*this, QKeySequence::Open, open);
}

QWidget* ScheduleWindow::withPlan(QWidget* pages) {
    // The changes and the summary side by side below the table and the charts.
    auto* plan = new QSplitter(Qt::Horizontal, this);
    plan->setObjectName(QStringLiteral("planSplit"));
    plan->addWidget(plan_);
    plan->addWidget(plan_->summary());
    plan->setStretchFactor(0, 1);
    plan->setStretchFactor(1, 0);  // the summary as wide as its figures, the changes the rest
    plan->setChildrenCollapsible(false);
    // On a small screen they scroll rather than push the window beyond it.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("planScroll"));
    scroll->setWidget(plan);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    auto* column = new QSplitter(Qt::Vertical, this);
    column->setObjectName(QStringLiteral("planColumn"));
    column->addWidget(pages);
    column->addWidget(scroll);
    column->setStretchFactor(0, 1);
    column->setStretchFactor(1, 0);
    column->setSizes({520, 300});
    column->setChildrenCollapsible(false);
    return column;
}

void ScheduleWindow::orderPlanTabs() {
    // After the window's buttons, as they read from left to right: the Changes part, then the
    // summary beside it.
    QWidget* previous = pdf_;
    QList<QWidget*> order = plan_->tabOrder();
    order.append(plan_->summary()->table());
    for (QWidget* w : order) {
        setTabOrder(previous, w);
        previous = w;
    }
}

void ScheduleWindow::showPlan() {
    const std::shared_ptr<const PlanReport>& report = plan_->report();
    const bool planned = report && report->planned() && model_->schedule() != nullptr;
    const bool wasPlanned = planModel_->report() != nullptr;
    if (!planned && !wasPlanned) return;
    planModel_->setReport(planned ? report : nullptr);
    if (planned)
        drawPlan(*charts_, *model_->schedule(), *report, model_->locale());
    else
        charts_->show(model_->schedule(), model_->years(), model_->locale());
    fitPlanTable();
    if (planModel_->rowCount() > 0) setCurrentCell(*table_, planModel_->index(0, 0));
}

void ScheduleWindow::fitPlanTable() {
    if (planModel_->report() != nullptr) fitColumns(*table_, *planModel_);
}

std::string ScheduleWindow::tableCsv(CsvForm form) const {
    plan_->completeOptions();
    if (const PlanReport* report = planModel_->report()) return planCsv(*report, planModel_->byYear(), form);
    return scheduleCsv(*model_->schedule(), model_->byYear(), form);
}

std::string ScheduleWindow::tableTsv(const std::vector<int>& rows, char decimalSign) const {
    plan_->completeOptions();
    if (const PlanReport* report = planModel_->report())
        return planTsv(*report, rows, planModel_->byYear(), decimalSign);
    return scheduleTsv(*model_->schedule(), rows, model_->byYear(), decimalSign);
}

std::optional<int> ScheduleWindow::printTable(QPagedPaintDevice& device) const {
    plan_->completeOptions();
    if (const PlanReport* report = planModel_->report()) return printPlan(device, *report, *planModel_, *charts_);
    return printSchedule(device, *model_, *charts_);
}

bool ScheduleWindow::savePlan() {
    if (model_->schedule() == nullptr) return false;
    const FocusComesBack back(*this);
    // The loan's own name, as the exports propose: "plan-250000-240x12-9.morvelin".
    const std::string name = scheduleFileName(model_->schedule()->loan, false, PlanExtension.substr(1));
    QString chosen = PlanFilters.front();
    QString path =
        askFileName(FileKind::Plan, QStringLiteral("plan") + QString::fromStdString(name.substr(name.find('-'))),
                    PlanFilters, chosen);
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty()) path += qtText(PlanExtension);
    savePlanTo(path);
    return !plan_->modified();
}

void ScheduleWindow::savePlanTo(const QString& path) {
    if (model_->schedule() == nullptr) return;
    if (const std::optional<Text> failed = plan_->save(QFile::encodeName(path).toStdString(), planLoanOnScreen(emi_)))
        return showFailure(path, messageText(*failed, model_->locale(), QDir::toNativeSeparators(path)));
    setStatus(QStringLiteral("Saved the plan in %1.").arg(QDir::toNativeSeparators(path)));
}

void ScheduleWindow::openPlan() {
    // The file's loan goes on the main panel, and a refused file is said: then the keyboard is back
    // where it was, in this window.
    const FocusComesBack back(*this);
    const QString path = askOpenPlan(*this, PlanFilters);
    if (!path.isEmpty()) openPlanFrom(path);
}

void ScheduleWindow::openPlanFrom(const QString& path) {
    if (const std::optional<Text> refused = plan_->open(QFile::encodeName(path).toStdString(), typer_))
        return showMessageBox(*this, messageText(*refused, model_->locale(), QDir::toNativeSeparators(path)),
                              plainTitle(*this));
    setStatus(QStringLiteral("Opened the plan %1.").arg(QDir::toNativeSeparators(path)));
}

}  // namespace morvelin::ui
