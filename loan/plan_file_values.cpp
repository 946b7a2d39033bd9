#include "loan/plan_file_values.h"

namespace morvelin {
namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<FigureFault> figureFault(const JsonValue& j) {
    if (!j.is(JsonKind::String)) return FigureFault::NotNumber;
    std::string_view s = j.text();
    const bool negative = s.starts_with('-');
    if (negative) s.remove_prefix(1);
    bool digits = false, point = false;
    for (char c : s) {
        if (c == '.' && !point) {
            point = true;
        } else if (digit(c)) {
            digits = true;
        } else {
            return FigureFault::NotNumber;
        }
    }
    if (!digits) return FigureFault::NotNumber;
    if (negative) return FigureFault::Negative;
    if (s.size() > MostFigureCharacters) return FigureFault::TooLong;
    return std::nullopt;
}

bool dateForm(std::string_view text) {
    if (text.size() != 10) return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i == 4 || i == 7 ? text[i] != '-' : !digit(text[i])) return false;
    return true;
}

}  // namespace morvelin
