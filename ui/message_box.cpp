/*
 * Runs one modal box in a nested event loop, so the caller's handler stays suspended until the
 * user closes it.
 */
#include "ui/message_box.h"

#include <QMessageBox>

#include "form/emi.h"
#include "ui/qt_text.h"
#include "ui/title_bar.h"

namespace morvelin::ui {

void showMessageBox(QWidget& parent, const QString& text, const std::optional<QString>& title) {
    QMessageBox box(QMessageBox::NoIcon, title.value_or(qtText(EMI::Caption)), text, QMessageBox::Ok, &parent);
    // Left to guess, Qt could take a text that holds tags for rich text.
    box.setTextFormat(Qt::PlainText);
    TitleBar::replaceQtsWhenShown(box);
    box.exec();
}

}  // namespace morvelin::ui
