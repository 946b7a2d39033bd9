#pragma once
// The window EMI: every control, handler and procedure of the calculator. The controls hold the
// whole state; the handlers keep the event rules of the toolkit (synchronous Change, LostFocus before
// the next control's GotFocus or Click, KeyPress with a replaceable key code).
#include <cstdint>
#include <string_view>
#include <vector>

#include "form/controls.h"
#include "form/keys.h"
#include "form/platform.h"
#include "loan/captions.h"

namespace morvelin {

// What the context menu of a text box offers: whether each of its entries may be chosen.
struct EditMenu {
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool erase = false;  // Delete
    bool selectAll = false;
};

// The four modes of the mode list, whose texts loan/captions.h holds.
inline const Text EquatedInstallment{ModeCaptions[0]};
inline const Text RateOfInterest{ModeCaptions[1]};
inline const Text TotalNumberOfInstallments{ModeCaptions[2]};
inline const Text PrincipalAmount{ModeCaptions[3]};

class EMI {
public:
    explicit EMI(Platform& platform);
    EMI(const EMI&) = delete;
    EMI& operator=(const EMI&) = delete;

    // --- Controls -------------------------------------------------------------------------------
    Frame Frame1{"Frame1"}, Frame2{"Frame2"}, Frame3{"Frame3"}, Frame4{"Frame4"}, Frame5{"Frame5"}, Frame6{"Frame6"};
    ComboBox Combo1{"Combo1"};
    TextBox Text1{"Text1"}, Text2{"Text2"}, Text3{"Text3"}, Text4{"Text4"}, Text5{"Text5"}, Text6{"Text6"},
        Text7{"Text7"}, Text8{"Text8"}, Text9{"Text9"}, Text10{"Text10"}, Text11{"Text11"}, Text12{"Text12"},
        Text13{"Text13"}, Text14{"Text14"}, Text15{"Text15"}, Text16{"Text16"}, Text17{"Text17"};
    Button Com{"Com"}, Command1{"Command1"}, Command2{"Command2"}, Command3{"Command3"}, Command4{"Command4"};
    MenuItem Close{"Close"}, Info{"Info"}, Thanks{"Thanks"};
    static constexpr std::string_view Caption = "Morvelin";

    // Lookups by control name; nullptr for an unknown name.
    Control* control(std::string_view name);
    MenuItem* menuItem(std::string_view name);
    std::vector<TextBox*> textBoxes();  // Text1 to Text17
    std::vector<const TextBox*> textBoxes() const;
    std::vector<Button*> buttons();  // Com, Command1 to Command4
    std::vector<Frame*> frames();    // Frame1 to Frame6

    // --- User actions: each is a root event; a run-time error leaving it is reported, never fatal --
    // The window's Load; run once, before anything else.
    void load();
    // Clicks into a control: false when the window would not take it (hidden, disabled, covered).
    bool userFocus(Control& target);
    // A mouse press on `target`, which takes the focus first. False when the press goes no further:
    // the window would not take it, or the focus move made the LostFocus of the control left show a
    // message box, which takes the press as a modal box does.
    bool userMouseDown(Control& target);
    // Picks item `index` of the mode list with the mouse (the list takes the focus first; false
    // when the press went no further). A mouse action on a covered control is refused, also when
    // that control holds the focus; keys still go to it.
    bool userPick(int index);
    // A printable character typed into the focused control.
    void userType(char16_t character);
    // Any other key pressed in the focused control.
    void userPress(Key key);
    // What the context menu of `box` offers now; its entries act as the keys that do the same: Cut
    // as Shift+Delete, Copy as Ctrl+Insert, Delete as Delete, Paste as a paste with the mouse.
    EditMenu editMenu(const TextBox& box) const;
    // Pastes text with the mouse into `box` (it takes the focus first; false when the press went no
    // further).
    bool userPaste(TextBox& box, const Text& text);
    // Moves the caret or the selection of the focused text box (mouse, Shift with arrows): no event.
    void userSelect(int start, int length);
    // Clicks a button (it takes the focus first; false when the press went no further) or a menu item.
    // Enter or Space on the focused button clicks it with no focus move.
    bool userClick(Button& button);
    void userClick(MenuItem& item);
    // Alt with a letter: the visible, enabled, uncovered button whose caption marks that letter takes
    // the focus and is clicked, as by the mouse. False when no button has it (the menus may take it
    // then); true when one has it, also when the press went to a message box.
    bool userAccessKey(char16_t letter);
    // Whether Alt with the letter of `item`'s caption, taken by no button, may click it. Close never
    // answers it: the key was CALCULATE's, and a press meant for a button must not end the program.
    bool takesAccessKey(const MenuItem& item) const;

