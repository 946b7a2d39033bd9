#include "schedule/plan_panel.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <variant>

#include "loan/plan_sentence.h"
#include "runtime/conversions.h"
#include "schedule/action_button.h"
#include "schedule/changes_list.h"
#include "schedule/changes_model.h"
#include "schedule/current_cell.h"
#include "schedule/file_dialogs.h"
#include "schedule/message_text.h"
#include "schedule/plan_change_dialog.h"
#include "schedule/plan_keeping.h"
#include "schedule/summary_view.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"

namespace morvelin::ui {
namespace {

QString kindName(ChangeKind kind) {
    return kind == ChangeKind::Prepayment ? QStringLiteral("Prepayment")
           : kind == ChangeKind::Extra    ? QStringLiteral("Regular payment")
                                          : QStringLiteral("Rate change");
}

}  // namespace

PlanPanel::PlanPanel(QWidget* parent)
    : QGroupBox(QStringLiteral("Changes"), parent),
      summary_(new SummaryView(parent)),
      date_(new QLineEdit(this)),
      dateNote_(new QLabel(this)),
      changes_(new ChangesModel(this)),
      list_(new ChangesList(this)),
      addPrepayment_(actionButton(QStringLiteral("Add prepay&ment..."), QStringLiteral("addPrepayment"), this)),
      addRegular_(actionButton(QStringLiteral("Add re&gular payment..."), QStringLiteral("addRegularPayment"), this)),
      addRate_(actionButton(QStringLiteral("Add rate c&hange..."), QStringLiteral("addRateChange"), this)),
      edit_(actionButton(QStringLiteral("Edi&t..."), QStringLiteral("editChange"), this)),
      remove_(actionButton(QStringLiteral("Remo&ve"), QStringLiteral("removeChange"), this)),
      open_(actionButton(QStringLiteral("&Open plan..."), QStringLiteral("openPlan"), this)),
      // Alt+S is the calculator's Schedule, which brings this window: never Save plan here (Ctrl+S is).
      save_(actionButton(QStringLiteral("Sav&e plan..."), QStringLiteral("savePlan"), this)) {
    setObjectName(QStringLiteral("planChangesBox"));

    // The first installment's date: empty for none, typed as YYYY-MM-DD.
    auto* dateLabel = new QLabel(QStringLiteral("&First installment:"), this);
    dateLabel->setBuddy(date_);
    date_->setObjectName(QStringLiteral("firstInstalment"));
    date_->setAccessibleName(QStringLiteral("First installment"));
    date_->setAccessibleDescription(QStringLiteral("Its date as YYYY-MM-DD; empty for no dates"));
    date_->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
    date_->setClearButtonEnabled(true);
    for (QToolButton* clear : date_->findChildren<QToolButton*>()) {
        clear->setAccessibleName(QStringLiteral("Clear the date"));
        clear->setToolTip(clear->accessibleName());
    }
    date_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,4}(-([0-9]{0,2}(-[0-9]{0,2})?)?)?")), date_));
    date_->setMaximumWidth(date_->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) * 2);
    connect(date_, &QLineEdit::editingFinished, this, &PlanPanel::takeDate);
    dateNote_->setObjectName(QStringLiteral("datesNote"));
    dateNote_->setTextFormat(Qt::PlainText);
    dateNote_->setWordWrap(true);

    list_->setObjectName(QStringLiteral("planChanges"));
    list_->setAccessibleName(QStringLiteral("Changes"));
    list_->setModel(changes_);
    keepCurrentWithFocus(*list_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setTabKeyNavigation(false);
    list_->setWordWrap(false);
    list_->verticalHeader()->hide();
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->horizontalHeader()->setHighlightSections(false);
    list_->setMinimumHeight(list_->fontMetrics().height() * 7);
    connect(list_, &QTableView::doubleClicked, this, &PlanPanel::editChange);
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        const bool chosen = loan() != nullptr && selected().has_value();
        edit_->setEnabled(chosen);
        remove_->setEnabled(chosen);
    });
    // In the list, Enter edits the selected change and Delete removes it.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        addShortcut(
            *list_, key, [this] { editChange(); }, Qt::WidgetShortcut);
    addShortcut(
        *list_, QKeySequence::Delete, [this] { removeChange(); }, Qt::WidgetShortcut);

    connect(addPrepayment_, &QPushButton::clicked, this, [this] { addChange(ChangeKind::Prepayment); });
    connect(addRegular_, &QPushButton::clicked, this, [this] { addChange(ChangeKind::Extra); });
    connect(addRate_, &QPushButton::clicked, this, [this] { addChange(ChangeKind::Rate); });
    connect(edit_, &QPushButton::clicked, this, &PlanPanel::editChange);
    connect(remove_, &QPushButton::clicked, this, &PlanPanel::removeChange);

    auto* dates = new QHBoxLayout;
    dates->addWidget(dateLabel);
    dates->addWidget(date_);
    dates->addWidget(dateNote_, 1);
    dates->addWidget(open_);
    dates->addWidget(save_);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {addPrepayment_, addRegular_, addRate_, edit_, remove_}) buttons->addWidget(b);
    buttons->addStretch(1);
    auto* grid = new QGridLayout(this);
    grid->addLayout(dates, 0, 0, 1, 2);
    grid->addWidget(list_, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->setColumnStretch(0, 1);
    refresh(std::nullopt);
}

