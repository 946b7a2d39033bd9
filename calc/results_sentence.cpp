#include "calc/results_sentence.h"

#include <algorithm>
#include <array>

#include "form/field_captions.h"
#include "loan/captions.h"

namespace morvelin {
namespace {

// A caption inside the sentence: after its first figure, each begins in lower case.
Text inSentence(std::string_view caption, bool first) {
    Text text = ascii(caption);
    if (!first && !text.empty() && text[0] >= u'A' && text[0] <= u'Z') text[0] = static_cast<char16_t>(text[0] + 32);
    return text;
}

void add(Text& sentence, std::string_view caption, const TextBox& field) {
    if (!sentence.empty() && sentence.back() != u' ') sentence += u", ";
    sentence += inSentence(caption, sentence.empty());
    sentence += u' ';
    sentence += field.text();
}

// The field a mode computes and the entry of LoanFigureCaptions that names it.
struct Computed {
    const TextBox* field;
    std::size_t caption;
};

Computed computedOf(const EMI& w) {
    const Text& mode = w.Combo1.text();
    if (mode == RateOfInterest) return {&w.Text5, 3};
    if (mode == TotalNumberOfInstallments) return {&w.Text3, 1};
    if (mode == PrincipalAmount) return {&w.Text2, 0};
    return {&w.Text6, 4};
}

Text statusSentence(const EMI& w) {
    const std::array<const TextBox*, 6> figures = {&w.Text7, &w.Text8, &w.Text9, &w.Text10, &w.Text11, &w.Text12};
    if (std::all_of(figures.begin(), figures.end(), [](const TextBox* f) { return f->lenientNumber() == 0; }))
        return {};
    Text sentence = fieldCaption(w.Text1.name()) + u' ' + w.Text1.text() + u": ";
    // Named as the schedule's columns name them: outstanding total, principal and interest, then paid.
    for (std::size_t i = 0; i < figures.size(); ++i) add(sentence, InstalmentColumns[6 + i].title, *figures[i]);
    return sentence;
}

}  // namespace

Text resultsSentence(const EMI& w) {
    if (w.Frame3.visible) return statusSentence(w);
    if (w.Text13.lenientNumber() == 0) return {};
    const Computed computed = computedOf(w);
    Text sentence;
    add(sentence, LoanFigureCaptions[computed.caption].spoken, *computed.field);
    add(sentence, LoanFigureCaptions[5].spoken, w.Text13);
    add(sentence, LoanFigureCaptions[6].spoken, w.Text14);
    return sentence;
}

}  // namespace morvelin
