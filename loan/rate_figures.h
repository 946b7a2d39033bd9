#pragma once
// What CALCULATE leaves in the mode "Rate of Interest" for the principal, the count, the
// instalments a year and the given instalment: the rate field's text, or the message it shows.
// Built from the same search and the same tests, in the same order, as the rate mode's procedure.
#include <optional>

#include "runtime/text.h"

namespace morvelin {

struct RateFigures {
    bool calculated = false;  // false: a figure reads as 0 and the command did nothing
    Text rate = u"0";         // the yearly percent, to 4 decimals, as the rate field shows it
    std::optional<Text> message;
};
RateFigures calculateRate(const Text& principal, const Text& count, const Text& perYear, const Text& instalment);

}  // namespace morvelin