    Control* focus() const { return focus_; }
    bool ended() const { return ended_; }
    // True while a root event runs (the view repaints the busy overlay only then).
    bool busy() const { return depth_ > 0; }

    // Whether the user could give `c` the focus: by mouse, or by Tab (tab stop needed then).
    bool canTakeFocus(const Control& c, bool byTab) const;
    // Visible itself and inside a visible frame.
    bool shown(const Control& c) const;
    // Covered by a visible frame above it in the stacking order.
    bool covered(const Control& c) const;
    // Out of sight: the visible frames above it hide all of it, as a reader of the screen would
    // say (a strip of overlap at an edge hides nothing).
    bool outOfSight(const Control& c) const;
    bool outOfSight(const Frame& f) const;
    // Gives `c` the focus from code: the LostFocus of the control that had it runs inside this call.
    void setFocus(Control& c);

    // --- Handlers -------------------------------------------------------------------------------
    void Form_Load();

    void Combo1_Click();
    void Combo1_KeyDown();
    void Combo1_KeyUp();
    void Combo1_KeyPress(std::int16_t& KeyAscii);
    void Text15_Change();  // the reset routine, only ever called directly

    void Text1_GotFocus();
    void Text2_GotFocus();
    void Text3_GotFocus();
    void Text4_GotFocus();
    void Text5_GotFocus();
    void Text6_GotFocus();
    void Text1_KeyPress(std::int16_t& KeyAscii);
    void Text2_KeyPress(std::int16_t& KeyAscii);
    void Text3_KeyPress(std::int16_t& KeyAscii);
    void Text4_KeyPress(std::int16_t& KeyAscii);
    void Text5_KeyPress(std::int16_t& KeyAscii);
    void Text6_KeyPress(std::int16_t& KeyAscii);
    void Text1_LostFocus();
    void Text2_LostFocus();
    void Text3_LostFocus();
    void Text4_LostFocus();
    void Text5_LostFocus();
    void Text6_LostFocus();

    void Text1_Change();
    void Text2_Change();
    void Text3_Change();
    void Text4_Change();
    void Text5_Change();
    void Text6_Change();
    void Text13_Change();
    void Text14_Change();

    void Com_Click();  // the Calculate command
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Close_Click();
    void Info_Click();
    void Thanks_Click();

    // --- Procedures -----------------------------------------------------------------------------
    void CALCEMI();
    void CalcInt();
    void TotInsta();
    void PrinCip();
    void AddiTionAl1();

private:
    void setUpControls();
    void bindHandlers();

    // Runs a root event: an error that leaves it is reported in a message box. False on an error.
    template <class Handler>
    bool rootEvent(Handler&& handler);
    void reportError(const RuntimeError& error);
    // After a root event: a focused control that can no longer hold the focus passes it on.
    void settleFocus();
    void moveFocus(Control& to);
    // The next control after `from` that Tab gives the focus to, to be focused.
    Control* nextInTabOrder(const Control* from, bool backwards);
    void message(Text text, std::optional<Text> title = std::nullopt);

    // The character a typed key gives `box`: the decimal sign of the locale, where it is not ".",
    // is the decimal point in the fields that take one.
    char16_t typedCharacter(const TextBox& box, char16_t character) const;
    // A key with a KeyPress code in the focused control: the handler, then what the code leaves.
    void pressCode(std::int16_t code);
    void applyKey(TextBox& box, std::int16_t code);
    void typeInto(TextBox& box, TextView insert);
    void copySelection(const TextBox& box);
    void pressInCombo(Key key);

    void modeLock();
    void endProgram();
    void selectAll(TextBox& box);
    void lengthRules(TextBox& box, bool resumeNext);
    void clearResults();

    void instalmentRoute();
    void rateRoute();
    void countRoute();
    void principalRoute();
    void statusRoute();
    void writeTotalPayable();
    void writeInterestComponent();
    bool guardsPass(std::initializer_list<TextBox*> fields);

    Platform& platform_;
    int messagesShown_ = 0;  // message boxes shown so far
    Control* focus_ = nullptr;
    // The control that had the focus when the about panel came over it, to have it back after.
    Control* focusUnderAbout_ = nullptr;
    bool ended_ = false;
    int depth_ = 0;
};

}  // namespace morvelin
