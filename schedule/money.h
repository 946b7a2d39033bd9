#pragma once
// Figures as the user's locale writes numbers: its digits, grouping, decimal sign and minus sign.
// The core's figure texts (fixed or exponent form, "2.09E+30") are converted exactly, text to text,
// with no double in between that could change a cent.
#include <QLocale>
#include <QString>

#include "runtime/text.h"

namespace morvelin::ui {

// An amount with two decimals, rounded to the cent as the program rounds (a tie to the even cent):
// "1,875.00" in English, "1.875,00" in German. A text that holds no number (the empty cells of row 0)
// comes back as it is.
QString moneyText(TextView figure, const QLocale& locale);

// A figure that is no amount (a rate, instalments a year) with the decimals it has, none added or
// dropped: "8.5" in English, "8,5" in German.
QString figureText(TextView figure, const QLocale& locale);

}  // namespace morvelin::ui
