// morvelin-offers-window-bench: the window "Compare offers" on eight offers, this loan among them:
// 250,000 over 360 monthly installments at 6.5 %, and seven others of 240 to 360 installments, quoted
// by their rate or by their installment, with fees paid at signing or financed, fees with every
// installment and with the last, and payout and first installment's dates. Each benchmark edits one
// offer as the offer dialog's OK does (its rate, or its installment), or has this loan's rate typed on
// the main panel, then has the window paint: the core's figures of all eight, their APRs and APRCs,
// the table, the words on the cheapest and the chart of their cost of credit so far, laid out and
// painted. Each first checks what the window
// shows; the state the next one starts from is set up outside the timing. Offscreen unless
// QT_QPA_PLATFORM names a platform. Goal: under 16 ms, a frame at 60 Hz.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QSet>
#include <QTableView>
#include <optional>

#include "calc/offer_loan.h"
#include "loan/offer_list.h"
#include "loan/offer_report.h"
#include "schedule/linked_schedule.h"
#include "schedule/offers_chart.h"
#include "schedule/offers_model.h"
#include "schedule/offers_window.h"
#include "schedule/schedule_window.h"
#include "ui/application.h"
#include "ui/main_window.h"

namespace {

using namespace morvelin;

Date day(const char* text) { return *parseDate(text); }

const std::vector<Offer> Others = {
    {u"Bank A", {u"250000", u"360", u"12", Quote::Rate, u"6.25"}, {UpfrontFee{u"1", true}, u"5", u"0", {}}},
    {u"Bank B",
     {u"250000", u"300", u"12", Quote::Rate, u"6.1"},
     {UpfrontFee{u"2500", false, FeeWay::Financed}, u"0", u"150", OfferDates{day("2026-01-15"), day("2026-03-01")}}},
    {u"Broker", {u"250000", u"360", u"12", Quote::Instalment, u"1600"}, {UpfrontFee{u"995"}, u"0", u"0", {}}},
    {u"Credit union",
     {u"250000", u"240", u"12", Quote::Rate, u"5.9"},
     {std::nullopt, u"10", u"0", OfferDates{day("2026-01-10"), day("2026-02-10")}}},
    {u"Online", {u"250000", u"360", u"12", Quote::Instalment, u"1575.5"}, {UpfrontFee{u"0.5", true}, u"0", u"250", {}}},
    {u"Savings bank", {u"250000", u"330", u"12", Quote::Rate, u"6.4"}, {std::nullopt, u"2.5", u"0", {}}},
    {u"Insurer",
     {u"250000", u"360", u"12", Quote::Rate, u"6.35"},
     {UpfrontFee{u"1.25", true, FeeWay::Financed}, u"0", u"0", {}}},
};

void type(EMI& emi, TextBox& box, const char16_t* text) {
    emi.userFocus(box);
    for (const char16_t* c = text; *c != u'\0'; ++c) emi.userType(*c);
}

// The calculator with the loan calculated and the offers window open on the eight offers.
class Window {
public:
    Window() {
        EMI& emi = window_.core();
        type(emi, emi.Text2, u"250000");
        type(emi, emi.Text3, u"360");
        type(emi, emi.Text4, u"12");
        type(emi, emi.Text5, u"6.5");
        emi.userClick(emi.Com);
        window_.mirror();
        window_.show();
        window_.openOffers();
        offers_ = qobject_cast<ui::OffersWindow*>(window_.offersWindow());
        watched_ = {offers_->table()->viewport(), offers_->chart()->viewport()};
        for (QObject* w : watched_) w->installEventFilter(&painting_);
        reset();
    }

    ui::OffersWindow& offers() { return *offers_; }

    // Runs the event loop until what changed is laid out and painted: the table and the chart, each
    // seen to paint.
    bool paint() {
        painted_.clear();
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        return painted_.size() == watched_.size();
    }

