/*
 * Makes the notifier a direct child of its window, where widgets on that window look it up by
 * type.
 */
#include "ui/core_notifier.h"

namespace morvelin::ui {

CoreNotifier::CoreNotifier(const EMI& core, QWidget& window) : QObject(&window), core_(core), window_(window) {}

const CoreNotifier* CoreNotifier::of(const QWidget* widget) {
    return widget->window()->findChild<const CoreNotifier*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace morvelin::ui
