#pragma once
// A plan in the schedule's two charts: the outstanding principal of the loan as it stands and of
// the plan, two lines over the installments, and the plan's yearly split into principal, extra
// payments and interest, as stacked bars.
#include "loan/plan_report.h"
#include "loan/schedule.h"
#include "schedule/schedule_chart.h"

namespace morvelin::ui {

// Draws `plan` on `asItStands`, the schedule of its loan, in place of what `charts` showed, its
// amounts written as `locale` writes them.
void drawPlan(ScheduleCharts& charts, const Schedule& asItStands, const PlanReport& plan, const QLocale& locale);

}  // namespace morvelin::ui
