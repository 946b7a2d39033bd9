#include "schedule/locale_figure.h"

#include <QRegularExpression>

namespace morvelin::ui {
namespace {

bool isSpace(QChar c) { return c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F); }

}  // namespace

QString plainFigure(const QString& typed, const QLocale& locale) {
    const QString trimmed = typed.trimmed();
    bool ok = false;
    locale.toDouble(trimmed, &ok);
    if (!ok) return trimmed;
    const QString group = locale.groupSeparator(), point = locale.decimalPoint(), minus = locale.negativeSign();
    const bool spaceGroups = group.size() == 1 && isSpace(group.front());
    QString plain;
    for (qsizetype i = 0; i < trimmed.size();) {
        const QStringView rest = QStringView(trimmed).mid(i);
        if (!point.isEmpty() && rest.startsWith(point)) {
            plain += u'.';
            i += point.size();
        } else if (!group.isEmpty() && rest.startsWith(group)) {
            i += group.size();
        } else if (!minus.isEmpty() && rest.startsWith(minus)) {
            plain += u'-';
            i += minus.size();
        } else if (spaceGroups && isSpace(trimmed[i])) {
            ++i;
        } else if (trimmed[i].isDigit()) {
            plain += QChar(u'0' + trimmed[i].digitValue());
            ++i;
        } else {
            return trimmed;  // an exponent, a plus sign: no figure a field of the core takes
        }
    }
    static const QRegularExpression Figure(QStringLiteral("^-?[0-9]*\\.?[0-9]*$"));
    return Figure.match(plain).hasMatch() ? plain : trimmed;
}

QString typedFigure(const QString& plain, const QLocale& locale) {
    QString shown;
    for (QChar c : plain) {
        if (c == u'.')
            shown += locale.decimalPoint();
        else if (c == u'-')
            shown += locale.negativeSign();
        else if (c.isDigit())
            shown += locale.toString(c.digitValue());
        else
            shown += c;
    }
    return shown;
}

}  // namespace morvelin::ui