QList<QWidget*> PlanPanel::tabOrder() const {
    return {date_, open_, save_, list_, addPrepayment_, addRegular_, addRate_, edit_, remove_};
}

void PlanPanel::showLoan(std::shared_ptr<const Schedule> schedule) {
    session_.planOn(schedule ? std::optional<LoanFigures>(schedule->loan) : std::nullopt, schedule);
    refresh(selected());
}

void PlanPanel::setPlan(Plan other) {
    session_.setPlan(std::move(other));
    showDate();
    refresh(plan().changes.empty() ? std::nullopt : std::optional<std::size_t>(0));
}

void PlanPanel::showDate() {
    dateRefusal_.clear();
    date_->setText(plan().firstInstalment ? QString::fromStdString(dateText(*plan().firstInstalment)) : QString());
}

void PlanPanel::takeDate() {
    const std::optional<Text> refused = session_.setFirstInstalment(date_->text().toStdString());
    const QString note = refused ? messageText(*refused, QLocale()) : QString();
    const bool taken = shown_ != session_.revision();
    if (note == dateRefusal_ && !taken) return;
    dateRefusal_ = note;
    refresh(selected());
    if (refused)
        emit announced(note);
    else if (taken)
        announce(plan().firstInstalment ? QStringLiteral("First installment on %1").arg(date_->text().trimmed())
                                        : QStringLiteral("No dates"));
}

void PlanPanel::addChange(ChangeKind kind) {
    PlanChange change;
    change.kind = kind;
    edit(change, std::nullopt);
}

void PlanPanel::editChange() {
    if (const std::optional<std::size_t> at = selected()) edit(plan().changes[*at], at);
}

void PlanPanel::removeChange() {
    if (const std::optional<std::size_t> at = selected()) remove(*at);
}

void PlanPanel::remove(std::size_t index) {
    if (session_.removeChange(static_cast<std::ptrdiff_t>(index))) return;
    const std::size_t left = plan().changes.size();
    refresh(left == 0 ? std::nullopt : std::optional<std::size_t>(std::min(index, left - 1)));
    announce(QStringLiteral("Change %1 removed").arg(index + 1));
}

std::optional<Text> PlanPanel::take(PlanChange change, std::optional<std::size_t> replacing) {
    const QString what =
        replacing ? QStringLiteral("Change %1 edited").arg(*replacing + 1)
                  : QStringLiteral("%1 added after installment %2").arg(kindName(change.kind)).arg(change.after);
    std::optional<Text> refused =
        replacing ? session_.replaceChange(static_cast<std::ptrdiff_t>(*replacing), std::move(change))
                  : session_.addChange(std::move(change));
    if (refused) return refused;
    refresh(replacing.value_or(plan().changes.size() - 1));
    announce(what);
    return std::nullopt;
}

void PlanPanel::undo() {
    if (session_.undo()) afterHistory(QStringLiteral("Undone"));
}

void PlanPanel::redo() {
    if (session_.redo()) afterHistory(QStringLiteral("Redone"));
}

void PlanPanel::discardChanges() {
    session_.discardChanges();
    afterHistory({});
}

void PlanPanel::afterHistory(const QString& what) {
    const std::optional<std::size_t> at = selected();
    showDate();
    const std::size_t count = plan().changes.size();
    refresh(count == 0 ? std::nullopt : std::optional<std::size_t>(std::min(at.value_or(0), count - 1)));
    if (!what.isEmpty()) announce(what);
}

