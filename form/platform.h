#pragma once
// What the window needs of the toolkit beyond its controls: modal message boxes, ending the program,
// an immediate repaint, the clipboard and the locale's decimal sign. The Qt view gives real ones; the
// scenario driver records.
#include <optional>

#include "runtime/errors.h"
#include "runtime/text.h"

namespace morvelin {

struct Message {
    Text text;
    std::optional<Text> title;         // none: the box shows the window's caption
    std::optional<ErrorNumber> error;  // the run-time error that this box reports
};

class Platform {
public:
    virtual ~Platform() = default;
    // Modal, with an OK button only: returns when the user has closed it.
    virtual void showMessage(const Message& message) = 0;
    // Ends the program at once, with no question asked.
    virtual void endProgram() = 0;
    // The decimal sign of the user's locale ("," in German, "." in English).
    virtual char16_t decimalSign() const { return u'.'; }
    // Paints what has changed now, from inside a running handler (the busy overlay).
    virtual void repaintNow() {}
    virtual Text clipboardText() { return {}; }
    virtual void setClipboardText(const Text&) {}
};

}  // namespace morvelin
