#pragma once
// The offers compared as text for other programs, as the schedule's exports are
// (loan/schedule_export.h): a header row with each offer's label, a row for each figure, then, after
// an empty line, which offers are the cheapest and why an offer has no figures. CSV files in the two
// forms that spreadsheets read as numbers; tab-separated text for the clipboard.
#include <string>
#include <string_view>

#include "loan/offer_list.h"
#include "loan/schedule_export.h"

namespace morvelin {

std::string offersCsv(const OfferComparison& comparison, CsvForm form = CsvForm::CommaDecimalPoint);
std::string offersTsv(const OfferComparison& comparison, char decimalSign = '.');

// The file name to propose: "offers-3.csv" for this loan and two offers.
std::string offersFileName(const OfferComparison& comparison, std::string_view extension);

}  // namespace morvelin
