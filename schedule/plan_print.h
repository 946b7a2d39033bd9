#pragma once
// A plan on paper or in a PDF file: the loan's figures, the plan's changes and its summary on the
// first page, the charts on the next, then the plan's rows as the window shows them (by
// installment or by year), their header on every page.
#include <QPagedPaintDevice>
#include <optional>

#include "loan/plan_report.h"
#include "schedule/plan_model.h"
#include "schedule/schedule_chart.h"

namespace morvelin::ui {

// The number of pages printed; nothing when the device could not be painted on (a printer or file
// that cannot be opened).
std::optional<int> printPlan(QPagedPaintDevice& device, const PlanReport& report, const PlanModel& model,
                             const ScheduleCharts& charts);

}  // namespace morvelin::ui
