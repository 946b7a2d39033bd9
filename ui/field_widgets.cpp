#include "ui/field_widgets.h"

#include <QApplication>
#include <QFontMetrics>
#include <QSignalBlocker>
#include <QStyleOptionFrame>
#include <QTextCursor>
#include <cstdlib>

#include "ui/key_routing.h"
#include "ui/look.h"
#include "ui/qt_text.h"

namespace morvelin::ui {
namespace {

void mirrorCommon(QWidget& widget, const Control& control) {
    widget.setEnabled(control.enabled);
    widget.setVisible(control.visible);
}

void mirrorBackColor(QWidget& widget, Color color) {
    const QColor back = qtColor(color, windowPalette().color(QPalette::Active, QPalette::Base));
    if (widget.palette().color(QPalette::Active, QPalette::Base) == back) return;
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Base, back);
    widget.setPalette(palette);
}

bool isMovementKey(int key) {
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: return true;
        default: return false;
    }
}

}  // namespace

// --- FieldEdit -----------------------------------------------------------------------------------

FieldEdit::FieldEdit(TextBox& box, UserInput& input, QWidget* parent) : TextBoxWidget(box, input, parent) {
    setDragEnabled(false);
}

void FieldEdit::mirror(bool focused) {
    setReadOnly(box().locked);
    mirrorCommon(*this, box());
    mirrorBackColor(*this, box().backColor);
    // The accessibility layer tells the edit the core made and then the caret; the widget would
    // tell a new whole text, and a caret moved twice.
    const QuietWidget quiet(*this);
    const QString text = qtText(box().text());
    if (this->text() != text) setText(text);
    if (!focused) {
        // Selections show only in the focused box.
        if (hasSelectedText()) deselect();
        return;
    }
    int start = 0;
    int length = 0;
    shownSelection(start, length);
    if (start == box().selStart() && length == box().selLength()) return;
    if (box().selLength() > 0)
        setSelection(box().selStart(), box().selLength());
    else
        setCursorPosition(box().selStart());
}

// Where the box draws its text: inside its frame and margins, aligned as set. A text wider than the
// box scrolls with the caret; the box then knows best where it stands.
QRect FieldEdit::textArea() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    constexpr int Inner = 2;  // what Qt's line edit leaves inside its contents on each side
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this) - textMargins();
    const QFontMetrics metrics(font());
    const int used = metrics.horizontalAdvance(text()) + 2;
    const QRect line = contents.adjusted(Inner, 0, -Inner, 0);
    if (used > line.width()) return {};
    int left = line.left();
    if (alignment() & Qt::AlignRight) left = line.right() + 1 - used;
    if (alignment() & Qt::AlignHCenter) left = line.left() + (line.width() - used) / 2;
    return {left, contents.top() + (contents.height() - metrics.height()) / 2, used, metrics.height()};
}

QRect FieldEdit::characterRect(int position) const {
    const QString shown = text();
    if (position < 0 || position >= shown.size()) return {};
    const QRect area = textArea();
    const QFontMetrics metrics(font());
    const int width = std::max(1, metrics.horizontalAdvance(shown.mid(position, 1)));
    if (area.isNull()) {
        // Scrolled: measured from the caret, where the box draws it.
        const QRect caret = cursorRect();
        const int x = caret.center().x() + metrics.horizontalAdvance(shown.left(position)) -
                      metrics.horizontalAdvance(shown.left(cursorPosition()));
        return {x, caret.top(), width, caret.height()};
    }
    return {area.left() + metrics.horizontalAdvance(shown.left(position)), area.top(), width, area.height()};
}

int FieldEdit::positionAt(const QPoint& global) const {
    const QRect area = textArea();
    const QPoint local = mapFromGlobal(global);
    if (area.isNull()) return const_cast<FieldEdit*>(this)->cursorPositionAt(local);
    // The caret place nearest to the point.
    const QString shown = text();
    const QFontMetrics metrics(font());
    int nearest = 0;
    for (int i = 1; i <= shown.size(); ++i) {
        const int x = area.left() + metrics.horizontalAdvance(shown.left(i));
        const int before = area.left() + metrics.horizontalAdvance(shown.left(nearest));
        if (std::abs(x - local.x()) < std::abs(before - local.x())) nearest = i;
    }
    return nearest;
}

void FieldEdit::shownSelection(int& start, int& length) const {
    start = hasSelectedText() ? selectionStart() : cursorPosition();
    length = selectionLength();
}

