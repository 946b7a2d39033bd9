#include "calc/offer_loan.h"

#include <cstddef>

#include "calc/plan_loan.h"
#include "loan/captions.h"

namespace morvelin {

OfferLoan offerLoanOnScreen(const EMI& window) {
    const bool byRate = window.Combo1.text() == ModeCaptions[0];
    return {window.Text2.text(), window.Text3.text(), window.Text4.text(), byRate ? Quote::Rate : Quote::Instalment,
            byRate ? window.Text5.text() : window.Text6.text()};
}

PlanLoan offerPlanLoan(const OfferLoan& loan) {
    PlanLoan typed;
    typed.mode = loan.quote == Quote::Rate ? 0 : 1;
    auto set = [&](LoanField f, const Text& figure) { typed.figures[static_cast<std::size_t>(f)] = figure; };
    set(LoanField::Principal, loan.principal);
    set(LoanField::Count, loan.count);
    set(LoanField::PerYear, loan.perYear);
    set(loan.quote == Quote::Rate ? LoanField::Rate : LoanField::Instalment, loan.quoted);
    return typed;
}

std::optional<Text> putOfferOnMainPanel(EMI& window, const OfferLoan& loan) {
    return putOnMainPanel(window, offerPlanLoan(loan));
}

}  // namespace morvelin
