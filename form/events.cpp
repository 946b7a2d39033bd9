// User actions as the toolkit delivers them: focus changes, keys, pastes and clicks, each a root
// event whose run-time errors are reported to the user instead of ending the program.
#include <algorithm>
#include <array>
#include <vector>

#include "form/emi.h"
#include "runtime/errors.h"

namespace morvelin {

// Runs user actions as root events: the wrapper calls a handler, catches a RuntimeError and shows
// it as a message. Clicks, picks and pastes test that the target can take the focus, move it
// there, then run their handler or edit. A focus move raises LostFocus before GotFocus, and either
// may show a message or move the focus again, so later steps look at focus_ and messagesShown_
// afresh. depth_ counts nested root events; when the outermost one ends, the focus leaves a
// control that has become hidden or disabled.
template <class Handler>
bool EMI::rootEvent(Handler&& handler) {
    if (ended_) return false;
    bool ok = true;
    ++depth_;
    try {
        handler();
    } catch (const RuntimeError& e) {
        ok = false;
        // The box opens while depth_ still counts this event, so an event raised during
        // showMessage is nested and leaves the focus to this one.
        reportError(e);
    }
    --depth_;
    if (depth_ == 0) settleFocus();
    return ok;
}

void EMI::reportError(const RuntimeError& error) {
    ++messagesShown_;
    platform_.showMessage(Message{errorReport(error), std::nullopt, error.number()});
}

void EMI::message(Text text, std::optional<Text> title) {
    ++messagesShown_;
    platform_.showMessage(Message{std::move(text), std::move(title), std::nullopt});
}

void EMI::load() {
    // Set directly, so no GotFocus runs, and before Form_Load, so that settling after it has a
    // control to start from.
    focus_ = &Combo1;
    rootEvent([this] { Form_Load(); });
}

bool EMI::shown(const Control& c) const { return c.visible && (c.container == nullptr || c.container->visible); }

namespace {
// Whether a visible frame above `layer`, other than `own`, overlaps `rect`.
bool coveredAt(const EMI& emi, const Rect& rect, int layer, const Frame* own) {
    for (const Frame* f : {&emi.Frame1, &emi.Frame2, &emi.Frame3, &emi.Frame4, &emi.Frame5, &emi.Frame6}) {
        // A smaller stacking number is nearer the front: for layer 3 a frame at 1 can cover, one
        // at 3 or 5 cannot.
        if (f == own || !f->visible || f->stacking >= layer) continue;
        if (f->rect.intersects(rect)) return true;
    }
    return false;
}
}  // namespace

// A control inside a frame is judged at its frame's layer, and that frame never counts as covering
// it. Partial overlap is enough here, while outOfSight needs the whole rectangle hidden.
bool EMI::covered(const Control& c) const {
    return coveredAt(*this, c.rect, c.container ? c.container->stacking : c.stacking, c.container);
}

namespace {
// Whether the visible frames above `layer`, other than `own`, hide all of `rect` between them: each
// cell of the grid their edges cut the rectangle into lies under one of them.
bool hiddenAt(const EMI& emi, const Rect& rect, int layer, const Frame* own) {
    // An empty rectangle has no cells to test, so the loops below would call it hidden.
    if (rect.width <= 0 || rect.height <= 0) return false;
    std::vector<const Rect*> above;
    std::vector<int> xs = {rect.left, rect.left + rect.width};
    std::vector<int> ys = {rect.top, rect.top + rect.height};
    for (const Frame* f : {&emi.Frame1, &emi.Frame2, &emi.Frame3, &emi.Frame4, &emi.Frame5, &emi.Frame6}) {
        if (f == own || !f->visible || f->stacking >= layer || !f->rect.intersects(rect)) continue;
        above.push_back(&f->rect);
        // Only edges strictly inside cut the grid. For a rectangle from 10 to 30 and a frame from
        // 5 to 18, xs becomes 10, 18, 30.
        for (int x : {f->rect.left, f->rect.left + f->rect.width})
            if (x > rect.left && x < rect.left + rect.width) xs.push_back(x);
        for (int y : {f->rect.top, f->rect.top + f->rect.height})
            if (y > rect.top && y < rect.top + rect.height) ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            // Two frames sharing an edge enter it twice, which gives a cell of no size with
            // nothing to hide.
            if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1]) continue;
            const Rect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // No frame edge runs through a cell, so a cell lies wholly inside a frame or wholly
            // outside it. Testing cells one by one lets two frames side by side hide what neither
            // hides alone.
            const bool under = std::any_of(above.begin(), above.end(), [&](const Rect* r) {
                return r->left <= cell.left && r->top <= cell.top && r->left + r->width >= cell.left + cell.width &&
                       r->top + r->height >= cell.top + cell.height;
            });
            if (!under) return false;
        }
    }
    return true;
}
}  // namespace