void PlanPanel::announce(const QString& what) {
    QString results = message_;
    if (results.isEmpty() && report_ != nullptr)
        results = report_->planned() ? messageText(planResultsSentence(report_->comparison().yours), QLocale())
                                     : QStringLiteral("no changes and no dates, the schedule as it stands");
    QString sentence = results.isEmpty() ? what : what + QStringLiteral(": ") + results;
    if (!sentence.endsWith(u'.')) sentence += u'.';
    emit announced(sentence);
}

void PlanPanel::noteModified() {
    if (session_.modified() == shownModified_) return;
    shownModified_ = session_.modified();
    emit modifiedChanged(shownModified_);
}

int PlanPanel::lastInstalment() const {
    int last = report_ != nullptr ? static_cast<int>(report_->result().rows.size()) : 0;
    if (const LoanFigures* l = loan()) last = std::max(last, static_cast<int>(LenientNumber(l->count)));
    return last;
}

void PlanPanel::edit(PlanChange change, std::optional<std::size_t> replacing) {
    if (loan() == nullptr) return;
    const FocusComesBack back(*this);
    for (;;) {
        PlanChangeDialog dialog(change, !replacing, lastInstalment(), window());
        if (dialog.exec() != QDialog::Accepted) return;
        change = dialog.change();
        const std::optional<Text> refused = take(change, replacing);
        if (!refused) return;
        // Not taken: said, and the dialog opens again with what was typed.
        showMessageBox(*window(), messageText(*refused, QLocale()), plainTitle(*window()));
    }
}

std::optional<Text> PlanPanel::save(const std::string& path, const PlanLoan& loan) {
    std::optional<Text> failed = session_.save(path, loan);
    noteModified();
    return failed;
}

// The file's loan, put on the main panel, has the window show the opened plan already: only what is
// new since is shown.
std::optional<Text> PlanPanel::open(const std::string& path, const LoanTyper& typer) {
    std::optional<Text> refused = session_.open(path, typer);
    if (!refused) showDate();
    refresh(refused ? selected() : plan().changes.empty() ? std::nullopt : std::optional<std::size_t>(0), false);
    return refused;
}

void PlanPanel::refresh(std::optional<std::size_t> current, bool always) {
    const std::shared_ptr<PlanReport> report = session_.report();
    const bool news = always || report != report_ || shown_ != session_.revision();
    report_ = report;
    const std::optional<Text> why = session_.refusal();
    message_ = why ? QStringLiteral("This plan cannot be computed: ") + messageText(*why, QLocale()) : QString();
    if (shown_ != session_.revision()) {
        showChanges();
        shown_ = session_.revision();
    }
    if (!current && !plan().changes.empty()) current = 0;
    if (current && *current < plan().changes.size())
        setCurrentCell(*list_, changes_->index(static_cast<int>(*current), 0));

    const std::optional<Text> noDates = report_ ? report_->result().noDates : std::nullopt;
    dateNote_->setText(!dateRefusal_.isEmpty() ? dateRefusal_ : noDates ? messageText(*noDates, QLocale()) : QString());
    date_->setAccessibleDescription(
        dateNote_->text().isEmpty() ? QStringLiteral("Its date as YYYY-MM-DD; empty for no dates") : dateNote_->text());

    const bool onALoan = loan() != nullptr;
    for (QPushButton* b : {addPrepayment_, addRegular_, addRate_, save_}) b->setEnabled(onALoan);
    const bool chosen = onALoan && selected().has_value();
    edit_->setEnabled(chosen);
    remove_->setEnabled(chosen);
    noteModified();
    if (!news) return;
    summary_->showReport(report_.get(), message_);
    emit changed();
    // The other options go on computing while the window paints the plan; they are added after.
    if (session_.optionsToCome()) QMetaObject::invokeMethod(this, &PlanPanel::completeOptions, Qt::QueuedConnection);
}

void PlanPanel::showChanges() {
    changes_->setTable(report_ ? report_->changes() : planChanges(plan(), loan() ? loan()->perYear : Text(), nullptr));
    list_->resizeColumnsToContents();
}

void PlanPanel::completeOptions() {
    if (!session_.optionsToCome()) return;
    session_.completeOptions();
    summary_->showReport(report_.get(), message_);
}

std::optional<std::size_t> PlanPanel::selected() const {
    const QModelIndex current = currentCell(*list_);
    if (!current.isValid() || static_cast<std::size_t>(current.row()) >= plan().changes.size()) return std::nullopt;
    return static_cast<std::size_t>(current.row());
}

}  // namespace morvelin::ui
