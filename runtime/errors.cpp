#include "runtime/errors.h"

namespace morvelin {

const char* RuntimeError::what() const noexcept {
    switch (number_) {
        case ErrorNumber::Overflow: return "overflow";
        case ErrorNumber::DivisionByZero: return "division by zero";
        case ErrorNumber::TypeMismatch: return "type mismatch";
    }
    return "run-time error";
}

void raise(ErrorNumber n) { throw RuntimeError(n); }

std::string errorReport(ErrorNumber n) {
    return "The figures could not be used: " + std::string(RuntimeError(n).what()) + " (error " +
           std::to_string(static_cast<int>(n)) + ")";
}

}  // namespace morvelin
