#pragma once
// The yearly rate at which a given instalment repays a loan: the largest candidate of a grid of
// rates, walked down from 100 % a year in a coarse, a medium and a fine pass, whose instalment the
// given one covers.
#include <functional>

namespace morvelin {

enum class RateOutcome {
    TooHigh,       // 100 % a year already passes: the rate is 100 % or more, or negative
    Found,         // the fine pass found its rate
    NothingFound,  // every pass ran out
};

struct RateSearchResult {
    RateOutcome outcome;
    double rate;  // the rate found, as a fraction; 0 unless Found
};

// `given` reads the given instalment; it is called once, at the first test, and may raise the
// error of a text that is no number there. Run-time errors of the arithmetic go on to the caller.
RateSearchResult searchRate(double principal, double perYear, double years, const std::function<double()>& given);

}  // namespace morvelin
