#pragma once
// A push button of the schedule window's own parts: named for the tests and the accessibility
// layer, spoken without its access-key mark or trailing dots, and never the dialog's default.
#include <QPushButton>
#include <QString>

namespace morvelin::ui {

inline QPushButton* actionButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    QString spoken = caption;
    b->setAccessibleName(spoken.remove(u'&').remove(QStringLiteral("...")));
    return b;
}

}  // namespace morvelin::ui
