#pragma once
// The input side of a text box widget, shared by the single-line and the multi-line box. The widget
// never edits itself: typed characters, deletions, pastes, cuts and drops go to the core, which edits
// the box's text; the widget only moves its caret and selection and reports them. The clipboard is
// the core's too: it copies and cuts through the platform.
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/user_input.h"

namespace morvelin::ui {

template <class Base>
class TextBoxWidget : public Base {
public:
    TextBoxWidget(TextBox& box, UserInput& input, QWidget* parent);
    TextBox& box() const { return box_; }

protected:
    // The selection the widget shows, in the core's character positions.
    virtual void shownSelection(int& start, int& length) const = 0;
    // Keys that only move the caret or the selection, which the widget handles itself.
    virtual bool movesCaretOnly(const QKeyEvent* event) const = 0;

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    UserInput& input_;

private:
    template <class Move>
    void quietly(Move&& move);
    void reportSelection();
    TextBox& box_;
    bool pressPassed_ = false;  // the widget saw the left press, so its drag-select may follow
};

}  // namespace morvelin::ui
