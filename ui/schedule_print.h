#pragma once
// The schedule on paper or in a PDF file: the loan's figures and the charts on the first page, then
// the table as the window shows it (by instalment or by year), its header on every page.
#include <QPagedPaintDevice>

#include "ui/schedule_chart.h"
#include "ui/schedule_model.h"

namespace morvelin::ui {

// False when the device could not be painted on (a printer or file that cannot be opened).
bool printSchedule(QPagedPaintDevice& device, const ScheduleModel& model, const ScheduleCharts& charts);

}  // namespace morvelin::ui
