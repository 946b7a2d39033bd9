#include "schedule/money.h"

#include <optional>
#include <string_view>

#include "runtime/exact_decimal.h"
#include "ui/qt_text.h"

namespace morvelin::ui {
namespace {

// Digits beyond which a whole number no longer fits the 64 bits that QLocale formats.
constexpr size_t LongestForQLocale = 18;
// A longer number is written in pieces, each as QLocale writes it in a number of the same grouping
// around it. Pieces of 15 and 12 digits end on a group boundary in every locale's grouping (groups of
// 3 throughout, and the Indian 3 then 2s), and so does the first group of 3.
constexpr size_t LastPiece = 15;
constexpr size_t InnerPiece = 12;
constexpr int FirstGroup = 3;
// What goes before an inner piece: two digits, which no locale joins to the piece as a top group too
// short to stand alone (as Spanish writes "1234.567.890" with its top group of 1).
constexpr qulonglong Lead = 10;

qulonglong number(std::u16string_view digits) {
    qulonglong n = 0;
    for (char16_t d : digits) n = n * 10 + (d - u'0');
    return n;
}

qulonglong powerOfTen(size_t n) {
    qulonglong p = 1;
    for (; n > 0; --n) p *= 10;
    return p;
}

// `digits` with `after` zeros behind them, written by QLocale, the zeros cut off again: the
// separator before them stays where the locale puts one.
QString withZerosCut(qulonglong digits, size_t after, const QLocale& locale) {
    QString s = locale.toString(digits * powerOfTen(after));
    s.chop(locale.toString(0).size() * static_cast<qsizetype>(after));
    return s;
}

// Digits inside a longer number, `after` digits above its end: behind the lead, which is cut off
// again with the separator after it, so the piece keeps its zeros in front.
QString inner(std::u16string_view digits, size_t after, const QLocale& locale) {
    QString s = withZerosCut(Lead * powerOfTen(digits.size()) + number(digits), after, locale);
    s.remove(0, locale.toString(Lead).size());
    if (s.startsWith(locale.groupSeparator())) s.remove(0, locale.groupSeparator().size());
    return s;
}

// The digits above the last piece: their top as it stands at the top of the whole number, then
// inner pieces down to the last piece, each with the separator on its right.
QString upper(std::u16string_view digits, const QLocale& locale) {
    if (digits.size() <= LastPiece) return withZerosCut(number(digits), FirstGroup, locale);
    const size_t split = digits.size() - InnerPiece;
    return upper(digits.substr(0, split), locale) + inner(digits.substr(split), FirstGroup, locale);
}

QString grouped(std::u16string_view digits, const QLocale& locale) {
    if (digits.size() <= LongestForQLocale) return locale.toString(number(digits));
    const size_t split = digits.size() - LastPiece;
    return upper(digits.substr(0, split), locale) + inner(digits.substr(split), 0, locale);
}

// Decimals are never grouped: each digit as the locale writes it.
QString decimals(std::u16string_view digits, const QLocale& locale) {
    QString out;
    for (char16_t d : digits) out += locale.toString(d - u'0');
    return out;
}

QString localeText(TextView figure, const QLocale& locale, std::optional<int> places) {
    std::optional<ExactDecimal> value = ExactDecimal::parse(figure);
    if (!value) return qtText(figure);
    if (places) value = value->rounded(*places);
    const Text fixed = value->text();  // "-1234.5": no exponent, no trailing zeros
    std::u16string_view digits = fixed;
    const bool minus = digits.starts_with(u'-');
    if (minus) digits.remove_prefix(1);
    const size_t point = digits.find(u'.');
    const std::u16string_view whole = digits.substr(0, point);
    Text fraction(point == std::u16string_view::npos ? std::u16string_view() : digits.substr(point + 1));
    if (places && fraction.size() < static_cast<size_t>(*places)) fraction.resize(static_cast<size_t>(*places), u'0');

    QString out = minus ? locale.negativeSign() : QString();
    out += grouped(whole, locale);
    if (!fraction.empty()) out += locale.decimalPoint() + decimals(fraction, locale);
    return out;
}

}  // namespace

QString moneyText(TextView figure, const QLocale& locale) { return localeText(figure, locale, 2); }

QString figureText(TextView figure, const QLocale& locale) { return localeText(figure, locale, std::nullopt); }

}  // namespace morvelin::ui
