#pragma once
// The driver's offers: the list of offers a user would enter beside the calculator, with the loan
// on the main panel as offer 0, and their figures as one JSON line.
//   offer add LABEL PRINCIPAL COUNT PER-YEAR rate PERCENT | ... instalment AMOUNT
//   offer fee N upfront AMOUNT|PERCENT% paid|financed
//   offer fee N each AMOUNT | offer fee N final AMOUNT
//   offer dates N PAYOUT FIRST-INSTALMENT | offer dates N none
//   offer remove N | offer clear | offer main N
//   offers                                  (prints the offers)
#include <string_view>

#include <nlohmann/json.hpp>

#include "form/emi.h"
#include "loan/offer_list.h"

namespace morvelin {

class OfferCommands {
public:
    explicit OfferCommands(EMI& window) : window_(window) {}

    // Plays the words after "offer"; returns the line to print (a refusal), or null when there is
    // none. Throws ScriptError for a line the language does not have.
    nlohmann::ordered_json run(std::string_view words);

    // The offers line, with this loan as the main panel holds it now.
    nlohmann::ordered_json offers() const;

    // The offers, which plan files save and open beside the plan.
    OfferList& list() { return list_; }

private:
    EMI& window_;
    OfferList list_;
};

nlohmann::ordered_json offersJson(const OfferComparison& comparison);

}  // namespace morvelin
