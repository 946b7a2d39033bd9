#pragma once
// The schedule window linked into a program that builds it in (tests, tools, benchmarks) rather than
// loading the program's module.
#include "ui/schedule_opener.h"

namespace morvelin::ui {

inline ScheduleOpener linkedSchedule() { return ScheduleOpener(&morvelin_schedule_window); }

}  // namespace morvelin::ui
