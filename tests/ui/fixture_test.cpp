// The fixture's watchdog, which keeps every UI suite from waiting for a person: each kind of modal
// dialog that a test did not expect is closed at once and recorded as the test's failure; a dialog
// the test announced goes to its answer. (forgotten_dialog_test.cpp shows the failure itself.)
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <memory>

#include "window_fixture.h"

namespace {

// A modal dialog of the kind named, with Qt's own widgets rather than the desktop's.
std::unique_ptr<QDialog> dialogOf(const QString& kind, QWidget* parent, QPrinter& printer) {
    std::unique_ptr<QDialog> dialog;
    if (kind == u"file") {
        auto file = std::make_unique<QFileDialog>(parent);
        file->setOption(QFileDialog::DontUseNativeDialog);
        file->setAcceptMode(QFileDialog::AcceptSave);
        dialog = std::move(file);
    } else if (kind == u"print") {
        dialog = std::make_unique<QPrintDialog>(&printer, parent);
    } else if (kind == u"colour") {
        auto colour = std::make_unique<QColorDialog>(parent);
        colour->setOption(QColorDialog::DontUseNativeDialog);
        dialog = std::move(colour);
    } else if (kind == u"input") {
        dialog = std::make_unique<QInputDialog>(parent);
    } else {
        dialog = std::make_unique<QDialog>(parent);
    }
    dialog->setWindowTitle(QStringLiteral("Asked"));
    return dialog;
}

}  // namespace

class FixtureTest : public WindowFixture {
    Q_OBJECT

private slots:
    void closesDialogs_data();
    void closesDialogs();
    void expectedDialogThatNeverOpens();
};

void FixtureTest::closesDialogs_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("answer");  // what the test announced: nothing, or an answer that accepts or does nothing
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("failure");
    const QString unexpected = QStringLiteral("a %1 \"Asked\" that the test did not expect");
    const QString leftOpen = QStringLiteral("a %1 \"Asked\" left open by the test's answer");
    QTest::newRow("file dialog") << "file"
                                 << "" << int(QDialog::Rejected) << unexpected.arg("QFileDialog");
    QTest::newRow("print dialog") << "print"
                                  << "" << int(QDialog::Rejected) << unexpected.arg("QPrintDialog");
    QTest::newRow("colour dialog") << "colour"
                                   << "" << int(QDialog::Rejected) << unexpected.arg("QColorDialog");
    QTest::newRow("input dialog") << "input"
                                  << "" << int(QDialog::Rejected) << unexpected.arg("QInputDialog");
    QTest::newRow("a plain dialog") << "plain"
                                    << "" << int(QDialog::Rejected) << unexpected.arg("QDialog");
    QTest::newRow("expected file dialog, answered") << "file"
                                                    << "accept" << int(QDialog::Accepted) << "";
    QTest::newRow("expected print dialog, answered") << "print"
                                                     << "accept" << int(QDialog::Accepted) << "";
    QTest::newRow("expected file dialog, left open by its answer")
        << "file"
        << "nothing" << int(QDialog::Rejected) << leftOpen.arg("QFileDialog");
}

// exec() returns only because the watchdog answered or closed the dialog: without it the test hangs
// until its suite's timeout.
void FixtureTest::closesDialogs() {
    QFETCH(QString, kind);
    QFETCH(QString, answer);
    QFETCH(int, result);
    QFETCH(QString, failure);
    QPrinter printer;
    const std::unique_ptr<QDialog> dialog = dialogOf(kind, &window(), printer);
    if (answer == u"accept") dialogs_.expect<QDialog>([](QDialog& d) { d.done(QDialog::Accepted); });
    if (answer == u"nothing") dialogs_.expect<QDialog>([](QDialog&) {});
    QCOMPARE(dialog->exec(), result);
    QCOMPARE(dialogs_.takeFailures(), failure.isEmpty() ? QStringList() : QStringList{failure});
}

// An answer left over would go to the next test's dialog.
void FixtureTest::expectedDialogThatNeverOpens() {
    dialogs_.expect<QFileDialog>([](QFileDialog& d) { d.reject(); });
    QCOMPARE(dialogs_.takeFailures(), QStringList{"an expected QFileDialog never opened"});
    QCOMPARE(dialogs_.takeFailures(), QStringList());
}

QTEST_MAIN(FixtureTest)
#include "fixture_test.moc"
