#include "schedule/message_text.h"

#include "schedule/money.h"
#include "ui/qt_text.h"

namespace morvelin::ui {
namespace {

bool digit(QChar c) { return c >= u'0' && c <= u'9'; }

// What may stand before a figure: the start, a space or an opening bracket.
bool opens(const QString& s, qsizetype at) { return at == 0 || s[at - 1] == u' ' || s[at - 1] == u'('; }

// What may follow one: the end, a space, a closing bracket, or a mark that ends a clause followed
// by the end or a space ("(249625.69).", "2249.31:").
bool closes(const QString& s, qsizetype at) {
    if (at == s.size() || s[at] == u' ' || s[at] == u')' || s[at] == u'%') return true;
    const bool mark = s[at] == u'.' || s[at] == u',' || s[at] == u':' || s[at] == u';';
    return mark && (at + 1 == s.size() || s[at + 1] == u' ' || s[at + 1] == u')');
}

// The length of the figure "-1234.56" at `at`, 0 when none starts there.
qsizetype figureAt(const QString& s, qsizetype at) {
    qsizetype end = at;
    if (end < s.size() && s[end] == u'-') ++end;
    const qsizetype whole = end;
    while (end < s.size() && digit(s[end])) ++end;
    if (end == whole || end + 1 >= s.size() || s[end] != u'.' || !digit(s[end + 1])) return 0;
    for (++end; end < s.size() && digit(s[end]);) ++end;
    return closes(s, end) ? end - at : 0;
}

// The figure "-1234.50" as the locale writes it, every decimal kept: "-1.234,50".
QString written(const QString& figure, const QLocale& locale) {
    const bool minus = figure.startsWith(u'-');
    const QString digits = minus ? figure.mid(1) : figure;
    const qsizetype point = digits.indexOf(u'.');
    QString out = minus ? locale.negativeSign() : QString();
    out += figureText(coreText(digits.left(point)), locale) + locale.decimalPoint();
    for (QChar d : digits.mid(point + 1)) out += locale.toString(d.digitValue());
    return out;
}

QString figures(const QString& part, const QLocale& locale) {
    QString out;
    for (qsizetype i = 0; i < part.size();) {
        const qsizetype length = opens(part, i) ? figureAt(part, i) : 0;
        if (length == 0) {
            out += part[i++];
            continue;
        }
        out += written(part.mid(i, length), locale);
        i += length;
    }
    return out;
}

}  // namespace

QString messageText(TextView message, const QLocale& locale, const QString& verbatim) {
    const QString text = qtText(message);
    if (verbatim.isEmpty()) return figures(text, locale);
    QString out;
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(verbatim); at >= 0; at = text.indexOf(verbatim, from)) {
        out += figures(text.mid(from, at - from), locale) + verbatim;
        from = at + verbatim.size();
    }
    return out + figures(text.mid(from), locale);
}

}  // namespace morvelin::ui
