#pragma once
// Where the main window gets the window of the repayment schedule. That window draws charts (Qt
// Charts) and prints (Qt Print Support), which a user who only calculates never needs: the program
// builds it in a module of its own (schedule/), loaded the first time the schedule opens, and starts
// with Qt Widgets alone. Tests and tools link the same window in.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

#include "runtime/text.h"

namespace morvelin {
class Platform;
struct PlanLoan;
namespace ui {
class CoreNotifier;
}  // namespace ui
}  // namespace morvelin

namespace morvelin::ui {

// The schedule window as the main window sees it, whichever side of the module it is built on.
class ScheduleView {
public:
    // Puts an opened plan's loan on the main panel as the user would type it; why not, else.
    using LoanTyper = std::function<std::optional<Text>(const PlanLoan&)>;

    virtual QWidget& widget() = 0;
    // Opens the plan file at `path`, as Open plan does once a file is chosen.
    virtual void openPlanFrom(const QString& path) = 0;
    // Shows the window "Compare offers", built the first time; and that window, nullptr before.
    virtual void showOffers() = 0;
    virtual QWidget* offersWidget() = 0;

protected:
    ~ScheduleView() = default;
};

}  // namespace morvelin::ui

// The schedule window's one entry point, defined in schedule/ and looked up by this name in the
// module: a window of its own over `parent` that follows the core `notifier` serves, copies to the
// clipboard through `platform` and puts opened plans' loans on the main panel through `typer`.
extern "C" morvelin::ui::ScheduleView* morvelin_schedule_window(const morvelin::ui::CoreNotifier& notifier,
                                                                morvelin::Platform& platform,
                                                                morvelin::ui::ScheduleView::LoanTyper typer,
                                                                QWidget* parent);

namespace morvelin::ui {

using ScheduleWindowFactory = decltype(&morvelin_schedule_window);

class ScheduleOpener {
public:
    // The module in the file `modulePath`, loaded when the schedule first opens and kept to the end.
    explicit ScheduleOpener(QString modulePath) : modulePath_(std::move(modulePath)) {}
    // The window linked in, built by `factory` (schedule/linked_schedule.h).
    explicit ScheduleOpener(ScheduleWindowFactory factory) : factory_(factory) {}

    // A new schedule window; nullptr when the module cannot be loaded, with `why` said.
    ScheduleView* open(const CoreNotifier& notifier, Platform& platform, ScheduleView::LoanTyper typer, QWidget* parent,
                       QString& why);

private:
    QString modulePath_;
    ScheduleWindowFactory factory_ = nullptr;
};

}  // namespace morvelin::ui
