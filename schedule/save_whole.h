#pragma once
// Files that are written whole or not at all.
#include <QIODevice>
#include <QString>
#include <functional>
#include <optional>

namespace morvelin::ui {

// Writes `path` through a temporary file in its folder, renamed over it only once `write` has
// written all: a failure leaves the folder as it was. Returns nothing when written, else why not,
// in the system's words (empty when it gave none).
std::optional<QString> saveWhole(const QString& path, const std::function<bool(QIODevice&)>& write);

}  // namespace morvelin::ui
