#include "schedule/save_whole.h"

#include <QFile>
#include <QSaveFile>

namespace morvelin::ui {
namespace {

// Why a file failed, as the system said it; empty when it said nothing (Qt's placeholder text).
QString reasonOf(const QFileDevice& file) {
    return file.errorString() == QFile().errorString() ? QString() : file.errorString();
}

}  // namespace

// The buffer is flushed before the commit, which would rename a file cut short by a failing last
// flush all the same.
std::optional<QString> saveWhole(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return reasonOf(file);
    if (!write(file) || !file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = reasonOf(file);  // cancelWriting puts a text of its own in its place
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return reasonOf(file);
    return std::nullopt;
}

}  // namespace morvelin::ui
