// morvelin-plan-window-bench: the schedule window on a plan of 9,999 monthly installments with a
// regular extra payment at every one of them (100,000 at 1 %; 0.01 with installments 1 to 5,000
// keeping the installment, with 5,001 to the end keeping the term). Each benchmark adds, edits or
// removes one change as the Changes part's dialog or its Remove button does, then has the window
// paint: the core's comparison of the plan (yours and the other options), the table, the summary
// and both charts, laid out and painted. Another opens a plan file of 9998 regular payments, one
// after each installment, on that loan, as Open plan does. Each first checks what the window
// shows; the state the next one starts from is set up outside the timing. Offscreen unless
// QT_QPA_PLATFORM names a platform (bench/startup/plan_window.sh runs it on Xvfb too). Goal: under
// 100 ms each.
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QChartView>
#include <QSet>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <optional>

#include "loan/limits.h"
#include "loan/plan.h"
#include "loan/plan_file.h"
#include "runtime/conversions.h"
#include "runtime/whole_file.h"
#include "schedule/linked_schedule.h"
#include "schedule/plan_panel.h"
#include "schedule/schedule_chart.h"
#include "schedule/schedule_window.h"
#include "schedule/summary_view.h"
#include "ui/application.h"
#include "ui/main_window.h"

namespace {

using namespace morvelin;

const Plan ExtraAtEveryInstalment{std::nullopt,
                                  {{ChangeKind::Extra, 1, 5000, u"0.01", Keep::Instalment},
                                   {ChangeKind::Extra, 5001, std::nullopt, u"0.01", Keep::Term}}};
const PlanChange Prepayment{ChangeKind::Prepayment, 2500, std::nullopt, u"1000", Keep::Instalment};

void type(EMI& emi, TextBox& box, const char16_t* text) {
    emi.userFocus(box);
    for (const char16_t* c = text; *c != u'\0'; ++c) emi.userType(*c);
}

// The calculator with the long loan calculated and its schedule window open on the plan.
class Window {
public:
    Window() {
        EMI& emi = window_.core();
        type(emi, emi.Text2, u"100000");
        type(emi, emi.Text3, u"9999");
        type(emi, emi.Text4, u"12");
        type(emi, emi.Text5, u"1");
        emi.userClick(emi.Com);
        window_.mirror();
        window_.show();
        window_.openSchedule();
        schedule_ = qobject_cast<morvelin::ui::ScheduleWindow*>(window_.scheduleWindow());
        watched_ = {schedule_->table()->viewport(), schedule_->charts()->balanceView()->viewport(),
                    schedule_->charts()->yearsView()->viewport(), panel().summary()->table()->viewport()};
        for (QObject* w : watched_) w->installEventFilter(&painting_);
        reset();
    }

    ui::PlanPanel& panel() { return *schedule_->planPanel(); }
    ui::ScheduleWindow& schedule() { return *schedule_; }

    // Runs the event loop until what changed is laid out and painted: the table, both charts and the
    // summary, each seen to paint.
    bool paint() {
        painted_.clear();
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        return painted_.size() == watched_.size();
    }

    // Whether the window shows a plan of `changes` changes whose last installment is `last`.
    bool shows(std::size_t changes, int last) {
        const QAbstractItemModel& table = *schedule_->table()->model();
        const QTableWidget& summary = *panel().summary()->table();
        return panel().plan().changes.size() == changes && table.rowCount() == last &&
               table.data(table.index(last - 1, 0)).toString() == QString::number(last) && summary.columnCount() == 4 &&
               summary.item(0, 1)->text() == QString::number(last);
    }

    int last() { return schedule_->table()->model()->rowCount(); }

    // Back to the plan as it starts, painted.
    void reset() {
        panel().setPlan(ExtraAtEveryInstalment);
        paint();
    }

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
    ui::ScheduleWindow* schedule_ = nullptr;
    QList<QObject*> watched_;
    QSet<QObject*> painted_;
    Painting painting_{painted_};
};

// Built by main() once the application is, gone before it.
Window* shown = nullptr;

// The window on the plan as it starts, whatever an earlier run left.
Window& window() {
    shown->reset();
    return *shown;
}

void AddAChange(benchmark::State& state) {
    Window& w = window();
    const int before = w.last();
    for (auto _ : state) {
        if (w.panel().take(Prepayment, std::nullopt)) return state.SkipWithError("the prepayment is refused");
        const bool painted = w.paint();
        state.PauseTiming();
        if (!painted) return state.SkipWithError("the window did not paint it all");
        if (!w.shows(3, w.last()) || w.last() >= before) return state.SkipWithError("the window shows no new plan");
        w.reset();
        state.ResumeTiming();
    }
}

void EditAChange(benchmark::State& state) {
    Window& w = window();
    PlanChange edited = ExtraAtEveryInstalment.changes[0];
    edited.figure = u"0.02";
    const int before = w.last();
    for (auto _ : state) {
        if (w.panel().take(edited, 0)) return state.SkipWithError("the edited change is refused");
        const bool painted = w.paint();
        state.PauseTiming();
        if (!painted) return state.SkipWithError("the window did not paint it all");
        if (!w.shows(2, w.last()) || w.last() >= before)
            return state.SkipWithError("the window shows the plan as it was");
        w.reset();
        state.ResumeTiming();
    }
}

void RemoveAChange(benchmark::State& state) {
    Window& w = window();
    const int before = w.last();
    for (auto _ : state) {
        w.panel().remove(0);
        const bool painted = w.paint();
        state.PauseTiming();
        if (!painted) return state.SkipWithError("the window did not paint it all");
        if (!w.shows(1, w.last()) || w.last() <= before) return state.SkipWithError("the window shows no new plan");
        w.reset();
        state.ResumeTiming();
    }
}

// The plan file: the loan of the window and a regular payment of 1 with installments k and k + 1
// for each k from 1 to 9998, keeping the term, its JSON without the indentation that would take it
// beyond 1 MiB (about 770 KB); empty when it cannot be written.
std::string planFile(const QTemporaryDir& dir) {
    PlanFile file{{0, {u"100000", u"9999", u"12", u"1", std::nullopt}}, {}};
    for (int k = 1; k < MostInstalments; ++k)
        file.plan.changes.push_back({ChangeKind::Extra, k, k + 1, u"1", Keep::Term});
    const std::string path = dir.filePath(QStringLiteral("regular.morvelin")).toStdString();
    const std::string bytes = nlohmann::ordered_json::parse(writePlanFile(file)).dump();
    return writeWholeFile(path, bytes) ? std::string() : path;
}

void OpenAPlanFile(benchmark::State& state) {
    Window& w = window();
    const QTemporaryDir dir;
    const std::string path = planFile(dir);
    // A file the window refuses would wait on its message box.
    auto bytes = readWholeFile(path, MostPlanFileBytes);
    if (path.empty() || !std::holds_alternative<std::string>(bytes) ||
        !std::holds_alternative<PlanFile>(readPlanFile(std::get<std::string>(bytes))))
        return state.SkipWithError("the plan file cannot be made");
    for (auto _ : state) {
        w.schedule().openPlanFrom(QString::fromStdString(path));
        const bool painted = w.paint();
        state.PauseTiming();
        if (!painted) return state.SkipWithError("the window did not paint it all");
        if (!w.shows(MostInstalments - 1, w.last())) return state.SkipWithError("the window shows no opened plan");
        w.reset();
        state.ResumeTiming();
    }
}

// Real time: the comparison runs on threads beside the window's.
BENCHMARK(AddAChange)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(EditAChange)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(RemoveAChange)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(OpenAPlanFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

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