    // Whether the window shows eight offers, the cell at `row` of offer `n` being `text`.
    bool shows(std::size_t n, std::size_t row, const QString& text) const {
        const ui::OffersModel& m = offers_->model();
        return m.columnCount() == 8 && offers_->chart()->lines().size() == 8 &&
               m.text(static_cast<int>(row), static_cast<int>(n)) == text && !offers_->words()->text().isEmpty();
    }

    // Back to the offers as they start, painted.
    void reset() {
        list().assign({}, Others);
        offers_->refresh();
        paint();
    }

    OfferList& list() { return qobject_cast<ui::ScheduleWindow*>(window_.scheduleWindow())->offers(); }
    EMI& core() { return window_.core(); }
    void mirror() { window_.mirror(); }

private:
    // Notes which of the watched widgets paint.
    class Painting : public QObject {
    public:
        explicit Painting(QSet<QObject*>& painted) : painted_(painted) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) painted_.insert(watched);
            return false;
        }

    private:
        QSet<QObject*>& painted_;
    };
    ui::MainWindow window_{morvelin::ui::linkedSchedule()};
    ui::OffersWindow* offers_ = nullptr;
    QList<QObject*> watched_;
    QSet<QObject*> painted_;
    Painting painting_{painted_};
};

// Built by main() once the application is, gone before it.
Window* shown = nullptr;

// The window on the offers as they start, whatever an earlier run left.
Window& window() {
    shown->reset();
    return *shown;
}

// The APR of offer n as the core gives it, as the window writes it.
QString coreApr(Window& w, std::size_t n, const Offer& offer) {
    std::vector<Offer> offers = w.list().offers(offerLoanOnScreen(w.core()));
    offers[n] = offer;
    return ui::offerCellText(offerColumns(compareOffers(offers))[n].cells[AprRow], QLocale(), true);
}

// Offer `n` edited to `edited` as the dialog's OK takes it, the window painted.
void edit(benchmark::State& state, std::size_t n, const Offer& edited) {
    Window& w = window();
    const QString apr = coreApr(w, n, edited);
    if (w.shows(n, AprRow, apr)) return state.SkipWithError("the edit changes nothing shown");
    for (auto _ : state) {
        if (w.offers().take(edited, n)) return state.SkipWithError("the edited offer is refused");
        const bool painted = w.paint();
        state.PauseTiming();
        if (!painted) return state.SkipWithError("the window did not paint it all");
        if (!w.shows(n, AprRow, apr)) return state.SkipWithError("the window does not show the edited offer");
        w.reset();
        state.ResumeTiming();
    }
}

void EditARate(benchmark::State& state) {
    Offer edited = Others[1];
    edited.loan.quoted = u"5.95";
    edit(state, 2, edited);
}

// Its rate searched for, as "Rate of Interest" searches.
void EditAnInstalment(benchmark::State& state) {
    Offer edited = Others[2];
    edited.loan.quoted = u"1590";
    edit(state, 3, edited);
}

// The rate of the main panel typed anew, its last digit inside the timing: this loan follows, as the
// schedule does.
void ThisLoanTypedOnTheMainPanel(benchmark::State& state) {
    Window& w = window();
    EMI& emi = w.core();
    bool other = false;
    for (auto _ : state) {
        state.PauseTiming();
        emi.userFocus(emi.Text5);
        emi.userPress(Key::End);
        emi.userPress(Key::Backspace);
        w.mirror();
        w.paint();
        other = !other;
        state.ResumeTiming();
        emi.userType(other ? u'4' : u'5');
        w.mirror();
        const bool painted = w.paint();
        state.PauseTiming();
        if (!painted) return state.SkipWithError("the window did not paint it all");
        if (!w.shows(0, AprRow, coreApr(w, 0, w.list().offers(offerLoanOnScreen(emi))[0])))
            return state.SkipWithError("the window does not show this loan as typed");
        state.ResumeTiming();
    }
}

BENCHMARK(EditARate)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(EditAnInstalment)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(ThisLoanTypedOnTheMainPanel)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::prepareApplication();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Window w;
    shown = &w;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
