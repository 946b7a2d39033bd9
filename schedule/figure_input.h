#pragma once
// Figures typed into the schedule window's dialogs as the user's locale writes numbers: its digits
// and its decimal sign ("8,5" in German). The core reads them in the plain form "8.5"
// (loan/plan_figures.h): the field's text is converted before it is handed over, never read as it
// stands. A grouping sign is no part of a figure typed: it is left out, and so is the decimal sign
// of other locales, and the field says so, so that neither is ever taken for the decimal sign.
#include <QLocale>
#include <QString>
#include <QValidator>
#include <functional>

#include "loan/plan.h"
#include "runtime/text.h"

namespace morvelin::ui {

// The figure `plain` ("1234.5") as the field shows it: `locale`'s digits and decimal sign, and no
// grouping ("1234,5" in German).
QString fieldFigure(TextView plain, const QLocale& locale);

// The text of a field that FigureValidator keeps (digits and `locale`'s decimal sign) in the plain
// form: "1234,5" in German is "1234.5".
Text plainFigure(const QString& typed, const QLocale& locale);

// The field of a change's figure takes, as it is typed in `locale`'s way, what the core's rule for
// figures lets it take (figureTyping): anything else is refused. A grouping sign typed or pasted,
// or a point or comma that is not the locale's decimal sign, is left out ("50.000" in German is
// 50000), and `leftOut` hears of each sign left out.
class FigureValidator : public QValidator {
public:
    FigureValidator(ChangeKind kind, QLocale locale, std::function<void(QChar)> leftOut, QObject* parent);

    State validate(QString& input, int& position) const override;

private:
    ChangeKind kind_;
    QLocale locale_;
    std::function<void(QChar)> leftOut_;
};

}  // namespace morvelin::ui
