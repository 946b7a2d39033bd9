#pragma once
// The principal that equal instalments repay: their present value at the period rate.
namespace morvelin {

// The worth of `instalment` paid `perYear` times a year for `years` years at the yearly rate
// `rate` (a fraction): the instalments' worth of interest, instalment × perYear / rate, times the
// annuity divisor, each step checked and in this order.
double presentValue(double instalment, double years, double perYear, double rate);

}  // namespace morvelin
