#pragma once
// The numbered run-time errors and the three kinds of error trap that handlers arm.
#include <exception>
#include <string>
#include <utility>

#include "runtime/text.h"

namespace morvelin {

enum class ErrorNumber : int {
    Overflow = 6,         // a result beyond the double or integer range, also 0 / 0
    DivisionByZero = 11,  // a non-zero value divided by zero
    TypeMismatch = 13,    // a text that is no number
};

class RuntimeError : public std::exception {
public:
    explicit RuntimeError(ErrorNumber n) : number_(n) {}
    // With what went wrong in the user's words, told instead of the bare meaning of the number.
    RuntimeError(ErrorNumber n, Text detail) : number_(n), detail_(std::move(detail)) {}
    ErrorNumber number() const { return number_; }
    int code() const { return static_cast<int>(number_); }
    const char* what() const noexcept override;
    const Text& detail() const { return detail_; }

private:
    ErrorNumber number_;
    Text detail_;  // empty: none
};

[[noreturn]] void raise(ErrorNumber n);

// What the user is told when an error leaves a toolkit-raised handler: its detail, or else the
// meaning of its number, and the number.
Text errorReport(const RuntimeError& e);

// No trap: a plain call; the error goes on to the caller.
// Handler trap: try { ... } catch (const RuntimeError& e) { ... } around the procedure body.
// Resume-next trap: each statement runs through resume(); a failing statement is dropped
// and the next one runs.
template <class Statement>
void resume(Statement&& statement) {
    try {
        statement();
    } catch (const RuntimeError&) {
    }
}

// A conditional's test under resume-next: a failing test goes on with the then-branch.
template <class Test>
bool resumeTest(Test&& test) {
    try {
        return test();
    } catch (const RuntimeError&) {
        return true;
    }
}

}  // namespace morvelin
