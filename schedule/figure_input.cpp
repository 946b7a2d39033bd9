#include "schedule/figure_input.h"

#include <utility>

#include "loan/plan_figures.h"
#include "schedule/money.h"
#include "ui/qt_text.h"

namespace morvelin::ui {
namespace {

// The locale's decimal sign, one character; a point where it has none such.
QChar decimalSign(const QLocale& locale) {
    const QString sign = locale.decimalPoint();
    return sign.size() == 1 ? sign.front() : QChar(u'.');
}

// A sign that groups digits or marks decimals in some locale's way, but is not `locale`'s decimal
// sign: its grouping sign (any space where that is a space), a point or a comma.
bool leftOutSign(QChar c, const QLocale& locale) {
    if (c == decimalSign(locale)) return false;
    const QString group = locale.groupSeparator();
    const bool spaceGroups = group.size() == 1 && group.front().isSpace();
    return c == u'.' || c == u',' || group.contains(c) || (spaceGroups && c.isSpace());
}

}  // namespace

QString fieldFigure(TextView plain, const QLocale& locale) {
    QLocale ungrouped = locale;
    ungrouped.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return figureText(plain, ungrouped);
}

Text plainFigure(const QString& typed, const QLocale& locale) {
    Text plain;
    for (QChar c : typed) {
        if (c.digitValue() >= 0)
            plain += static_cast<char16_t>(u'0' + c.digitValue());
        else if (c == decimalSign(locale))
            plain += u'.';
        else
            plain += c.unicode();  // no figure: the core's rule refuses it
    }
    return plain;
}

FigureValidator::FigureValidator(ChangeKind kind, QLocale locale, std::function<void(QChar)> leftOut, QObject* parent)
    : QValidator(parent), kind_(kind), locale_(std::move(locale)), leftOut_(std::move(leftOut)) {}

QValidator::State FigureValidator::validate(QString& input, int& position) const {
    QString kept;
    QString left;
    const int at = position;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (!leftOutSign(input[i], locale_)) {
            kept += input[i];
            continue;
        }
        left += input[i];
        if (i < at) --position;
    }
    State state = Invalid;
    switch (figureTyping(kind_, plainFigure(kept, locale_))) {
        case FigureTyping::Taken: state = Acceptable; break;
        case FigureTyping::Unfinished: state = Intermediate; break;
        case FigureTyping::Refused: return Invalid;
    }
    input = kept;
    if (leftOut_)
        for (QChar c : left) leftOut_(c);
    return state;
}

}  // namespace morvelin::ui
