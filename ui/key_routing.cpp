/*
 * Sorts key presses for the control widgets. The two route functions hand a key to the UserInput
 * themselves and return whether they took it; coreKey and typedText only translate, leaving the
 * sending to their caller.
 */
#include "ui/key_routing.h"

namespace morvelin::ui {

bool routeTab(QEvent* event, UserInput& input) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const bool shift = key->modifiers() & Qt::ShiftModifier;
    // Qt can report Shift+Tab as Key_Backtab or as Key_Tab with the Shift modifier; both count as
    // the same key.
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
        // Counted from the key code, not the typed text, so the letter is a capital with or
        // without Shift: Key_C is 2 past Key_A and gives 'C'.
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
    // Ctrl or Meta suppresses the text unless Ctrl and Alt are down together; Alt alone does not
    // suppress it.
    if (((mods & Qt::ControlModifier) || (mods & Qt::MetaModifier)) && !altGr) return {};
    const QString text = event->text();
    // Enter, Backspace and Delete can carry control characters (0x0D, 0x08, 0x7F) as their text;
    // one such character empties the whole result.
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return {};
    return text;
}

std::optional<Key> coreKey(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return Key::Enter;
        case Qt::Key_Backspace: return Key::Backspace;
        case Qt::Key_Delete: return Key::Delete;
        case Qt::Key_Left: return Key::Left;
        case Qt::Key_Right: return Key::Right;
        case Qt::Key_Home: return Key::Home;
        case Qt::Key_End: return Key::End;
        case Qt::Key_Up: return Key::Up;
        case Qt::Key_Down: return Key::Down;
        default: return std::nullopt;
    }
}

}  // namespace morvelin::ui
