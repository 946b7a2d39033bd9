#pragma once
// The offers compared, as texts for the window, its exports and its printed pages: a column an
// offer and a row a figure, as a plan's summary stands; which offers are the cheapest, in words; and
// an offer's discounted flows as a table.
#include <array>
#include <optional>
#include <vector>

#include "loan/captions.h"
#include "loan/offer_flows.h"
#include "loan/offer_list.h"
#include "loan/plan_report.h"

namespace morvelin {

// The figures of an offer, in the order of its column's cells.
inline constexpr std::array<ColumnCaption, 10> OfferFigureRows = {{
    {"Installment", "Each installment, given or as \"Equated Installment\" gives it on the loan amount"},
    {"Number of installments", "How many installments repay the loan"},
    {"Total of installments", "The installments summed"},
    {"Interest", "The installments less the loan amount (the principal and a financed fee)"},
    {"Fees", "The upfront fee, the fees with every installment and the fee with the last"},
    {"Total cost of credit", "Interest and fees"},
    {"Total paid", "The principal and the total cost of credit"},
    {"Amount financed", "What the borrower receives: the principal less a fee paid at signing"},
    {"APR", "The annual percentage rate of Regulation Z, to 2 decimals"},
    {"APRC", "The annual percentage rate of charge of the Consumer Credit Directive, to 1 decimal"},
}};
inline constexpr std::size_t AprRow = 8;
inline constexpr std::size_t CostRow = 5;

struct OfferColumn {
    Text who;                        // "This loan", "Offer 2"
    Text title;                      // its label
    std::vector<Cell> cells;         // one for each of OfferFigureRows
    std::optional<Text> message;     // why its figures cannot be computed (its cells then say so)
    std::optional<Text> aprMessage;  // why it has no APR, or no APRC
    bool lowestApr = false;
    bool lowestCost = false;
};

std::vector<OfferColumn> offerColumns(const OfferComparison& comparison);

// Which offer has the lowest APR and which the lowest total cost of credit, in a sentence or two:
// "Lowest APR: Offer 1, "Bank A". Lowest total cost of credit: This loan."
Text cheapestWords(const OfferComparison& comparison);

// Offer n named for the user: "This loan", or "Offer 2, "Bank B"".
Text offerName(const OfferComparison& comparison, std::size_t n);

// The flows as a table: a row for the payout, one for each instalment, then their sum.
TextTable flowsTable(const DiscountedFlows& flows);

}  // namespace morvelin
