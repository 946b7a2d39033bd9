#pragma once
// The names of the figure fields as messages give them: the captions of their labels.
#include <array>
#include <cstddef>
#include <string_view>

#include "loan/captions.h"
#include "runtime/text.h"

namespace morvelin {

// The figure beside the text box named `name`, as its label names it without a closing colon or
// the hint to read the notes; the name itself for a box without a label.
inline Text fieldCaption(std::string_view name) {
    // In the order of LoanFigureCaptions and of StatusCaptions.
    static constexpr std::array<std::string_view, 7> LoanFields = {"Text2", "Text3",  "Text4", "Text5",
                                                                   "Text6", "Text13", "Text14"};
    static constexpr std::array<std::string_view, 6> StatusFields = {"Text7",  "Text8",  "Text9",
                                                                     "Text10", "Text11", "Text12"};
    for (std::size_t i = 0; i < LoanFields.size(); ++i)
        if (LoanFields[i] == name) return ascii(LoanFigureCaptions[i].name);
    for (std::size_t i = 0; i < StatusFields.size(); ++i)
        if (StatusFields[i] == name) return ascii(StatusCaptions[i]);
    if (name == "Text1") return u"Status at installment number";
    return ascii(name);
}

}  // namespace morvelin
