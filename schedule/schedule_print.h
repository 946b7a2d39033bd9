#pragma once
// The schedule on paper or in a PDF file. The first page holds the loan's figures and the schedule's
// note beside the charts; the table follows as the window shows it (by installment or by year), its
// header on every page, the rows the note marks shaded, a line of totals under the last row; every
// page is numbered "page 2 of 6".
#include <QPagedPaintDevice>
#include <functional>
#include <optional>

#include "schedule/schedule_chart.h"
#include "schedule/schedule_model.h"

namespace morvelin::ui {

// The number of pages printed; nothing when the device could not be painted on (a printer or file
// that cannot be opened).
std::optional<int> printSchedule(QPagedPaintDevice& device, const ScheduleModel& model, const ScheduleCharts& charts);

// The same on any paint device, `newPage` turning to the next page (false when it cannot).
std::optional<int> printSchedule(QPaintDevice& device, const std::function<bool()>& newPage, const ScheduleModel& model,
                                 const ScheduleCharts& charts);

}  // namespace morvelin::ui
