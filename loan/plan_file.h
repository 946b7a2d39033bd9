#pragma once
// Plan files: JSON with a format name and a version, the loan as the user typed it (the mode and
// the texts of the fields that mode reads), the date of the first instalment and the changes
// (docs/plan-files.md).
//   {"format": "morvelin-plan", "version": 2,
//    "loan": {"mode": "instalment", "principal": "250000", "count": "240", "perYear": "12", "rate": "9"},
//    "firstInstalment": "2027-02-01", "changes": [{"after": 12, "kind": "prepayment", ...}],
//    "offers": [{"label": "Bank B", "principal": "250000", ...}]}
// Files are written in version 2; version 1, which named the mode by its caption in the mode list
// ("Equated Installment"), is still read.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "loan/offer.h"
#include "loan/plan.h"
#include "runtime/text.h"

namespace morvelin {

inline constexpr std::string_view PlanFormat = "morvelin-plan";
inline constexpr int PlanVersion = 2;
inline constexpr std::size_t MostPlanFileBytes = 1 << 20;  // 1 MiB
inline constexpr std::string_view PlanExtension = ".morvelin";

// The figures of the main panel a loan is typed into, in the order of the window's fields.
enum class LoanField { Principal, Count, PerYear, Rate, Instalment };
inline constexpr std::array<std::string_view, 5> LoanFieldKeys = {"principal", "count", "perYear", "rate",
                                                                  "instalment"};

// The modes as files of version 2 name them, by the figure CALCULATE finds: in the order of
// ModeCaptions.
inline constexpr std::array<std::string_view, 4> ModeNames = {"instalment", "rate", "count", "principal"};

// The fields that mode `mode` (an index into ModeCaptions) reads, in that order.
std::array<LoanField, 4> fieldsOfMode(int mode);

struct PlanLoan {
    int mode = 0;                                // index into ModeCaptions
    std::array<std::optional<Text>, 5> figures;  // by LoanField; only those of the mode are set

    bool operator==(const PlanLoan&) const = default;
};

// The offers compared beside the plan (loan/offer_list.h): the fees and dates of this loan, the one
// on the main panel, and the offers after it.
struct PlanOffers {
    OfferCosts thisLoan;
    std::vector<Offer> offers;

    bool empty() const { return offers.empty() && thisLoan == OfferCosts{}; }
    bool operator==(const PlanOffers&) const = default;
};

struct PlanFile {
    PlanLoan loan;
    Plan plan;
    PlanOffers offers = {};

    bool operator==(const PlanFile&) const = default;
};

// The file of version 2 for `file`, indented by two spaces, with a line break at its end.
std::string writePlanFile(const PlanFile& file);

// The plan in `bytes` (a file of version 1 or 2), or what is wrong with them, in words for the user.
std::variant<PlanFile, Text> readPlanFile(std::string_view bytes);

// A change's kind as files name it: "prepayment", "extra" or "rate".
std::string changeKindName(ChangeKind kind);

// A change in the form of the files and of the driver's plan line (without "applied").
nlohmann::ordered_json changeJson(const PlanChange& change);

// The prepayment charges in the form of the files and of the driver's plan line.
nlohmann::ordered_json chargesJson(const PrepaymentCharges& charges);

}  // namespace morvelin
