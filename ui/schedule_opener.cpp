#include "ui/schedule_opener.h"

#include <QLibrary>

namespace morvelin::ui {

ScheduleView* ScheduleOpener::open(const CoreNotifier& notifier, Platform& platform, ScheduleView::LoanTyper typer,
                                   QWidget* parent, QString& why) {
    if (factory_ == nullptr) {
        // Never unloaded: the windows it builds live on, and the library object lets go of nothing.
        QLibrary module(modulePath_);
        factory_ = reinterpret_cast<ScheduleWindowFactory>(module.resolve("morvelin_schedule_window"));
        if (factory_ == nullptr) {
            why = module.errorString();
            return nullptr;
        }
    }
    return factory_(notifier, platform, std::move(typer), parent);
}

}  // namespace morvelin::ui
