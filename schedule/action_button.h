#pragma once
// A push button of the schedule window's own parts: named for the tests and the accessibility
// layer, spoken without its access-key mark or trailing dots, and never the dialog's default; and
// the keys of those parts.
#include <QAction>
#include <QKeySequence>
#include <QPushButton>
#include <QString>
#include <functional>
#include <utility>

namespace morvelin::ui {

inline QPushButton* actionButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    QString spoken = caption;
    b->setAccessibleName(spoken.remove(u'&').remove(QStringLiteral("...")));
    return b;
}

// A key that runs `act`: anywhere in the window of `on`, or with WidgetShortcut only while `on`
// has the focus.
inline void addShortcut(QWidget& on, const QKeySequence& key, std::function<void()> act,
                        Qt::ShortcutContext context = Qt::WindowShortcut) {
    auto* action = new QAction(&on);
    action->setShortcut(key);
    action->setShortcutContext(context);
    QObject::connect(action, &QAction::triggered, &on, std::move(act));
    on.addAction(action);
}

}  // namespace morvelin::ui
