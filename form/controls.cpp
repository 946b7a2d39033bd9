/*
 * Holds the text, caret and selection of a text box and the chosen item of a list, and raises the
 * matching handler on a change. Program writes and user edits meet in `replace`, which calls the
 * handler synchronously before it returns. Numbers are read from the text on demand and kept until
 * the next replacement.
 */
#include "form/controls.h"

#include <algorithm>

#include "form/field_captions.h"
#include "runtime/errors.h"

namespace morvelin {

void TextBox::setText(Text t) {
    // Also what ends a handler's writes to its own field: writing the text already shown raises
    // nothing further.
    if (t == text_) return;
    const int caret = static_cast<int>(t.size());
    replace(std::move(t), caret);
}

void TextBox::replace(Text t, int caret) {
    text_ = std::move(t);
    // The old reading must go before `change` runs, since the handler may ask for the number of
    // the new text.
    reading_.reset();
    selStart_ = std::clamp(caret, 0, length());
    selLength_ = 0;
    if (change) change();
}

const NumberReading& TextBox::reading() const {
    if (!reading_) reading_ = ReadNumber(text_);
    return *reading_;
}

void TextBox::raiseNoNumber() const {
    // A long paste is shown by its start, never cut inside a character.
    constexpr std::size_t Shown = 40;
    Text shown = text_;
    if (shown.size() > Shown) {
        std::size_t cut = Shown;
        // If unit 39 is the first half of a surrogate pair, the cut moves to 39 so both halves go.
        if (shown[cut - 1] >= 0xD800 && shown[cut - 1] < 0xDC00) --cut;
        shown = shown.substr(0, cut) + u"...";
    }
    throw RuntimeError(ErrorNumber::TypeMismatch,
                       fieldCaption(name()) + u" holds \"" + shown + u"\", which is not a number");
}

void TextBox::edit(TextView insert) {
    Text t = text_.substr(0, static_cast<size_t>(selStart_));
    // With "1234", start 1 and length 2, inserting "9" gives "194" with the caret at 2.
    t += insert;
    t += text_.substr(static_cast<size_t>(selStart_) + static_cast<size_t>(selLength_));
    const int caret = selStart_ + static_cast<int>(insert.size());
    if (t == text_) {
        selStart_ = caret;
        selLength_ = 0;
        return;
    }
    replace(std::move(t), caret);
}

void TextBox::erase(bool backward) {
    if (selLength_ == 0) {
        if (backward) {
            if (selStart_ == 0) return;
            selStart_ -= 1;
        } else if (selStart_ >= length()) {
            return;
        }
        // A lone caret becomes a one-unit selection, so `edit` does the removal: backward from 2
        // in "123" leaves "13", caret 1.
        selLength_ = 1;
    }
    edit(u"");
}

void TextBox::setSelStart(int start) {
    selStart_ = std::clamp(start, 0, length());
    selLength_ = 0;
}

bool TextBox::moveCaret(Key key) {
    const int end = selStart_ + selLength_;
    switch (key) {
        case Key::Left: setSelStart(selLength_ > 0 ? selStart_ : selStart_ - 1); return true;
        case Key::Right: setSelStart(selLength_ > 0 ? end : selStart_ + 1); return true;
        case Key::Home: setSelStart(0); return true;
        case Key::End: setSelStart(length()); return true;
        default: return false;
    }
}

// The end of the selection stays within the text, which the `substr` calls in `edit` rely on.
void TextBox::setSelLength(int length) { selLength_ = std::clamp(length, 0, this->length() - selStart_); }

Text TextBox::selectedText() const {
    return text_.substr(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_));
}

const Text& ComboBox::text() const {
    static const Text none;
    return listIndex_ >= 0 && listIndex_ < static_cast<int>(list.size()) ? list[static_cast<size_t>(listIndex_)] : none;
}

void ComboBox::setText(const Text& t) {
    const auto it = std::find(list.begin(), list.end(), t);
    if (it != list.end()) select(static_cast<int>(it - list.begin()));
}

void ComboBox::select(int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    // Picking the item already selected still raises `click`, unlike a text box given its own
    // text.
    listIndex_ = index;
    if (click) click();
}

char16_t Button::accessKey() const {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        const char16_t c = caption[i + 1];
        // A doubled ampersand is skipped as a pair, so "A && &b" yields B.
        if (c == u'&') {
            ++i;
            continue;
        }
        return upperCase(c);
    }
    return 0;
}

}  // namespace morvelin
