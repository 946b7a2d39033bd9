// A test that forgets a file dialog: it opens one and never answers it, as a test of Export would
// that did not announce the dialog. The fixture closes the dialog and fails the test, so the suite
// ends at once instead of waiting for its timeout. This test FAILS on purpose: its ctest entry
// passes when the output carries that failure.
#include <QFileDialog>
#include <QTest>

#include "window_fixture.h"

class ForgottenDialogTest : public WindowFixture {
    Q_OBJECT

private slots:
    void leavesAFileDialogOpen();
};

void ForgottenDialogTest::leavesAFileDialogOpen() {
    QFileDialog dialog(&window(), QStringLiteral("Export"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.exec();
}

QTEST_MAIN(ForgottenDialogTest)
#include "forgotten_dialog_test.moc"
