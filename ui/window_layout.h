#pragma once
// The window's widgets, built where the layout puts them: places and sizes from the core's control
// state (in twips), fonts, colours, captions of the labels, rules and the stacking of the panels.
//
// Only what the core shows is built: a frame is built with everything on it, and a control on the
// client area by itself, the first time the core shows it. The window opens with the mode and input
// panels and the buttons; the status panel, the busy overlay, the notes and the about panel (and
// their fonts) wait until they are first shown. A widget, once built, stays.
#include <QWidget>
#include <vector>

#include "ui/field_widgets.h"
#include "ui/surfaces.h"

namespace morvelin::ui {

class WindowWidgets {
public:
    // Builds the client area (6225 x 6540 twips) as a child of `parent`, with nothing on it yet.
    WindowWidgets(EMI& emi, UserInput& input, QWidget* parent);

    ClientArea* client() const { return client_; }
    // What is built so far.
    const std::vector<PanelFrame*>& frames() const { return frames_; }
    const std::vector<FieldEdit*>& fields() const { return fields_; }  // the single-line text boxes
    NotesEdit* notes() const { return notes_; }
    ModeList* modes() const { return modes_; }
    const std::vector<CommandButton*>& buttons() const { return buttons_; }

    // Builds every frame and client-area control that the core shows and that is not built yet.
    void buildShown();
    // Builds everything not built yet, shown or not.
    void buildAll();

    // The widget that shows `control`; nullptr for none, or none built yet.
    QWidget* widgetFor(const Control* control) const;
    PanelFrame* frameFor(const Frame* frame) const;

private:
    template <class Wanted>
    void build(Wanted wanted);
    void buildFrame(Frame& frame);
    void buildControl(Control& control, QWidget* host);
    void buildLabels(const Frame* frame, QWidget* host);
    void nameControls(const Frame* frame);
    void restack();

    EMI& emi_;
    UserInput& input_;
    ClientArea* client_ = nullptr;
    std::vector<PanelFrame*> frames_;
    std::vector<FieldEdit*> fields_;
    NotesEdit* notes_ = nullptr;
    ModeList* modes_ = nullptr;
    std::vector<CommandButton*> buttons_;
};

}  // namespace morvelin::ui
