#include "schedule/file_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

namespace morvelin::ui {
namespace {

QString key(FileKind kind) {
    switch (kind) {
        case FileKind::Plan: return QStringLiteral("folders/plans");
        case FileKind::Csv: return QStringLiteral("folders/csv");
        case FileKind::Pdf: return QStringLiteral("folders/pdf");
    }
    return {};
}

QString saveTitle(FileKind kind) {
    switch (kind) {
        case FileKind::Plan: return QStringLiteral("Save the plan");
        case FileKind::Csv: return QStringLiteral("Export the schedule as CSV");
        case FileKind::Pdf: return QStringLiteral("Save the schedule as PDF");
    }
    return {};
}

// The program's settings, in the user's configuration folder (morvelin/morvelin.conf).
QSettings settings() { return QSettings(QSettings::UserScope, QStringLiteral("morvelin"), QStringLiteral("morvelin")); }

void remember(FileKind kind, const QString& path) {
    if (!path.isEmpty()) settings().setValue(key(kind), QFileInfo(path).absolutePath());
}

}  // namespace

QString lastFolder(FileKind kind) {
    const QString folder = settings().value(key(kind)).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

QString askSaveFile(QWidget& window, FileKind kind, const QString& suggested, const QStringList& filters,
                    QString& chosen) {
    const FocusComesBack back(window);
    const QString path =
        QFileDialog::getSaveFileName(&window, saveTitle(kind), QDir(lastFolder(kind)).filePath(suggested),
                                     filters.join(QStringLiteral(";;")), &chosen);
    remember(kind, path);
    return path;
}

QString askOpenPlan(QWidget& window, const QStringList& filters) {
    const FocusComesBack back(window);
    const QString path = QFileDialog::getOpenFileName(&window, QStringLiteral("Open a plan"),
                                                      lastFolder(FileKind::Plan), filters.join(QStringLiteral(";;")));
    remember(FileKind::Plan, path);
    return path;
}

FocusComesBack::FocusComesBack(QWidget& window) : window_(window.window()) {
    QWidget* focus = QApplication::focusWidget();
    focus_ = focus != nullptr && focus->window() == window_ ? focus : window_->focusWidget();
}

FocusComesBack::~FocusComesBack() {
    if (window_ == nullptr || !window_->isVisible()) return;
    window_->activateWindow();
    if (focus_ != nullptr && focus_->isVisible() && focus_->isEnabled()) focus_->setFocus(Qt::OtherFocusReason);
}

}  // namespace morvelin::ui
