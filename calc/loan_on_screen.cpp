#include "calc/loan_on_screen.h"

namespace morvelin {

LoanFigures loanOnScreen(const EMI& window) {
    return {window.Text2.text(), window.Text3.text(),  window.Text4.text(), window.Text5.text(),
            window.Text6.text(), window.Text13.text(), window.Text14.text()};
}

}  // namespace morvelin
