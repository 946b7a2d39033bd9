// The printed schedule, page by page, as a printer or a PDF file gets it: recorded by a paint device
// of the size of an A4 page that keeps each text drawn, its page and its type size.
#include "schedule/schedule_print.h"

#include <QPaintEngine>
#include <QTest>
#include <QTextItem>
#include <memory>
#include <vector>

#include "loan/schedule.h"
#include "schedule/money.h"

using morvelin::LoanFigures;
using morvelin::Schedule;
using morvelin::ui::ScheduleCharts;
using morvelin::ui::ScheduleModel;

namespace {

struct DrawnText {
    int page;
    QString text;
    qreal points;
    bool bold;
};

// A4 at 300 dots an inch, within margins of 15 mm; pages turn when the printing asks.
class PageRecorder : public QPaintDevice {
public:
    explicit PageRecorder(bool across) : size_(across ? QSizeF(267, 180) : QSizeF(180, 267)) {}

    bool newPage() {
        ++page_;
        return true;
    }
    const std::vector<DrawnText>& texts() const { return engine_.texts; }
    // The texts of `page`, one a line, in the order drawn.
    QString page(int page) const {
        QStringList lines;
        for (const DrawnText& t : engine_.texts)
            if (t.page == page) lines << t.text.simplified();
        return lines.join(u'\n');
    }

    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth: return static_cast<int>(size_.width() / 25.4 * Dpi);
            case PdmHeight: return static_cast<int>(size_.height() / 25.4 * Dpi);
            case PdmWidthMM: return static_cast<int>(size_.width());
            case PdmHeightMM: return static_cast<int>(size_.height());
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY: return Dpi;
            case PdmDepth: return 32;
            case PdmNumColors: return INT_MAX;
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
            default: return 0;
        }
    }

private:
    static constexpr int Dpi = 300;

    class Engine : public QPaintEngine {
    public:
        explicit Engine(const int& page) : QPaintEngine(AllFeatures), page_(page) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override {
            texts.push_back({page_, item.text(), item.font().pointSizeF(), item.font().bold()});
        }
        Type type() const override { return User; }
        std::vector<DrawnText> texts;

    private:
        const int& page_;
    };

    QSizeF size_;
    int page_ = 1;
    mutable Engine engine_{page_};
};

LoanFigures loan(const char16_t* principal, const char16_t* count, const char16_t* perYear, const char16_t* rate,
                 const char16_t* instalment, const char16_t* total, const char16_t* interest) {
    return {principal, count, perYear, rate, instalment, total, interest};
}

}  // namespace

class SchedulePrintTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void pages_data();
    void pages();
};

void SchedulePrintTest::pages_data() {
    QTest::addColumn<LoanFigures>("figures");
    QTest::addColumn<bool>("byYear");
    QTest::addColumn<bool>("across");      // the page wider than tall, as the PDF file has it
    QTest::addColumn<qreal>("tableSize");  // in points, at the least
    const LoanFigures monthly = loan(u"100000", u"12", u"12", u"10", u"8791.59", u"105499.08", u"5499.08");
    const LoanFigures twentyYears = loan(u"100000", u"240", u"12", u"9", u"899.73", u"215935.2", u"115935.2");
    const LoanFigures repaidEarly =
        loan(u"3500000", u"9999", u"12", u"8.5", u"24791.67", u"247891908.33", u"244391908.33");
    // Across, a row of twelve columns fits at 9 points; upright it takes a smaller type. The rows
    // after the loan is repaid hold figures of 30 digits and more, and take the smallest.
    QTest::newRow("a year, across") << monthly << false << true << 9.0;
    QTest::newRow("a year, upright") << monthly << false << false << 6.3;
    QTest::newRow("twenty years, across") << twentyYears << false << true << 9.0;
    QTest::newRow("twenty years by year, upright") << twentyYears << true << false << 7.5;
    QTest::newRow("repaid long before its end, with a note") << repaidEarly << false << true << 6.0;
}

// Every page numbered "page i of n"; the loan's figures and the note on the first; the table's
// header on every later one above its rows, each row once, in order, at a readable size where its
// row fits the page, and the totals under the last row.
void SchedulePrintTest::pages() {
    QFETCH(LoanFigures, figures);
    QFETCH(bool, byYear);
    QFETCH(bool, across);
    QFETCH(qreal, tableSize);
    auto result = morvelin::computeSchedule(figures);
    QVERIFY(std::holds_alternative<Schedule>(result));
    const auto schedule = std::make_shared<const Schedule>(std::get<Schedule>(std::move(result)));
    ScheduleModel model;
    model.setSchedule(schedule);
    model.setByYear(byYear);
    ScheduleCharts charts;
    charts.resize(330, 600);
    charts.setVisible(true);  // laid out as in the window, whose charts are printed
    charts.show(schedule.get(), model.years(), model.locale());

    PageRecorder recorder(across);
    const std::optional<int> printed = morvelin::ui::printSchedule(
        recorder, [&recorder] { return recorder.newPage(); }, model, charts);
    QVERIFY(printed);
    const int pages = *printed;
    for (int p = 1; p <= pages; ++p)
        QCOMPARE(recorder.page(p).count(QStringLiteral("Repayment schedule, page %1 of %2").arg(p).arg(pages)), 1);
    QVERIFY(recorder.page(pages + 1).isEmpty());

    const QString first = recorder.page(1);
    for (const auto& [caption, value] : morvelin::ui::loanFigureTexts(schedule->loan, model.locale())) {
        QVERIFY2(first.contains(caption + u':'), qPrintable(caption));
        QVERIFY2(first.contains(value), qPrintable(value));
    }
    for (const DrawnText& t : recorder.texts())
        if (t.page == 1 && t.text.contains(u':')) QCOMPARE(t.points, 10.0);
    if (schedule->note) {
        QString said = first;
        QVERIFY2(said.replace(u'\n', u' ').contains("Note: " + QString::fromStdU16String(schedule->note->message)),
                 qPrintable(first));
    }

    // The rows, each whole, in order, from page to page; each page begins with the table's header.
    const QString firstHeader = model.headerData(0, Qt::Horizontal).toString();
    QString table;
    for (int p = 2; p <= pages; ++p) {
        const QString page = recorder.page(p);
        QVERIFY2(page.startsWith(firstHeader + u'\n'), qPrintable(QString::number(p)));
        table += page + u'\n';
    }
    qsizetype at = 0;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            if (const QString cell = model.data(model.index(r, c)).toString(); !cell.isEmpty()) cells << cell;
        at = table.indexOf(u'\n' + cells.join(u'\n') + u'\n', at);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("row %1").arg(r)));
    }
    const QString last = recorder.page(pages);
    for (const QString& total : model.totals())
        if (!total.isEmpty()) QVERIFY2(last.contains(total), qPrintable(total));
    QCOMPARE(model.totals()[3], morvelin::ui::moneyText(schedule->rows.back().paid.total, model.locale()));

    // Readable: the table's type no smaller than the page's width asks for.
    for (const DrawnText& t : recorder.texts())
        if (t.page > 1 && !t.text.startsWith(QStringLiteral("Repayment schedule,")) &&
            !t.text.startsWith(QStringLiteral("Shaded")))
            QVERIFY2(t.points >= tableSize, qPrintable(QStringLiteral("%1 at %2 points").arg(t.text).arg(t.points)));
    const bool shaded = last.contains(QStringLiteral("Shaded rows"));
    QCOMPARE(shaded, schedule->note.has_value());
}

QTEST_MAIN(SchedulePrintTest)
#include "schedule_print_test.moc"
