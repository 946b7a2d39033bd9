// The schedule window's offers: the list it keeps for the window "Compare offers", which it opens
// from a button of its own and the calculator opens from its menu. The rest of the window is in
// schedule/schedule_window.cpp and schedule/plan_window.cpp.
#include <QPushButton>

#include "schedule/action_button.h"
#include "schedule/offers_window.h"
#include "schedule/schedule_window.h"

namespace morvelin::ui {

QPushButton* ScheduleWindow::compareButton() {
    // Every letter of "Compare offers" is taken by the window's other controls.
    QPushButton* b =
        actionButton(QStringLiteral("Compare &with other offers..."), QStringLiteral("compareOffers"), this);
    b->setToolTip(QStringLiteral("Compare offers"));
    connect(b, &QPushButton::clicked, this, &ScheduleWindow::showOffers);
    return b;
}

void ScheduleWindow::showOffers() {
    if (offersWindow_ == nullptr)
        // A window of its own beside the calculator, as this one is: it stays open when this one closes.
        offersWindow_ = new OffersWindow(notifier_, platform_, offers_, typer_, parentWidget());
    offersWindow_->show();
    offersWindow_->raise();
    offersWindow_->activateWindow();
}

QWidget* ScheduleWindow::offersWidget() { return offersWindow_; }

}  // namespace morvelin::ui