bool FieldEdit::movesCaretOnly(const QKeyEvent* event) const {
    if (event->matches(QKeySequence::SelectAll)) return true;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const bool horizontal = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End;
    // The plain keys go to the core; Shift and Ctrl variants select or jump by words.
    return horizontal && mods != Qt::NoModifier && !(mods & Qt::AltModifier);
}

void FieldEdit::paintEvent(QPaintEvent* event) {
    TextBoxWidget::paintEvent(event);
    if (hasFocus()) paintFocusRing(*this);
}

// --- NotesEdit -----------------------------------------------------------------------------------

NotesEdit::NotesEdit(TextBox& box, UserInput& input, QWidget* parent) : TextBoxWidget(box, input, parent) {
    // The widget never edits; the caret still moves by keyboard, as in a locked box.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setUndoRedoEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void NotesEdit::mirror(bool focused) {
    mirrorCommon(*this, box());
    mirrorBackColor(*this, box().backColor);
    const QuietWidget quiet(*this);  // as in FieldEdit::mirror
    QString shown = qtText(box().text());
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (toPlainText() != shown) setPlainText(shown);
    if (!focused) {
        hadFocus_ = false;
        return;
    }
    int start = 0;
    int length = 0;
    shownSelection(start, length);
    if (hadFocus_ && start == box().selStart() && length == box().selLength()) return;
    hadFocus_ = true;
    QTextCursor cursor(document());
    cursor.setPosition(toShown(box().selStart()));
    cursor.setPosition(toShown(box().selStart() + box().selLength()), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    ensureCursorVisible();
}

QRect NotesEdit::characterRect(int shown) const {
    if (shown < 0 || shown >= document()->characterCount() - 1) return {};
    QTextCursor cursor(document());
    cursor.setPosition(shown);
    const QRect at = cursorRect(cursor);
    cursor.movePosition(QTextCursor::NextCharacter);
    const QRect next = cursorRect(cursor);
    // A line break, and the last character of a wrapped line, are as wide as an average character.
    const int width =
        next.top() == at.top() && next.left() > at.left() ? next.left() - at.left() : fontMetrics().averageCharWidth();
    return {viewport()->mapTo(this, at.topLeft()), QSize(width, at.height())};
}

int NotesEdit::positionAt(const QPoint& global) const {
    return cursorForPosition(viewport()->mapFromGlobal(global)).position();
}

void NotesEdit::shownSelection(int& start, int& length) const {
    const QTextCursor cursor = textCursor();
    start = toCore(cursor.selectionStart());
    length = toCore(cursor.selectionEnd()) - start;
}

bool NotesEdit::movesCaretOnly(const QKeyEvent* event) const {
    if (event->matches(QKeySequence::SelectAll)) return true;
    return isMovementKey(event->key()) && !(event->modifiers() & Qt::AltModifier);
}

void NotesEdit::paintEvent(QPaintEvent* event) {
    TextBoxWidget::paintEvent(event);
    // Around the text area: the scroll bar beside it keeps its own look.
    if (hasFocus()) paintFocusRing(*viewport());
}

// The ring is on the text area, which a change of focus does not repaint by itself.
void NotesEdit::focusInEvent(QFocusEvent* event) {
    TextBoxWidget::focusInEvent(event);
    viewport()->update();
}

void NotesEdit::focusOutEvent(QFocusEvent* event) {
    TextBoxWidget::focusOutEvent(event);
    viewport()->update();
}

int NotesEdit::toShown(int position) const {
    const Text& text = box().text();
    int shown = position;
    for (int i = 0; i + 1 < position && i + 1 < static_cast<int>(text.size()); ++i)
        if (text[static_cast<size_t>(i)] == u'\r' && text[static_cast<size_t>(i) + 1] == u'\n') --shown;
    return shown;
}

int NotesEdit::toCore(int position) const {
    const Text& text = box().text();
    const int size = static_cast<int>(text.size());
    int i = 0;
    for (int shown = 0; i < size && shown < position; ++shown) {
        const bool pair =
            text[static_cast<size_t>(i)] == u'\r' && i + 1 < size && text[static_cast<size_t>(i) + 1] == u'\n';
        i += pair ? 2 : 1;
    }
    return i;
}

// --- ModeList ------------------------------------------------------------------------------------

ModeList::ModeList(ComboBox& combo, UserInput& input, QWidget* parent)
    : QComboBox(parent), combo_(combo), input_(input) {
    setObjectName(QString::fromStdString(combo.name()));
    setFocusPolicy(Qt::NoFocus);
    setEditable(false);
    for (const Text& item : combo.list) addItem(qtText(item));
    connect(this, &QComboBox::activated, this, [this](int index) { input_.pick(index); });
}

void ModeList::mirror() {
    if (currentIndex() != combo_.listIndex()) {
        const QSignalBlocker blocker(this);
        const QuietWidget quiet(*this);  // the accessibility layer tells the mode the core took
        setCurrentIndex(combo_.listIndex());
    }
    if (auto* list = findChild<QAbstractItemView*>()) showCurrentInList(*list);
    mirrorCommon(*this, combo_);
}

QAbstractItemView* ModeList::itemList() {
    QAbstractItemView* list = view();
    showCurrentInList(*list);
    return list;
}

bool ModeList::listOpen() const {
    const auto* list = findChild<QAbstractItemView*>();
    return list != nullptr && list->isVisible();
}

// The closed list's items show which mode is current, as the open list does.
void ModeList::showCurrentInList(QAbstractItemView& list) {
    if (list.isVisible() || list.selectionModel() == nullptr) return;
    const QModelIndex current = model()->index(combo_.listIndex(), 0);
    if (list.selectionModel()->currentIndex() != current || !list.selectionModel()->isSelected(current))
        list.selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
}

void ModeList::hidePopup() {
    const bool open = !closing_.has_value();
    if (open) closing_.emplace(*this);
    QComboBox::hidePopup();
    if (!open) return;
    // The pick, if any, is done once the press or key that closed the list has been handled.
    QMetaObject::invokeMethod(
        this,
        [this] {
            closing_.reset();
            announceListClosed(*this);
        },
        Qt::QueuedConnection);
}

bool ModeList::event(QEvent* event) {
    if (routeTab(event, input_)) return true;
    return QComboBox::event(event);
}

void ModeList::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (routeWindowKey(event, input_)) return;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const bool opens = (mods == Qt::AltModifier && (key == Qt::Key_Down || key == Qt::Key_Up)) ||
                       (mods == Qt::NoModifier && key == Qt::Key_F4);
    if (opens) {
        showPopup();
        return;
    }
    if (const auto k = coreKey(key); k && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
        input_.press(*k);
        return;
    }
    const QString text = typedText(event);
    if (!text.isEmpty()) input_.type(text);
}

