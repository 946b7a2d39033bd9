// A text box as assistive technology reads it: the core's text, selection and caret, in the
// positions of the text the box shows (the notes break their lines with "\n" there, as a text widget
// does, where the core keeps CR LF), and where each character stands on the screen. Each change is
// told as the edit that happened, then the caret.
#include <QAccessibleWidget>
#include <algorithm>

#include "ui/accessible_parts.h"
#include "ui/field_widgets.h"
#include "ui/qt_text.h"

namespace morvelin::ui::accessible {
namespace {

// What changed between two texts: `removed` at `position` gave way to `inserted`. The edit ends at
// the caret where it can, so that a character typed beside its twin is told where it was typed.
struct Edit {
    // Counted in the shown text and valid in both texts, since all before it is common to them.
    int position = 0;
    QString removed;
    QString inserted;
};

// Strips the common start, then the common end; what is left between them is the edit. "cat" to
// "cut" with the caret at 2 keeps "c" and "t", which gives "a" replaced by "u" at 1. A negative
// caret sets no bound on the common start.
Edit editBetween(const QString& before, const QString& after, int caret) {
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
    if (caret >= 0 && caret <= after.size()) prefix = std::min<qsizetype>(prefix, caret);
    qsizetype suffix = 0;
    // The end may match only what the start has not claimed, or a repeated character would count
    // twice. "aa" to "aaa" without a caret has a common start of 2, so no end is matched and "a"
    // is inserted at 2.
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    return {static_cast<int>(prefix), before.mid(prefix, before.size() - prefix - suffix),
            after.mid(prefix, after.size() - prefix - suffix)};
}

// Answers come from the core's box at each call, and the widget is asked only for geometry and
// what Qt knows. The requests to move the caret or selection are empty, so the core's state cannot
// be changed through here. The box and the notes widget are borrowed and must outlive this object.
class BoxAccess : public QAccessibleWidget, public QAccessibleTextInterface, public Announced {
public:
    BoxAccess(QWidget* widget, const TextBox& box, const NotesEdit* notes)
        : QAccessibleWidget(widget, QAccessible::EditableText), box_(box), notes_(notes) {}

