#pragma once
// The widgets of the window's controls. Each shows its control's state (mirror) and passes the
// user's input on to the window (UserInput); none acts on the input itself.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <optional>

#include "ui/accessibility.h"
#include "ui/text_box_widget.h"

namespace morvelin::ui {

// A single-line text box: the input fields, the results and the contact address.
class FieldEdit : public TextBoxWidget<QLineEdit> {
public:
    FieldEdit(TextBox& box, UserInput& input, QWidget* parent);
    void mirror(bool focused);
    // Where the character at `position` stands in the box; empty past the text.
    QRect characterRect(int position) const;
    // The position nearest to a point on the screen.
    int positionAt(const QPoint& global) const;

protected:
    void shownSelection(int& start, int& length) const override;
    bool movesCaretOnly(const QKeyEvent* event) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textArea() const;
};

// The multi-line notes box. Its text keeps CR LF line breaks, which the widget shows as one break:
// positions are converted between the two.
class NotesEdit : public TextBoxWidget<QPlainTextEdit> {
public:
    NotesEdit(TextBox& box, UserInput& input, QWidget* parent);
    void mirror(bool focused);
    // A position of the box's text where the widget shows it, and back.
    int toShown(int position) const;
    int toCore(int position) const;
    // Where the character at a shown position stands in the box; empty past the text.
    QRect characterRect(int shown) const;
    // The shown position nearest to a point on the screen.
    int positionAt(const QPoint& global) const;

protected:
    void shownSelection(int& start, int& length) const override;
    bool movesCaretOnly(const QKeyEvent* event) const override;
    void paintEvent(QPaintEvent* event) override;  // the text area (viewport), ring included
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool hadFocus_ = false;  // the caret is brought into view when the box gains the focus
};

// The pick-only mode list.
class ModeList : public QComboBox {
public:
    ModeList(ComboBox& combo, UserInput& input, QWidget* parent);
    ComboBox& combo() const { return combo_; }
    void mirror();
    // Opens the list as a press on it does: the list takes the focus first.
    void openList();
    // The list of the modes that opens below it (built now if it was not), its current item the
    // core's mode; whether it is open.
    QAbstractItemView* itemList();
    bool listOpen() const;
    // Closing the open list picks the item under it; what the widget tells meanwhile shows the
    // mode before the core has taken the pick, so it is kept quiet until the pick is done.
    void hidePopup() override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showCurrentInList(QAbstractItemView& list);
    ComboBox& combo_;
    UserInput& input_;
    std::optional<QuietWidget> closing_;  // from the list's closing until its pick is done
};

// A push button. Its caption shows the access key, but Qt holds no shortcut for it: the window
// settles who takes an Alt key (the mend of the keys that the buttons share with the menus).
class CommandButton : public QPushButton {
public:
    CommandButton(Button& button, UserInput& input, QWidget* parent);
    Button& button() const { return button_; }
    void mirror();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Button& button_;
    UserInput& input_;
};

}  // namespace morvelin::ui
