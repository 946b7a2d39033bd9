#pragma once
// The keys from the widget to the KeyPress handlers, in one vocabulary. A typed character reaches
// its handler as its own code ('0' to '9' are 48 to 57, '.' is 46); a key that types no character
// is a Key, and a Key that raises KeyPress has its code as its value.
#include <cstdint>

namespace morvelin {

enum class Key : std::int16_t {
    // Raise KeyPress, with their value as the code; the box acts on the code the handler leaves.
    CtrlC = 3,
    Backspace = 8,
    Enter = 13,
    CtrlV = 22,
    CtrlX = 24,
    // Raise no KeyPress.
    Delete = 0x100,
    ShiftDelete,  // cuts: copies the selection, then deletes as Delete does
    CtrlInsert,   // copies the selection
    ShiftInsert,  // pastes the clipboard as the mouse does
    Tab,
    ShiftTab,
    Left,
    Right,
    Home,
    End,
    Up,
    Down,
};

constexpr bool raisesKeyPress(Key key) { return key < Key::Delete; }

// The KeyPress code of a key that raises one, and of a typed character.
constexpr std::int16_t keyCode(Key key) { return static_cast<std::int16_t>(key); }
constexpr std::int16_t keyCode(char16_t character) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(character));
}
constexpr char16_t characterOf(std::int16_t code) { return static_cast<char16_t>(static_cast<std::uint16_t>(code)); }

// The code a handler writes to refuse a key: the box inserts nothing for it.
inline constexpr std::int16_t RefusedKey = 11;

constexpr bool isDigitKey(std::int16_t code) { return code >= keyCode(u'0') && code <= keyCode(u'9'); }
// Codes below the space are control characters, which the box never inserts.
constexpr bool isControlKey(std::int16_t code) { return code >= 0 && code < keyCode(u' '); }

}  // namespace morvelin
