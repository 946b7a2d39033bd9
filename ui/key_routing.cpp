#include "ui/key_routing.h"

namespace morvelin::ui {

bool routeTab(QEvent* event, UserInput& input) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const bool shift = key->modifiers() & Qt::ShiftModifier;
    if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && shift)) {
        input.press(Key::ShiftTab);
    } else if (key->key() == Qt::Key_Tab) {
        input.press(Key::Tab);
    } else {
        return false;
    }
    event->accept();
    return true;
}

bool routeWindowKey(QKeyEvent* event, UserInput& input) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_F10 && mods == Qt::NoModifier) {
        input.menuBarKey();
        return true;
    }
    // Ctrl+Alt is AltGr on some keyboards: a typed character, not an access key.
    if (!(mods & Qt::AltModifier) || (mods & Qt::ControlModifier)) return false;
    const int k = event->key();
    if (k >= Qt::Key_A && k <= Qt::Key_Z) {
        input.accessKey(QChar(u'A' + (k - Qt::Key_A)));
        return true;
    }
    if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        input.accessKey(QChar(u'0' + (k - Qt::Key_0)));
        return true;
    }
    return false;
}

QString typedText(const QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool altGr = (mods & Qt::ControlModifier) && (mods & Qt::AltModifier);
    if (((mods & Qt::ControlModifier) || (mods & Qt::MetaModifier)) && !altGr) return {};
    const QString text = event->text();
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return {};
    return text;
}

}  // namespace morvelin::ui
