#pragma once
// The values of a plan file that every version reads alike: figures and dates.
#include <cstddef>
#include <optional>
#include <string_view>

#include "loan/json_document.h"

namespace morvelin {

// The most characters of a figure, as a field could hold it.
inline constexpr std::size_t MostFigureCharacters = 16;

// What keeps `j` from being a figure: a text of digits with at most one point, of at most
// MostFigureCharacters; none when it is one.
enum class FigureFault { NotNumber, Negative, TooLong };
std::optional<FigureFault> figureFault(const JsonValue& j);

// Whether `text` is of the form YYYY-MM-DD, a day of the calendar or not.
bool dateForm(std::string_view text);

}  // namespace morvelin
