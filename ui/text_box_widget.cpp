#include "ui/text_box_widget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>

#include "ui/accessibility.h"
#include "ui/key_routing.h"

namespace morvelin::ui {

template <class Base>
TextBoxWidget<Base>::TextBoxWidget(TextBox& box, UserInput& input, QWidget* parent)
    : Base(parent), input_(input), box_(box) {
    Base::setObjectName(QString::fromStdString(box.name()));
    // The core gives the focus; Qt never moves it on its own (by click, Tab or wheel).
    Base::setFocusPolicy(Qt::NoFocus);
    Base::setAcceptDrops(true);
}

template <class Base>
bool TextBoxWidget<Base>::event(QEvent* event) {
    if (routeTab(event, input_)) return true;
    return Base::event(event);
}

template <class Base>
void TextBoxWidget<Base>::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (routeWindowKey(event, input_)) return;
    if (movesCaretOnly(event)) {
        quietly([&] { Base::keyPressEvent(event); });
        reportSelection();
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (mods == Qt::ControlModifier) {
        // Ctrl+C, Ctrl+V and Ctrl+X are characters 3, 22 and 24 for the KeyPress handlers.
        if (key == Qt::Key_C) input_.press(Key::CtrlC);
        if (key == Qt::Key_V) input_.press(Key::CtrlV);
        if (key == Qt::Key_X) input_.press(Key::CtrlX);
        if (key == Qt::Key_Insert) input_.press(Key::CtrlInsert);
        return;
    }
    if (mods == Qt::ShiftModifier && key == Qt::Key_Insert) {
        // Shift+Insert types no character: it pastes as the mouse does, into the focused box.
        input_.press(Key::ShiftInsert);
        return;
    }
    if (mods == Qt::ShiftModifier && key == Qt::Key_Delete) {
        input_.press(Key::ShiftDelete);
        return;
    }
    // Enter, Backspace and Delete with or without Shift; the moves only without it (Shift with a
    // move selects, which the box does itself above).
    if (const auto k = coreKey(key);
        k && (mods == Qt::NoModifier ||
              (mods == Qt::ShiftModifier && (*k == Key::Enter || *k == Key::Backspace || *k == Key::Delete)))) {
        input_.press(*k);
        return;
    }
    const QString text = typedText(event);
    if (!text.isEmpty()) input_.type(text);
    // Any other key (undo, redo, word deletion ...) would edit behind the core's back: dropped.
}

template <class Base>
void TextBoxWidget<Base>::inputMethodEvent(QInputMethodEvent* event) {
    // Composed characters arrive here instead of as key presses; each is offered like a typed key.
    if (!event->commitString().isEmpty()) input_.type(event->commitString());
    event->accept();
}

template <class Base>
void TextBoxWidget<Base>::mousePressEvent(QMouseEvent* event) {
    event->accept();
    pressPassed_ = false;
    if (!input_.focused(box_)) {
        // The press that brings the focus only brings it: the GotFocus handler sets the selection.
        input_.focusByMouse(box_);
        return;
    }
    if (event->button() == Qt::LeftButton) {
        quietly([&] { Base::mousePressEvent(event); });
        pressPassed_ = true;
        reportSelection();
    }
}

template <class Base>
void TextBoxWidget<Base>::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (!pressPassed_ || !(event->buttons() & Qt::LeftButton) || !input_.focused(box_)) return;
    quietly([&] { Base::mouseMoveEvent(event); });
    reportSelection();
}

template <class Base>
void TextBoxWidget<Base>::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton && pressPassed_) {
        pressPassed_ = false;
        if (!input_.focused(box_)) return;
        quietly([&] { Base::mouseReleaseEvent(event); });
        reportSelection();
    } else if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        // The X11 middle-button paste, as a user edit.
        input_.paste(box_, QGuiApplication::clipboard()->text(QClipboard::Selection));
    }
}

template <class Base>
void TextBoxWidget<Base>::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() != Qt::LeftButton) return;
    // A double click on a box without the focus first focuses it as a press does (its GotFocus
    // runs), then acts as in the focused box; a message box raised on the way cancels it.
    if (!input_.focused(box_) && !input_.focusByMouse(box_)) return;
    if (!input_.focused(box_)) return;
    quietly([&] { Base::mouseDoubleClickEvent(event); });
    pressPassed_ = true;
    reportSelection();
}

template <class Base>
void TextBoxWidget<Base>::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (!input_.focused(box_)) input_.focusByMouse(box_);
    if (!input_.focused(box_)) return;
    // The core says what the menu offers; each entry then acts as the key that does the same, with
    // no KeyPress, as the mouse edits.
    const EditMenu offers = input_.editMenu(box_);
    QMenu menu(this);
    QAction* cut = menu.addAction(QObject::tr("Cu&t"));
    cut->setEnabled(offers.cut);
    QAction* copy = menu.addAction(QObject::tr("&Copy"));
    copy->setEnabled(offers.copy);
    QAction* paste = menu.addAction(QObject::tr("&Paste"));
    paste->setEnabled(offers.paste);
    QAction* erase = menu.addAction(QObject::tr("&Delete"));
    erase->setEnabled(offers.erase);
    menu.addSeparator();
    QAction* all = menu.addAction(QObject::tr("Select &All"));
    all->setEnabled(offers.selectAll);

    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == cut) {
        input_.press(Key::ShiftDelete);
    } else if (chosen == copy) {
        input_.press(Key::CtrlInsert);
    } else if (chosen == paste) {
        input_.press(Key::ShiftInsert);
    } else if (chosen == erase) {
        input_.press(Key::Delete);
    } else if (chosen == all) {
        input_.selected(box_, 0, box_.length());
    }
}

template <class Base>
void TextBoxWidget<Base>::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

template <class Base>
void TextBoxWidget<Base>::dragMoveEvent(QDragMoveEvent* event) {
    // Accepted without moving the caret: the drop goes where the core's selection is.
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

template <class Base>
void TextBoxWidget<Base>::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    input_.paste(box_, event->mimeData()->text());
}

// The widget moves its own caret and selection here, before the core has them: what it would tell
// of the move then reads the old caret from the core. The accessibility layer tells it once the core
// has taken the move.
template <class Base>
template <class Move>
void TextBoxWidget<Base>::quietly(Move&& move) {
    const QuietWidget quiet(*this);
    move();
}

template <class Base>
void TextBoxWidget<Base>::reportSelection() {
    int start = 0;
    int length = 0;
    shownSelection(start, length);
    input_.selected(box_, start, length);
}

template class TextBoxWidget<QLineEdit>;
template class TextBoxWidget<QPlainTextEdit>;

}  // namespace morvelin::ui
