#pragma once
// The figure of a plan's change, one rule for every front end: an amount of money above 0 with at
// most 2 decimals, or a yearly percent from 0.01 to below 100 with at most 4, written as digits
// with at most one point, 16 characters at most. The core reads it in the plain form "1234.56":
// a front end whose user types another decimal sign hands it over with a point.
#include <cstddef>
#include <optional>

#include "loan/plan.h"
#include "runtime/text.h"

namespace morvelin {

inline constexpr std::size_t MostFigureCharacters = 16;

// The most decimals of the figure of a change of `kind`: 4 for a rate, 2 for an amount.
std::size_t figureDecimals(ChangeKind kind);

// Why `figure` (spaces around it aside) cannot be the figure of a change of `kind`; none when it can.
std::optional<Text> figureRefusal(ChangeKind kind, TextView figure);

// How a figure being typed stands, for a field that takes only what can still become a figure.
enum class FigureTyping {
    Taken,       // a figure as it stands
    Unfinished,  // the beginning of one: "", "0", "12." (its range is said once it is handed over)
    Refused,     // no more typing makes one: another character, a second point, a decimal or a
                 // character too many, a rate of 100 or more
};
FigureTyping figureTyping(ChangeKind kind, TextView typed);

}  // namespace morvelin