    // Quiet while the widget follows the core: what it would tell then is not what happened.
    bool isValid() const override { return QAccessibleWidget::isValid() && !quiet(object()); }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Without a core the flags Qt gave stay; those below are set either way.
        if (const EMI* emi = coreOf(widget())) fromCore(state, *emi, box_);
        state.readOnly = box_.locked;
        state.editable = !box_.locked;
        state.multiLine = box_.multiLine;
        state.selectableText = true;
        return state;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return shownText();
        // The status number is where a status calculation is run from with Enter.
        if (t == QAccessible::Description && box_.name() == "Text1") {
            const EMI* emi = coreOf(widget());
            // Once the frame is hidden the description falls back to Qt's, which tellShown then
            // notices as a change.
            if (emi != nullptr && emi->Frame3.visible) return results_.of(*emi);
        }
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override { return {}; }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The text interface is a second base with its own address, so the cast must be made
        // before the pointer becomes void.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Both ends are translated, not the length, because line breaks inside the selection shorten
    // it: in notes holding "a", CR LF, "b", the core's 0 to 4 is shown as 0 to 3.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || box_.selLength() == 0) return;
        *start = shown(box_.selStart());
        *end = shown(box_.selStart() + box_.selLength());
    }
    int selectionCount() const override { return box_.selLength() > 0 ? 1 : 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // The core keeps a start and a length, so the caret is reported at the selection's end.
    int cursorPosition() const override { return shown(box_.selStart() + box_.selLength()); }
    void setCursorPosition(int) override {}
    QString text(int start, int end) const override {
        const QString text = shownText();
        start = std::clamp(start, 0, static_cast<int>(text.size()));
        // A negative end means the end of the text, and an end before the start gives an empty
        // string. The start is clamped first because it is the lower bound here.
        end = end < 0 ? static_cast<int>(text.size()) : std::clamp(end, start, static_cast<int>(text.size()));
        return text.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(shownText().size()); }
    QRect characterRect(int offset) const override {
        QRect r;
        if (auto* field = dynamic_cast<const FieldEdit*>(widget())) r = field->characterRect(offset);
        if (notes_ != nullptr) r = notes_->characterRect(offset);
        // Only the corner needs mapping to the screen. A null rectangle stays null instead of
        // becoming a place there.
        return r.isNull() ? QRect() : QRect(widget()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        if (auto* field = dynamic_cast<const FieldEdit*>(widget())) return field->positionAt(point);
        if (notes_ != nullptr) return notes_->positionAt(point);
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override {
        *start = 0;
        *end = characterCount();
        return {};
    }

    // Sets what tellShown compares with. Without it, the first comparison would be with empty text
    // and tell the whole content as inserted.
    void rememberShown() override {
        told_ = shownText();
        toldCaret_ = cursorPosition();
        selection(0, &toldStart_, &toldEnd_);
        toldDescription_ = text(QAccessible::Description);
    }
    void tellShown() override {
        const QString now = shownText();
        const int caret = cursorPosition();
        int start = 0;
        int end = 0;
        selection(0, &start, &end);
        const QString description = text(QAccessible::Description);
        const EMI* emi = coreOf(widget());
        // Caret and selection are told only for the box with the core's focus; text and
        // description changes are told for any box.
        const bool focused = emi != nullptr && emi->focus() == &box_;
        if (now != told_) tellEdit(editBetween(told_, now, focused ? caret : -1), caret);
        if (focused && (start != toldStart_ || end != toldEnd_)) {
            QAccessibleTextSelectionEvent event(widget(), start, end);
            tell(event);
        }
        // An edit is followed by a caret notice even if the offset stayed, as when the character
        // after the caret is deleted.
        if (focused && (now != told_ || caret != toldCaret_)) {
            QAccessibleTextCursorEvent event(widget(), caret);
            tell(event);
        }
        if (description != toldDescription_) {
            QAccessibleEvent event(widget(), QAccessible::DescriptionChanged);
            tell(event);
        }
        // Taken over last, as the tests above need the old values, and also for what an unfocused
        // box left untold, so that gaining the focus does not report it late.
        told_ = now;
        toldCaret_ = caret;
        toldStart_ = start;
        toldEnd_ = end;
        toldDescription_ = description;
    }

private:
    QString shownText() const {
        QString text = qtText(box_.text());
        if (notes_ != nullptr) text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return text;
    }
    int shown(int position) const { return notes_ != nullptr ? notes_->toShown(position) : position; }

    // Called only when the texts differ, so the last branch has text to insert. The caret set on
    // each event replaces the one Qt derives from the edit.
    void tellEdit(const Edit& edit, int caret) {
        if (!edit.removed.isEmpty() && !edit.inserted.isEmpty()) {
            QAccessibleTextUpdateEvent event(widget(), edit.position, edit.removed, edit.inserted);
            event.setCursorPosition(caret);
            tell(event);
        } else if (!edit.removed.isEmpty()) {
            QAccessibleTextRemoveEvent event(widget(), edit.position, edit.removed);
            event.setCursorPosition(caret);
            tell(event);
        } else {
            QAccessibleTextInsertEvent event(widget(), edit.position, edit.inserted);
            event.setCursorPosition(caret);
            tell(event);
        }
    }

    const TextBox& box_;
    const NotesEdit* notes_;  // nullptr for a single-line box
    // Kept between calls, because it holds the sentence until the result fields change.
    ResultsDescription results_;
    QString told_;
    int toldCaret_ = 0;
    int toldStart_ = 0;
    int toldEnd_ = 0;
    QString toldDescription_;
};

}  // namespace

// The caller receives a new object. The notes pointer passed on is what turns on the translation
// of line breaks and positions.
QAccessibleInterface* textBoxAccess(QWidget* widget) {
    if (auto* field = dynamic_cast<FieldEdit*>(widget)) return new BoxAccess(field, field->box(), nullptr);
    if (auto* notes = dynamic_cast<NotesEdit*>(widget)) return new BoxAccess(notes, notes->box(), notes);
    return nullptr;
}

}  // namespace morvelin::ui::accessible
