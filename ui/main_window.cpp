#include "ui/main_window.h"

#include <QApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <algorithm>

#include "calc/plan_loan.h"
#include "ui/accessibility.h"
#include "ui/first_frame.h"
#include "ui/look.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/style.h"
#include "ui/title_bar.h"

namespace morvelin::ui {

MainWindow::MainWindow(ScheduleOpener schedules, QWidget* parent)
    : QMainWindow(parent),
      platform_(
          *this, [this] { mirror(); }, [this] { paintBusyOverlayNow(); }),
      emi_(platform_),
      notifier_(emi_, *this),
      widgets_(emi_, *this, this),
      schedules_(std::move(schedules)) {
    setObjectName(QStringLiteral("EMI"));
    installAccessibility(notifier_);
    setWindowTitle(qtText(EMI::Caption));
    // Fixed single border: minimize, but no maximize and no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    setCentralWidget(widgets_.client());
    menus_ = buildMenus(*menuBar(), emi_, *this);
    connect(menus_.schedule, &QAction::triggered, this, &MainWindow::openSchedule);
    connect(menus_.offers, &QAction::triggered, this, &MainWindow::openOffers);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // The client area opens at 2985, 1320 twips on the screen, the menu bar just above it.
    adjustSize();
    const QPoint place(px(2985), std::max(0, px(1320) - menuBar()->sizeHint().height()));
    setGeometry(QRect(place, sizeHint()));

    emi_.load();
    // Builds what the window opens with: the panels the core shows, no more.
    mirror();

    afterFirstFrame(*this, [this] {
        // The icon is for the window manager and the task bar, not for the first frame: reading its
        // SVG loads Qt's SVG plugin and renders it at four sizes. Message boxes take it from the
        // window. Offscreen, no one ever reads it.
        setWindowIcon(deferredIcon([] { return QIcon(QStringLiteral(":/morvelin/morvelin.svg")); }));
        titleBar_ = TitleBar::replaceQts(*this);
    });
}

void MainWindow::buildAllPanels() {
    widgets_.buildAll();
    mirror();
}

void MainWindow::mirror() {
    if (mirroring_) return;
    const QScopedValueRollback<bool> guard(mirroring_, true);
    // A panel the core shows for the first time is built now, and mirrored with the rest.
    widgets_.buildShown();
    const Control* focus = emi_.focus();
    for (PanelFrame* frame : widgets_.frames()) frame->mirror();
    for (FieldEdit* field : widgets_.fields()) field->mirror(&field->box() == focus);
    if (NotesEdit* notes = widgets_.notes()) notes->mirror(&notes->box() == focus);
    if (ModeList* modes = widgets_.modes()) modes->mirror();
    for (CommandButton* button : widgets_.buttons()) button->mirror();

    // With no control to hold it, the keyboard stays with the client area (Tab, Alt keys, F10).
    QWidget* target = widgets_.widgetFor(focus);
    if (target == nullptr || !target->isVisibleTo(this) || !target->isEnabled()) target = widgets_.client();
    if (focusWidget() != target || !target->hasFocus()) target->setFocus(Qt::OtherFocusReason);

    emit notifier_.changed();
}

ScheduleView* MainWindow::scheduleView() {
    if (schedule_ == nullptr) {
        QString why;
        schedule_ = schedules_.open(
            notifier_, platform_, [this](const PlanLoan& loan) { return typePlanLoan(loan); }, this, why);
        if (schedule_ == nullptr)
            showMessageBox(*this, QStringLiteral("The repayment schedule cannot be shown: %1").arg(why),
                           QStringLiteral("Repayment schedule"));
    }
    return schedule_;
}

void MainWindow::openOffers() {
    // The offers are the schedule window's, which is built, not shown, to keep them.
    if (ScheduleView* schedule = scheduleView()) schedule->showOffers();
}

void MainWindow::openSchedule() {
    if (scheduleView() == nullptr) return;
    QWidget& window = schedule_->widget();
    window.show();
    window.raise();
    window.activateWindow();
}

void MainWindow::paintBusyOverlayNow() {
    PanelFrame* overlay = widgets_.frameFor(&emi_.Frame4);
    if (overlay == nullptr || !overlay->isVisible()) return;
    overlay->repaint();
    emit busyOverlayPainted();
}

void MainWindow::openPlan(const QString& path) {
    openSchedule();
    if (schedule_ != nullptr) schedule_->openPlanFrom(path);
}

std::optional<Text> MainWindow::typePlanLoan(const PlanLoan& loan) {
    if (!idle()) return Text(u"the calculator is busy");
    std::optional<Text> failure = putOnMainPanel(emi_, loan);
    if (!emi_.ended()) mirror();
    return failure;
}

bool MainWindow::idle() const { return !mirroring_ && !emi_.busy() && !emi_.ended(); }

template <class Action>
void MainWindow::act(Action&& action) {
    if (!idle()) return;
    action();
    if (!emi_.ended()) mirror();
}

bool MainWindow::focused(const Control& control) const { return emi_.focus() == &control; }

bool MainWindow::focusByMouse(Control& control) {
    if (!idle()) return false;
    const bool goesOn = emi_.userMouseDown(control);
    if (!emi_.ended()) mirror();
    return goesOn;
}

void MainWindow::clickButton(Button& button) {
    act([&] { emi_.userClick(button); });
}

void MainWindow::clickMenu(MenuItem& item) {
    act([&] { emi_.userClick(item); });
}

void MainWindow::pick(int index) {
    act([&] { emi_.userPick(index); });
}

void MainWindow::type(const QString& text) {
    act([&] {
        for (QChar c : text) {
            emi_.userType(c.unicode());
            if (emi_.ended()) break;
        }
    });
}

void MainWindow::press(Key key) {
    act([&] { emi_.userPress(key); });
}

EditMenu MainWindow::editMenu(const TextBox& box) const { return emi_.editMenu(box); }

void MainWindow::paste(TextBox& box, const QString& text) {
    act([&] { emi_.userPaste(box, coreText(text)); });
}

bool MainWindow::accessKey(QChar letter) {
    if (!idle()) return true;
    const bool took = emi_.userAccessKey(letter.unicode());
    if (!emi_.ended()) mirror();
    return took;
}

void MainWindow::selected(TextBox& box, int start, int length) {
    if (!idle() || emi_.focus() != &box) return;
    emi_.userSelect(start, length);
    mirror();
}

void MainWindow::menuBarKey() {
    if (idle()) enterMenuBar(*menuBar());
}

}  // namespace morvelin::ui
