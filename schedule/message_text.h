#pragma once
// The core's messages as the schedule window shows them. The core writes the figures of its
// messages in the plain form ("It is more than the principal still owed after installment 1
// (249625.69).") and its sums of money and rates always with a decimal point; the window writes
// each such figure as it writes the figures of its tables: "249,625.69" in English, "249.625,69"
// in German. Whole numbers (installments, counts, limits), dates and words stay as they are.
#include <QLocale>
#include <QString>

#include "runtime/text.h"

namespace morvelin::ui {

// `message` with each figure of the form 1234.50 (a minus sign before it allowed) that stands as a
// word of its own, between spaces, brackets or the punctuation that ends a clause, written with the
// locale's grouping, decimal sign and digits as figureText (schedule/money.h) writes them, with the
// decimals it has. What lies within `verbatim` (a file's name the message quotes) stays as it is.
QString messageText(TextView message, const QLocale& locale, const QString& verbatim = {});

}  // namespace morvelin::ui
