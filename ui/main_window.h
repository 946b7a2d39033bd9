#pragma once
// The window EMI on the screen. The core's control state is the one truth: every user action the
// widgets pass on goes to the core as a user action, and the widgets then mirror the core's state
// (texts, selections, enabled, visible, locked, colours, captions, focus); the window's notifier then
// tells what follows the core (the schedule window, the accessibility layer).
#include <QMainWindow>

#include "form/emi.h"
#include "loan/plan_file.h"
#include "ui/core_notifier.h"
#include "ui/menus.h"
#include "ui/qt_platform.h"
#include "ui/schedule_opener.h"
#include "ui/user_input.h"
#include "ui/window_layout.h"

namespace morvelin::ui {

class TitleBar;

class MainWindow : public QMainWindow, private UserInput {
    Q_OBJECT

public:
    // The schedule window comes from `schedules` when it first opens.
    explicit MainWindow(ScheduleOpener schedules, QWidget* parent = nullptr);

    EMI& core() { return emi_; }
    QtPlatform& platform() { return platform_; }
    QWidget* clientArea() const { return widgets_.client(); }
    // The widget that shows `control`; nullptr while its panel has never been shown.
    QWidget* widgetFor(const Control& control) const { return widgets_.widgetFor(&control); }
    const Menus& menus() const { return menus_; }
    // The window of the repayment schedule, beside this one: opened by the Schedule menu item (built
    // then, at its first opening), nullptr before.
    void openSchedule();
    QWidget* scheduleWindow() const { return schedule_ != nullptr ? &schedule_->widget() : nullptr; }
    // The window "Compare offers", beside this one: opened by its menu item or from the schedule
    // window, nullptr before.
    void openOffers();
    QWidget* offersWindow() const { return schedule_ != nullptr ? schedule_->offersWidget() : nullptr; }
    // Opens the schedule window, then the plan file at `path` in it (the command line's file).
    void openPlan(const QString& path);
    // The window's own title bar, where Qt would draw its own (see TitleBar); nullptr elsewhere.
    TitleBar* titleBar() const { return titleBar_; }

    // Shows the core's state in the widgets, then notifies. Harmless while it runs: nothing it does
    // reaches the core.
    void mirror();
    // Builds the panels that have not been shown yet (each is otherwise built when first shown), for
    // a look at them before that: tests and tools.
    void buildAllPanels();
    // Paints the busy overlay at once, from inside the handler that showed it.
    void paintBusyOverlayNow();

signals:
    // The busy overlay has been painted and the search it announces is about to run.
    void busyOverlayPainted();

private:
    bool focused(const Control& control) const override;
    bool focusByMouse(Control& control) override;
    void clickButton(Button& button) override;
    void clickMenu(MenuItem& item) override;
    void pick(int index) override;
    void type(const QString& text) override;
    void press(Key key) override;
    EditMenu editMenu(const TextBox& box) const override;
    void paste(TextBox& box, const QString& text) override;
    bool accessKey(QChar letter) override;
    void selected(TextBox& box, int start, int length) override;
    void menuBarKey() override;

    // The schedule window, built (not shown) the first time; nullptr when it cannot be, with why said.
    ScheduleView* scheduleView();
    // False while the core is inside a handler (a message box is open) or the window mirrors.
    bool idle() const;
    // Puts a plan file's loan on the main panel through the core's user actions; why not, else.
    std::optional<Text> typePlanLoan(const PlanLoan& loan);
    // Runs a user action on the core when the window can take one, then mirrors the result.
    template <class Action>
    void act(Action&& action);

    QtPlatform platform_;
    EMI emi_;
    CoreNotifier notifier_;  // gone before the core, as the window is taken down
    WindowWidgets widgets_;
    Menus menus_;
    ScheduleOpener schedules_;
    ScheduleView* schedule_ = nullptr;
    TitleBar* titleBar_ = nullptr;
    bool mirroring_ = false;
};

}  // namespace morvelin::ui
