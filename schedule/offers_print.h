#pragma once
// The offers compared, on paper or in a PDF file: the title, which offers are the cheapest in words
// and why an offer has no figures, the table as the window shows it (as many offers across as the
// page takes, the next ones below, on further pages where needed, the cheapest figures in bold),
// then the chart on a page of its own.
#include <QPagedPaintDevice>
#include <QString>
#include <optional>

#include "schedule/offers_chart.h"
#include "schedule/offers_model.h"

namespace morvelin::ui {

// The number of pages printed; nothing when the device could not be painted on.
std::optional<int> printOffers(QPagedPaintDevice& device, const OffersModel& model, const QString& words,
                               const QString& messages, OffersChart& chart);

}  // namespace morvelin::ui