void ModeList::mousePressEvent(QMouseEvent* event) {
    if (!input_.focused(combo_) && !input_.focusByMouse(combo_)) {
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}

void ModeList::openList() {
    if (input_.focused(combo_) || input_.focusByMouse(combo_)) showPopup();
}

// A closed list keeps its item under the wheel, as it does in the program's own toolkit.
void ModeList::wheelEvent(QWheelEvent* event) { event->accept(); }

void ModeList::paintEvent(QPaintEvent* event) {
    QComboBox::paintEvent(event);
    if (hasFocus()) paintFocusRing(*this);
}

// --- CommandButton -------------------------------------------------------------------------------

CommandButton::CommandButton(Button& button, UserInput& input, QWidget* parent)
    : QPushButton(parent), button_(button), input_(input) {
    setObjectName(QString::fromStdString(button.name()));
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { input_.clickButton(button_); });
}

void CommandButton::mirror() {
    const QString caption = qtText(button_.caption);
    if (text() != caption) {
        setText(caption);
        // setText grabs the caption's mnemonic as a shortcut; the window decides access keys itself.
        setShortcut(QKeySequence());
    }
    mirrorCommon(*this, button_);
}

bool CommandButton::event(QEvent* event) {
    if (routeTab(event, input_)) return true;
    return QPushButton::event(event);
}

void CommandButton::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (routeWindowKey(event, input_)) return;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier) return;
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) input_.type(QStringLiteral(" "));
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) input_.press(Key::Enter);
}

// The space bar's release would click a second time.
void CommandButton::keyReleaseEvent(QKeyEvent* event) { event->accept(); }

void CommandButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !input_.focused(button_) && !input_.focusByMouse(button_)) {
        event->accept();
        return;
    }
    QPushButton::mousePressEvent(event);
}

void CommandButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (hasFocus()) paintFocusRing(*this);
}

}  // namespace morvelin::ui
