#pragma once
// What the widgets pass on of the user's input. The widgets never act on it themselves: the window
// hands each action to the core as a user action and then mirrors the core's state in the widgets.
#include <QString>

#include "form/emi.h"

namespace morvelin::ui {

class UserInput {
public:
    virtual ~UserInput() = default;

    // True when `control` holds the focus as the core sees it.
    virtual bool focused(const Control& control) const = 0;
    // A mouse press into a control that does not hold the focus. True when the press may go on
    // (to a click, or to opening the list): the focus arrived and no message box came between.
    virtual bool focusByMouse(Control& control) = 0;
    virtual void clickButton(Button& button) = 0;
    virtual void clickMenu(MenuItem& item) = 0;
    virtual void pick(int index) = 0;
    // Characters typed into the focused control, one KeyPress each.
    virtual void type(const QString& text) = 0;
    virtual void press(Key key) = 0;
    // What the context menu of `box` offers now.
    virtual EditMenu editMenu(const TextBox& box) const = 0;
    // Text inserted by paste or drop into `box`, which takes the focus first.
    virtual void paste(TextBox& box, const QString& text) = 0;
    // Alt with a letter. True when a button took it.
    virtual bool accessKey(QChar letter) = 0;
    // The user moved the caret or the selection of the focused box (mouse, Shift with arrows).
    virtual void selected(TextBox& box, int start, int length) = 0;
    // F10: the menu bar takes the keyboard.
    virtual void menuBarKey() = 0;
};

}  // namespace morvelin::ui
