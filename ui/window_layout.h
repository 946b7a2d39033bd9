#pragma once
// The window's widgets, built where the layout puts them: places and sizes from the core's control
// state (in twips), fonts, colours, captions of the labels, rules and the stacking of the panels.
#include <QWidget>
#include <vector>

#include "ui/field_widgets.h"
#include "ui/surfaces.h"

namespace morvelin::ui {

struct WindowWidgets {
    ClientArea* client = nullptr;
    std::vector<PanelFrame*> frames;
    std::vector<FieldEdit*> fields;  // every single-line text box
    NotesEdit* notes = nullptr;
    ModeList* modes = nullptr;
    std::vector<CommandButton*> buttons;

    // The widget that shows `control`; nullptr for none.
    QWidget* widgetFor(const Control* control) const;
    PanelFrame* frameFor(const Frame* frame) const;
};

// Builds the client area (6225 x 6540 twips) and everything on it, as children of `parent`.
WindowWidgets buildWindow(EMI& emi, UserInput& input, QWidget* parent);

}  // namespace morvelin::ui
