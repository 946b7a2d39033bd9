/*
 * Throws the numbered errors and words them for the user, a detail text taking the place of the
 * number's fixed meaning.
 */
#include "runtime/errors.h"

namespace morvelin {

const char* RuntimeError::what() const noexcept {
    switch (number_) {
        case ErrorNumber::Overflow: return "overflow";
        case ErrorNumber::DivisionByZero: return "division by zero";
        case ErrorNumber::TypeMismatch: return "type mismatch";
    }
    // Reached only by a number cast in from outside the three enumerators.
    return "run-time error";
}

void raise(ErrorNumber n) { throw RuntimeError(n); }

Text errorReport(const RuntimeError& e) {
    const Text what = e.detail().empty() ? ascii(e.what()) : e.detail();
    return u"The figures could not be used: " + what + ascii(" (error " + std::to_string(e.code()) + ")");
}

}  // namespace morvelin
