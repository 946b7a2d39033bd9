#pragma once
// The number of instalments that a given instalment repays a loan in.
#include <functional>
#include <optional>

namespace morvelin {

// The fewest count from 1 to MostInstalments whose instalment (`equatedInstalment` at that count)
// the given instalment covers; none when not even MostInstalments instalments are covered. `given`
// reads the given instalment once, after the instalment of one count, and may raise the error of a
// text that is no number there. A run-time error of the arithmetic goes on to the caller when the
// count by count walk would meet it before a count that stops it.
std::optional<int> fewestInstalments(double principal, double perYear, double rate,
                                     const std::function<double()>& given);

}  // namespace morvelin
