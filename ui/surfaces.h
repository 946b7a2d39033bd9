#pragma once
// The surfaces the window draws on: the client area with its top rule, and the caption-less frames
// with their rules. Rules are drawn on the surface, beneath the controls that stand on it.
#include <QWidget>
#include <vector>

#include "form/controls.h"
#include "ui/user_input.h"

namespace morvelin::ui {

// A horizontal rule across a frame, from x 0 to x 6000 twips.
struct Rule {
    int y;         // twips from the frame's top
    Color color;   // SystemWindowColor: the system's window-text colour
    bool maskPen;  // each pixel the bitwise AND of the pen and the colour beneath
};

class PanelFrame : public QWidget {
public:
    PanelFrame(Frame& frame, Color back, std::vector<Rule> rules, QWidget* parent);
    Frame& frame() const { return frame_; }
    void mirror() { setVisible(frame_.visible); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Frame& frame_;
    QColor back_;
    std::vector<Rule> rules_;
};

// The window's client area. It holds the keyboard while no control has the focus, so that Tab,
// access keys and F10 still work then.
class ClientArea : public QWidget {
public:
    ClientArea(UserInput& input, QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    UserInput& input_;
};

}  // namespace morvelin::ui