bool EMI::outOfSight(const Control& c) const {
    return hiddenAt(*this, c.rect, c.container ? c.container->stacking : c.stacking, c.container);
}

bool EMI::outOfSight(const Frame& f) const { return hiddenAt(*this, f.rect, f.stacking, &f); }

// A locked box can still take the focus by a click; modeLock only takes the computed field out of
// the Tab order.
bool EMI::canTakeFocus(const Control& c, bool byTab) const {
    return shown(c) && c.enabled && !covered(c) && (!byTab || c.tabStop);
}

Control* EMI::nextInTabOrder(const Control* from, bool backwards) {
    // Boxes that are never tab stops are listed where their tab index puts them, so that Tab from a
    // box clicked into goes on from there.
    const std::array<Control*, 23> order = {
        &Combo1, &Text2, &Text3, &Text4, &Text5,  &Text6,  &Text13, &Text14, &Com,      &Command2, &Command3, &Command1,
        &Text1,  &Text7, &Text8, &Text9, &Text10, &Text11, &Text12, &Text16, &Command4, &Text17,   &Text15};
    const int n = static_cast<int>(order.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (order[static_cast<size_t>(i)] == from) at = i;
    // An unlisted or null start is placed so that the first step lands on an end of the list:
    // index 0 forwards, 22 backwards.
    if (at < 0) at = backwards ? 0 : n - 1;
    for (int step = 1; step <= n; ++step) {
        // Adding n keeps the index from going negative: one step back from 0 gives -1, then 22.
        // The last step returns to the start, so a sole candidate is its own successor.
        const int i = ((at + (backwards ? -step : step)) % n + n) % n;
        Control* c = order[static_cast<size_t>(i)];
        if (canTakeFocus(*c, true)) return c;
    }
    return nullptr;
}

// For use inside handlers: LostFocus and GotFocus run without a root event of their own, so their
// errors reach the calling handler. focus_ changes first, so if LostFocus moves the focus again,
// that move stands and this GotFocus is skipped.
void EMI::setFocus(Control& c) {
    if (focus_ == &c) return;
    Control* old = focus_;
    focus_ = &c;
    if (old && old->lostFocus) old->lostFocus();
    if (focus_ == &c && c.gotFocus) c.gotFocus();
}

void EMI::moveFocus(Control& to) {
    if (focus_ == &to) return;
    Control* old = focus_;
    focus_ = &to;
    // Each handler is its own root event, so an error in LostFocus is reported and GotFocus can
    // still run.
    if (old && old->lostFocus) rootEvent(old->lostFocus);
    if (focus_ == &to && to.gotFocus) rootEvent(to.gotFocus);
}

void EMI::settleFocus() {
    // Being covered does not count here: a control under another frame keeps the focus while it is
    // shown and enabled.
    if (ended_ || focus_ == nullptr || (shown(*focus_) && focus_->enabled)) return;
    Control* next = nextInTabOrder(focus_, false);
    if (next == nullptr) {
        focus_ = nullptr;
        return;
    }
    moveFocus(*next);
}

bool EMI::userFocus(Control& target) {
    if (ended_) return false;
    if (focus_ == &target) return true;
    if (!canTakeFocus(target, false)) return false;
    moveFocus(target);
    return true;
}

bool EMI::userMouseDown(Control& target) {
    const int before = messagesShown_;
    if (!userFocus(target)) return false;
    // A message box opened on the way uses up the click. Leaving Text5 with 150 shows its range
    // message, so the focus moves but the button is not pressed.
    return !ended_ && focus_ == &target && messagesShown_ == before;
}

bool EMI::userPick(int index) {
    if (ended_ || index < 0 || index >= static_cast<int>(Combo1.list.size())) return false;
    if (!canTakeFocus(Combo1, false)) return false;
    if (focus_ != &Combo1 && !userMouseDown(Combo1)) return false;
    rootEvent([&] { Combo1.select(index); });
    return true;
}

bool EMI::userClick(Button& button) {
    if (ended_ || !canTakeFocus(button, false)) return false;
    if (focus_ != &button && !userMouseDown(button)) return false;
    // The LostFocus of the control left may have disabled the button.
    if (!canTakeFocus(button, false)) return false;
    rootEvent(button.click);
    // True means the click was delivered, even if the handler ended in a reported error.
    return true;
}

void EMI::userClick(MenuItem& item) { rootEvent(item.click); }

bool EMI::userAccessKey(char16_t letter) {
    letter = upperCase(letter);
    for (Button* b : buttons()) {
        // A button that cannot take the focus is passed over, so a later one with the same letter
        // may answer.
        if (b->accessKey() != letter || !canTakeFocus(*b, false)) continue;
        userClick(*b);
        return true;
    }
    return false;
}

bool EMI::takesAccessKey(const MenuItem& item) const { return &item != &Close; }

void EMI::typeInto(TextBox& box, TextView insert) {
    if (box.locked) return;
    if (box.maxLength > 0) {
        // The selection will be replaced, so it counts as room: limit 7, length 7 and 3 selected
        // leave 3. A longer text set by code can make this negative, which must not reach the cast
        // below.
        const int room = box.maxLength - (box.length() - box.selLength());
        if (room <= 0) return;
        insert = insert.substr(0, static_cast<size_t>(room));
    }
    box.edit(insert);
}

void EMI::copySelection(const TextBox& box) {
    if (box.selLength() > 0) platform_.setClipboardText(box.selectedText());
}

void EMI::applyKey(TextBox& box, std::int16_t code) {
    switch (code) {
        case RefusedKey:
        case keyCode(Key::Enter): return;  // Enter inserts nothing
        case keyCode(Key::Backspace):
            if (!box.locked) box.erase(true);
            return;
        case keyCode(Key::CtrlC): copySelection(box); return;
        case keyCode(Key::CtrlV): typeInto(box, platform_.clipboardText()); return;
        case keyCode(Key::CtrlX):
            copySelection(box);
            // Without the selection test, Ctrl+X on a bare caret would act as Backspace.
            if (!box.locked && box.selLength() > 0) box.erase(true);
            return;
        default:
            if (isControlKey(code)) return;
            const char16_t c = characterOf(code);
            typeInto(box, TextView(&c, 1));
    }
}

void EMI::pressCode(std::int16_t code) {
    if (auto* box = dynamic_cast<TextBox*>(focus_)) {
        // The handler may rewrite code, and applyKey then acts on what it left. If the handler
        // fails, nothing is inserted.
        if (!rootEvent([&] {
                if (box->keyPress) box->keyPress(code);
            }))
            return;
        rootEvent([&] { applyKey(*box, code); });
    } else if (focus_ == &Combo1) {
        rootEvent(Combo1.keyDown);
        const bool ok = rootEvent([&] { Combo1.keyPress(code); });
        if (ok && code >= keyCode(u' ') && focus_ == &Combo1) {
            // A pick-only list selects the next item that starts with the typed letter.
            const int n = static_cast<int>(Combo1.list.size());
            const char16_t c = upperCase(characterOf(code));
            // Starts after the current item and wraps, trying the current one last; a listIndex()
            // of -1 starts at item 0.
            for (int step = 1; step <= n; ++step) {
                const int i = (Combo1.listIndex() + step) % n;
                const Text& item = Combo1.list[static_cast<size_t>(i)];
                if (!item.empty() && upperCase(item[0]) == c) {
                    rootEvent([&] { Combo1.select(i); });
                    break;
                }
            }
        }
        if (focus_ == &Combo1) rootEvent(Combo1.keyUp);
    }
}

void EMI::userType(char16_t character) {
    if (ended_ || focus_ == nullptr) return;
    if (auto* button = dynamic_cast<Button*>(focus_)) {
        if (character == u' ') userClick(*button);
        return;
    }
    // Done before KeyPress, so the handler's filter already sees the point.
    if (const auto* box = dynamic_cast<TextBox*>(focus_)) character = typedCharacter(*box, character);
    pressCode(keyCode(character));
}

// Keys without a KeyPress in the mode list: the arrows pick the item above or below.
void EMI::pressInCombo(Key key) {
    rootEvent(Combo1.keyDown);
    if (key == Key::Up || key == Key::Down) {
        const int i = Combo1.listIndex() + (key == Key::Down ? 1 : -1);
        // The arrows do not wrap: Up on item 0 gives -1 and picks nothing, though KeyDown and
        // KeyUp still run.
        if (i >= 0 && i < static_cast<int>(Combo1.list.size())) rootEvent([&] { Combo1.select(i); });
    }
    if (focus_ == &Combo1) rootEvent(Combo1.keyUp);
}

void EMI::userPress(Key key) {
    if (ended_ || focus_ == nullptr) return;
    if (key == Key::Tab || key == Key::ShiftTab) {
        if (Control* next = nextInTabOrder(focus_, key == Key::ShiftTab)) moveFocus(*next);
        return;
    }
    if (auto* button = dynamic_cast<Button*>(focus_)) {
        if (key == Key::Enter) userClick(*button);
        return;
    }
    // Tested before the list and the boxes, so Enter, Backspace and the Ctrl letters go through
    // KeyPress in both.
    if (raisesKeyPress(key)) {
        pressCode(keyCode(key));
        return;
    }
    if (focus_ == &Combo1) {
        pressInCombo(key);
        return;
    }
    auto* box = dynamic_cast<TextBox*>(focus_);
    if (box == nullptr) return;
    switch (key) {
        case Key::ShiftInsert: rootEvent([&] { typeInto(*box, platform_.clipboardText()); }); return;
        case Key::CtrlInsert: copySelection(*box); return;
        case Key::ShiftDelete: copySelection(*box); [[fallthrough]];
        case Key::Delete:
            if (!box->locked) rootEvent([&] { box->erase(false); });
            return;
        default: box->moveCaret(key); return;
    }
}

// Follows the same rules as the keys: a locked box still offers copy and select all.
EditMenu EMI::editMenu(const TextBox& box) const {
    const bool selection = box.selLength() > 0;
    return {.cut = !box.locked && selection,
            .copy = selection,
            .paste = !box.locked && !platform_.clipboardText().empty(),
            .erase = !box.locked && selection,
            .selectAll = box.length() > 0};
}

void EMI::userSelect(int start, int length) {
    if (auto* box = dynamic_cast<TextBox*>(focus_); box && !ended_) {
        box->setSelStart(start);
        box->setSelLength(length);
    }
}

bool EMI::userPaste(TextBox& box, const Text& text) {
    if (ended_ || !canTakeFocus(box, false)) return false;
    // As with a click, a message shown while leaving the old control cancels the paste.
    if (focus_ != &box && !userMouseDown(box)) return false;
    rootEvent([&] { typeInto(box, text); });
    return true;
}

}  // namespace morvelin
