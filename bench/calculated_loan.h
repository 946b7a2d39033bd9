#pragma once
// A loan as the Calculate command leaves it on the main panel, in the mode "Equated Installment":
// the figures that schedules and plans are computed from.
#include "calc/loan_on_screen.h"
#include "form/emi.h"
#include "tools/script/recording_platform.h"

namespace morvelin::bench {

inline LoanFigures calculatedLoan(const Text& principal, const Text& count, const Text& perYear, const Text& rate) {
    RecordingPlatform platform;
    EMI window(platform);
    window.load();
    window.Text2.setText(principal);
    window.Text3.setText(count);
    window.Text4.setText(perYear);
    window.Text5.setText(rate);
    window.Com_Click();
    return loanOnScreen(window);
}

}  // namespace morvelin::bench
