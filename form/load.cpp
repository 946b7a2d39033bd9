// The window's Load handler: the first mode, then the notes text.
#include <array>
#include <string_view>

#include "form/emi.h"

namespace morvelin {
namespace {

// The notes, one entry a line; spaces at either end are part of the text.
constexpr std::array<std::u16string_view, 44> NotesLines = {
    u"",
    u" NOTES:",
    u"",
    u" Please note the following: ",
    u"",
    u" A. NORMAL CALCULATIONS",
    u"",
    u"  1. The total Number of installments are calculated",
    u"      correctly with a margin of + or - 0.1% of total ",
    u"      installments, generally, only when the number of ",
    u"      installments is very large. (especially when the ",
    u"      equated instalment amount is rounded off)",
    u"",
    u"  2. Equated installment amount is rounded-off to",
    u"      nearest 2 decimal places.",
    u"",
    u"  3. The Principal Amount is rounded off to the nearest ",
    u"      integer.",
    u"",
    u" B. ADDITIONAL CALCULATIONS",
    u"",
    u"  1. The interest and principal bifurcation has a margin ",
    u"      of 0.01%.",
    u"",
    u" C. GENERAL",
    u"",
    u"  1. It is assumed that the payments are made on the ",
    u"      due date.",
    u"",
    u"  2. In the box provided for entering the \"Number of ",
    u"      Installments in One Year\", please enter the number ",
    u"      of Installments as if they would have continued, at ",
    u"      least, for one full year. (Irrespective of the \"Total ",
    u"      Number of Installments\" being greater or lesser ",
    u"      than those you enter in the said box). ",
    u"      For Example:",
    u"       -    TOTAL  installments (\"monthly\")= 6 ",
    u"      In such a situation enter \"12\" in the space provided",
    u"      for NO. OF INSTALLMENTS IN ONE YEAR, since the ",
    u"      total installments would have been 12 if continued ",
    u"      for one full year.",
    u"",
    u"  3. Please enter the Principal amount net of the down ",
    u"      payment, if any.",
};

// Joins the 44 entries with 43 line breaks. The first entry is empty, so the text opens with a
// break, and the spaces that indent the entries are kept as they are.
Text notesText() {
    Text notes;
    for (size_t i = 0; i < NotesLines.size(); ++i) {
        // Added before each entry but the first, so the text does not end in a break.
        if (i > 0) notes += u"\r\n";
        notes += NotesLines[i];
    }
    return notes;
}

}  // namespace

// load() runs this as a root event with the focus already on Combo1. A RuntimeError in the first
// step is reported as a message, and the notes are then not filled in.
void EMI::Form_Load() {
    // The list must already have an item when this runs. Its text is the mode that modeLock and
    // Text15_Change compare with the mode names.
    Combo1.setText(Combo1.list[0]);
    // Command3_Click later only shows this box and puts its caret at the start; it does not build
    // the text again.
    Text16.setText(notesText());
}

}  // namespace morvelin
