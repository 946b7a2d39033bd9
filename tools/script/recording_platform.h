#pragma once
// A platform with no screen: message boxes are answered with OK at once and recorded; the decimal
// sign is whichever the scenario sets.
#include <vector>

#include "form/platform.h"

namespace morvelin {

class RecordingPlatform : public Platform {
public:
    void showMessage(const Message& message) override { messages.push_back(message); }
    void endProgram() override { ended = true; }
    void repaintNow() override { ++repaints; }
    Text clipboardText() override { return clipboard; }
    void setClipboardText(const Text& text) override { clipboard = text; }
    char16_t decimalSign() const override { return decimal; }

    std::vector<Message> messages;  // since the last dump
    Text clipboard;
    char16_t decimal = u'.';
    bool ended = false;
    int repaints = 0;
};

}  // namespace morvelin
