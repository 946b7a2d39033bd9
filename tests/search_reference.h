#pragma once
// The rate and count searches as linear walks over every candidate, the way the program first ran
// them: the reference that the window's bisecting searches must match outcome for outcome.
#include "form/emi.h"
#include "form/platform.h"

namespace morvelin::reference {

// Both work on the window's fields as EMI::CalcInt and EMI::TotInsta do, and show their messages
// and repaint through `platform`, the window's own.
void CalcInt(EMI& window, Platform& platform);
void TotInsta(EMI& window, Platform& platform);

}  // namespace morvelin::reference
