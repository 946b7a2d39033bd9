#pragma once
// The names of a loan's figures and of the schedule's columns, as the user reads them: the main
// window's labels, the schedule window's captions and headers, and the exports all take them from
// here.
#include <array>
#include <string_view>

namespace morvelin {

// What the calculator can calculate: the items of the mode list, in its order.
inline constexpr std::array<std::u16string_view, 4> ModeCaptions = {
    u"Equated Installment", u"Rate of Interest", u"Total Number of Installments", u"Principal Amount"};

struct FigureCaption {
    std::string_view label;   // the main window's label of the field
    std::string_view name;    // the figure alone, where it stands beside its value
    std::string_view spoken;  // the figure as a sentence read out names it, without abbreviations
};

// The seven figures of a calculated loan, in the order of LoanFigures.
inline constexpr std::array<FigureCaption, 7> LoanFigureCaptions = {{
    {"Principal", "Principal", "Principal"},
    {"Total No. of Installments", "Total No. of Installments", "Total number of installments"},
    {"Number of Installments in One Year (Please read notes)", "Number of Installments in One Year",
     "Number of installments in one year"},
    {"Interest In Percent (%)", "Interest In Percent (%)", "Interest in percent"},
    {"Equated installment", "Equated installment", "Equated installment"},
    {"Total Amount payable", "Total Amount payable", "Total amount payable"},
    {"Interest Component in Total Amount payable:", "Interest Component in Total Amount payable", "Interest"},
}};

// The status figures: outstanding total, principal and interest, then paid total, principal and
// interest (the status panel's labels).
inline constexpr std::array<std::string_view, 6> StatusCaptions = {
    "Total Amount Payable (outstanding)",
    "Total Principal Payable (outstanding)",
    "Total Interest Payable (outstanding)",
    "Total Amount Paid",
    "Total Principal Paid",
    "Total Interest Paid",
};

struct ColumnCaption {
    std::string_view title;
    std::string_view description;  // what a cell of the column holds
};

// The columns of the schedule by installment and by year, in the order of their cells.
inline constexpr std::array<ColumnCaption, 12> InstalmentColumns = {{
    {"Installment", "Installment number"},
    {"Year", "Year of the installment"},
    {"Period", "Installment within its year"},
    {"Payment", "This installment's payment"},
    {"Interest", "Interest part of this installment"},
    {"Principal", "Principal part of this installment"},
    {"Outstanding total", StatusCaptions[0]},
    {"Outstanding principal", StatusCaptions[1]},
    {"Outstanding interest", StatusCaptions[2]},
    {"Paid total", StatusCaptions[3]},
    {"Paid principal", StatusCaptions[4]},
    {"Paid interest", StatusCaptions[5]},
}};

inline constexpr std::array<ColumnCaption, 9> YearColumns = {{
    {"Year", "Year"},
    {"First installment", "First installment of the year"},
    {"Last installment", "Last installment of the year"},
    {"Payment", "Payments of the year"},
    {"Interest", "Interest paid in the year"},
    {"Principal", "Principal paid in the year"},
    {"Outstanding total", "Total Amount Payable (outstanding) at the end of the year"},
    {"Outstanding principal", "Total Principal Payable (outstanding) at the end of the year"},
    {"Outstanding interest", "Total Interest Payable (outstanding) at the end of the year"},
}};

// The columns of a plan by installment and by year, in the order of their cells; the dates only
// for a plan with dates, the charges only for one with charges, the changes only for one with changes.
inline constexpr std::array<ColumnCaption, 12> PlanInstalmentColumns = {{
    InstalmentColumns[0],
    {"Date", "Date of the installment"},
    InstalmentColumns[1],
    InstalmentColumns[2],
    InstalmentColumns[3],
    {"Extra payment", "Paid beside this installment: prepayments and regular payments"},
    {"Prepayment charge", "Charged on this installment's extra payment"},
    InstalmentColumns[4],
    InstalmentColumns[5],
    {"Outstanding principal", "Principal still owed after this installment and its extra payment"},
    {"Rate (%)", "Yearly interest in percent in force for this installment"},
    {"Changes", "Changes applied after this installment"},
}};

inline constexpr std::array<ColumnCaption, 12> PlanYearColumns = {{
    YearColumns[0],
    YearColumns[1],
    YearColumns[2],
    {"Date", "Date of the year's last installment"},
    {"Payment", "Payments of the year"},
    {"Extra payment", "Prepayments and regular payments of the year"},
    {"Prepayment charge", "Charges on the year's extra payments"},
    YearColumns[4],
    {"Principal", "Principal parts of the year's installments"},
    {"Outstanding principal", "Principal still owed at the end of the year"},
    {"Rate (%)", "Yearly interest in percent at the end of the year"},
    {"Changes", "Changes applied in the year"},
}};

// The columns of a plan's list of changes.
inline constexpr std::array<ColumnCaption, 6> PlanChangeColumns = {{
    {"After installment", "The installment with which the change is paid, or after which it acts"},
    {"Date", "The date of that installment"},
    {"Kind", "Prepayment, regular payment or rate change"},
    {"Amount or rate", "The amount paid, or the new yearly rate in percent"},
    {"Keeps", "What the recomputation keeps: the installment or the term"},
    {"Applied", "Whether the change went into the figures, or why not"},
}};

// The columns of a plan's summary: the figure, the loan as it stands, the plan, and for a plan with
// changes the same changes keeping the installment and keeping the term.
inline constexpr std::array<ColumnCaption, 5> PlanSummaryColumns = {{
    {"Summary", "What each column's plan comes to"},
    {"As it stands", "The loan on the main panel, without changes"},
    {"Your plan", "The changes as entered, each with what it keeps"},
    {"Keeping the installment", "The same changes, every one keeping the installment"},
    {"Keeping the term", "The same changes, every one keeping the term"},
}};

}  // namespace morvelin
