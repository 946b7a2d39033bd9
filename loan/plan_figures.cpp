#include "loan/plan_figures.h"

#include "runtime/conversions.h"

namespace morvelin {
namespace {

// Digits with at most one point, at most `decimals` after it and MostFigureCharacters in all; with
// `whole`, a digit at least.
bool shaped(TextView text, std::size_t decimals, bool whole) {
    if (text.size() > MostFigureCharacters) return false;
    const std::size_t point = text.find(u'.');
    bool digit = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == point) continue;
        if (!isDigit(text[i])) return false;
        digit = true;
    }
    if (whole && !digit) return false;
    return point == TextView::npos || text.size() - point - 1 <= decimals;
}

// The digits before the point, without the zeros that lead them.
std::size_t wholeDigits(TextView text) {
    const TextView whole = text.substr(0, text.find(u'.'));
    const std::size_t first = whole.find_first_not_of(u'0');
    return first == TextView::npos ? 0 : whole.size() - first;
}

}  // namespace

std::size_t figureDecimals(ChangeKind kind) { return kind == ChangeKind::Rate ? 4 : 2; }

std::optional<Text> figureRefusal(ChangeKind kind, TextView figure) {
    const Text text = TrimSpaces(figure);
    if (isPeriod(kind)) {
        if (text.empty()) return std::nullopt;
        return Text(u"A payment holiday or an interest-only period takes no figure.");
    }
    const bool plain = shaped(text, figureDecimals(kind), true);
    if (kind == ChangeKind::Rate) {
        const double rate = plain ? LenientNumber(text) : 0;
        if (!plain || rate < 0.01 || rate >= 100)
            return Text(u"The rate must be a yearly percent from 0.01 to below 100, with at most 4 decimals.");
        return std::nullopt;
    }
    if (!plain || LenientNumber(text) <= 0)
        return Text(u"The amount must be a sum of money above 0, with at most 2 decimals.");
    return std::nullopt;
}

FigureTyping figureTyping(ChangeKind kind, TextView typed) {
    if (!shaped(typed, figureDecimals(kind), false)) return FigureTyping::Refused;
    if (kind == ChangeKind::Rate && wholeDigits(typed) > 2) return FigureTyping::Refused;
    return figureRefusal(kind, typed) ? FigureTyping::Unfinished : FigureTyping::Taken;
}

}  // namespace morvelin
