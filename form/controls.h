#pragma once
// The controls of the window as the logic sees them: their properties and the handlers they raise.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "form/keys.h"
#include "runtime/conversions.h"
#include "runtime/text.h"

namespace morvelin {

// &H00BBGGRR: blue in the high byte.
using Color = std::uint32_t;
// The system's window colour (the toolkit's own, not a fixed value).
inline constexpr Color SystemWindowColor = 0x80000005u;
inline constexpr Color White = 0x00FFFFFFu;
inline constexpr Color PaleYellow = 0x00E1FFFEu;  // the computed field of the mode
inline constexpr Color ResultYellow = 0x00ECFFFFu;

// Places and sizes in twips (15 to a pixel at 96 dpi), relative to the window's client area.
struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool intersects(const Rect& o) const {
        return left < o.left + o.width && o.left < left + width && top < o.top + o.height && o.top < top + height;
    }
};

struct Frame {
    explicit Frame(std::string n) : name(std::move(n)) {}
    std::string name;
    bool visible = true;
    Rect rect;
    int stacking = 0;  // lower is nearer the top
};

class Control {
public:
    explicit Control(std::string name) : name_(std::move(name)) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }

    bool enabled = true;
    bool visible = true;
    bool tabStop = true;
    Frame* container = nullptr;  // nullptr: directly on the window
    Rect rect;                   // in the window's client area
    int stacking = 0;            // of the control itself when directly on the window

    std::function<void()> gotFocus;
    std::function<void()> lostFocus;

private:
    std::string name_;
};

class TextBox : public Control {
public:
    using Control::Control;

    const Text& text() const { return text_; }
    // A program write: raises Change, inside the call, only when the text really changes;
    // the caret then stands at the end of the new text with nothing selected.
    void setText(Text t);
    // The same for a literal, which is only built when the field does not show it already.
    template <std::size_t N>
    void setText(const char16_t (&literal)[N]) {
        const TextView t(literal, N - 1);
        if (TextView(text_) != t) setText(Text(t));
    }
    // A user edit: replaces the selection with `insert`, leaves the caret after it, raises Change
    // when the text changed. Neither MaxLength nor Locked is checked here.
    void edit(TextView insert);
    // Removes the selection, or the character before (backward) or after the caret.
    void erase(bool backward);

    int selStart() const { return selStart_; }
    int selLength() const { return selLength_; }
    void setSelStart(int start);  // also clears the selection length, as the toolkit does
    void setSelLength(int length);
    // Moves the caret as Left, Right, Home and End do; a selection gives way to its start (Left) or
    // its end (Right). False for any other key, which moves nothing.
    bool moveCaret(Key key);
    Text selectedText() const;
    int length() const { return static_cast<int>(text_.size()); }
    // StrictNumber(text()) and LenientNumber(text()); the text is read once until it changes. The
    // error 13 of a text that is no number tells the user which field holds what.
    double strictNumber() const {
        const NumberReading& r = reading();
        if (r.strictError == ErrorNumber::TypeMismatch) raiseNoNumber();
        return r.strict();
    }
    double lenientNumber() const { return reading().lenient; }

    int maxLength = 0;  // 0: no limit; limits typing only
    bool locked = false;
    bool multiLine = false;
    Color backColor = SystemWindowColor;

    std::function<void()> change;
    std::function<void(std::int16_t&)> keyPress;

private:
    void replace(Text t, int caret);
    const NumberReading& reading() const;
    [[noreturn]] void raiseNoNumber() const;
    Text text_;
    mutable std::optional<NumberReading> reading_;  // of text_, or none yet
    int selStart_ = 0;
    int selLength_ = 0;
};

class ComboBox : public Control {
public:
    using Control::Control;

    const Text& text() const;
    // Selects the item with that text and raises Click; a text that is no item changes nothing.
    void setText(const Text& t);
    // Selects item `index` and raises Click.
    void select(int index);
    int listIndex() const { return listIndex_; }

    std::vector<Text> list;
    std::function<void()> click;
    std::function<void()> keyDown;
    std::function<void()> keyUp;
    std::function<void(std::int16_t&)> keyPress;

private:
    int listIndex_ = -1;
};

class Button : public Control {
public:
    using Control::Control;
    Text caption;
    std::function<void()> click;
    // The access-key letter of the caption (upper case), or 0.
    char16_t accessKey() const;
};

struct MenuItem {
    explicit MenuItem(std::string n) : name(std::move(n)) {}
    std::string name;
    Text caption;
    std::function<void()> click;
};

}  // namespace morvelin
