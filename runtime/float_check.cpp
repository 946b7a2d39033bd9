/*
 * Keeps the throws out of line, away from the inline arithmetic.
 */
#include "runtime/float_check.h"

#include "runtime/errors.h"

namespace morvelin::checked {

void overflow() { raise(ErrorNumber::Overflow); }
void divisionByZero() { raise(ErrorNumber::DivisionByZero); }

}  // namespace morvelin::checked
