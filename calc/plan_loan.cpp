#include "calc/plan_loan.h"

#include <cstddef>
#include <variant>

#include "calc/loan_on_screen.h"
#include "loan/captions.h"
#include "loan/schedule.h"

namespace morvelin {
namespace {

TextBox& fieldOf(EMI& window, LoanField field) {
    switch (field) {
        case LoanField::Principal: return window.Text2;
        case LoanField::Count: return window.Text3;
        case LoanField::PerYear: return window.Text4;
        case LoanField::Rate: return window.Text5;
        case LoanField::Instalment: return window.Text6;
    }
    return window.Text2;
}

const TextBox& fieldOf(const EMI& window, LoanField field) { return fieldOf(const_cast<EMI&>(window), field); }

// A window that shows no message boxes but counts them.
class TrialPlatform : public Platform {
public:
    void showMessage(const Message& message) override {
        if (!first) first = message.text;
    }
    void endProgram() override {}
    std::optional<Text> first;
};

// Brings the main panel into view as the user would: the about panel closed, the notes closed, the
// status panel closed. False when it stays covered.
bool mainPanelInView(EMI& window) {
    if (window.Frame6.visible) window.userClick(window.Command4);
    if (window.Command3.caption == u"&OK") window.userClick(window.Command3);
    if (window.Command2.caption == u"B&ASIC") window.userClick(window.Command2);
    return window.Frame1.visible && window.Frame2.visible && !window.Frame3.visible && !window.Frame5.visible &&
           !window.Frame6.visible;
}

std::optional<Text> typeLoan(EMI& window, const PlanLoan& loan) {
    if (!mainPanelInView(window)) return Text(u"the main panel cannot be brought into view");
    if (window.Combo1.text() != ModeCaptions[static_cast<std::size_t>(loan.mode)] && !window.userPick(loan.mode))
        return Text(u"the mode cannot be picked");
    for (LoanField f : fieldsOfMode(loan.mode)) {
        TextBox& box = fieldOf(window, f);
        if (!window.userFocus(box)) return Text(u"a field cannot be reached");
        window.userSelect(0, static_cast<int>(box.text().size()));
        for (char16_t c : loan.figures[static_cast<std::size_t>(f)].value_or(Text())) window.userType(c);
    }
    window.userClick(window.Com);
    return std::nullopt;
}

}  // namespace

PlanLoan planLoanOnScreen(const EMI& window) {
    PlanLoan loan;
    for (std::size_t i = 0; i < ModeCaptions.size(); ++i)
        if (window.Combo1.text() == ModeCaptions[i]) loan.mode = static_cast<int>(i);
    for (LoanField f : fieldsOfMode(loan.mode)) loan.figures[static_cast<std::size_t>(f)] = fieldOf(window, f).text();
    return loan;
}

std::optional<Text> putOnMainPanel(EMI& window, const PlanLoan& loan) {
    TrialPlatform platform;
    EMI trial(platform);
    trial.load();
    if (auto failure = typeLoan(trial, loan)) return failure;
    if (platform.first) return u"the calculator says \"" + *platform.first + u"\"";
    for (LoanField f : fieldsOfMode(loan.mode)) {
        const Text& wanted = loan.figures[static_cast<std::size_t>(f)].value_or(Text());
        if (fieldOf(trial, f).text() != wanted)
            return u"its figure \"" + wanted + u"\" is not one that the field " +
                   Text(LoanFigureCaptions[static_cast<std::size_t>(f)].name.begin(),
                        LoanFigureCaptions[static_cast<std::size_t>(f)].name.end()) +
                   u" takes";
    }
    const auto schedule = computeSchedule(loanOnScreen(trial));
    if (const auto* refusal = std::get_if<ScheduleRefusal>(&schedule)) return refusal->message;
    return typeLoan(window, loan);
}

}  // namespace morvelin
