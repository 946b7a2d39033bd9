#pragma once
// The menu bar ("&Close"; "&Schedule"; "Com&pare offers"; "&About" with "&Information" and "&Thanks") and the mend of
// the access keys it shares with the buttons: "&CALCULATE" and "&Close" both use Alt+C, "&ADDITIONAL" or "B&ASIC" and
// "&About" both use Alt+A. Qt would let two owners of one key take turns, so the buttons hold no shortcut at all, and
// the menu bar's own Alt shortcuts first offer their letter to the buttons: a visible, enabled button takes it;
// otherwise a drop-down menu opens, but an item that the core keeps from access keys (Close) never acts, so Alt+C never
// ends the program. The menus stay reachable by mouse, by a lone Alt and by F10.
#include <QMenuBar>

#include "ui/user_input.h"

namespace morvelin::ui {

struct Menus {
    QAction* close = nullptr;
    QAction* schedule = nullptr;  // opens the repayment schedule; Alt+S or Ctrl+R
    QAction* offers = nullptr;    // opens the offers compared; Alt+P
    QMenu* about = nullptr;
    QAction* info = nullptr;
    QAction* thanks = nullptr;
};

Menus buildMenus(QMenuBar& bar, EMI& emi, UserInput& input);

// What a lone Alt does: the menu bar takes the keyboard with its first item highlighted.
void enterMenuBar(QMenuBar& bar);

}  // namespace morvelin::ui
