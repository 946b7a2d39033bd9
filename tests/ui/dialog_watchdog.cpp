#include "dialog_watchdog.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QTest>

DialogWatchdog::DialogWatchdog() {
    connect(&timer_, &QTimer::timeout, this, [this] { watch(); });
    timer_.start(10);
}

bool DialogWatchdog::watch() {
    if (busy_) return true;
    answered_.removeIf([](const QPointer<QWidget>& w) { return w.isNull() || !w->isVisible(); });
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return false;
    if (answered_.contains(modal)) {
        close(*modal, QStringLiteral("left open by the test's answer"));
        return true;
    }
    busy_ = true;
    bool handled = false;
    if (!expected_.empty() && expected_.front().answer(*modal)) {
        expected_.pop_front();
        answered_.append(modal);
        handled = true;
    } else if (auto* box = qobject_cast<QMessageBox*>(modal); box != nullptr && onMessageBox_) {
        onMessageBox_(*box);
        answered_.append(modal);
        handled = true;
    }
    busy_ = false;
    if (!handled) close(*modal, QStringLiteral("that the test did not expect"));
    return true;
}

void DialogWatchdog::close(QWidget& dialog, const QString& why) {
    failures_ << QStringLiteral("a %1 \"%2\" %3")
                     .arg(QString::fromLatin1(dialog.metaObject()->className()), dialog.windowTitle(), why);
    if (auto* box = qobject_cast<QMessageBox*>(&dialog); box != nullptr && !box->text().isEmpty())
        failures_.back() += QStringLiteral(": \"%1\"").arg(box->text());
    if (auto* d = qobject_cast<QDialog*>(&dialog))
        d->reject();
    else
        dialog.close();
}

QStringList DialogWatchdog::takeFailures() {
    // A dialog that does not close when told to would keep this loop going: a few rounds are enough.
    for (int round = 0; round < 10 && watch(); ++round) QCoreApplication::processEvents();
    for (const Expected& e : expected_) failures_ << QStringLiteral("an expected %1 never opened").arg(e.className);
    expected_.clear();
    answered_.clear();
    QStringList failures;
    failures.swap(failures_);
    return failures;
}

void DialogWatchdog::failIfAny() {
    const QStringList failures = takeFailures();
    if (!failures.isEmpty()) QTest::qFail(qPrintable(failures.join(QStringLiteral("; "))), __FILE__, __LINE__);
}

void chooseFile(QFileDialog& dialog, const QString& path) {
    if (QWidget* focus = dialog.focusWidget()) focus->clearFocus();
    dialog.setFocus();
    dialog.selectFile(path);
    QMetaObject::invokeMethod(&dialog, "accept");
}
