#pragma once
// The watchdog of the UI tests: no modal dialog ever waits for a person. Every 10 ms it looks at the
// active modal widget. A dialog that the test announced with expect() goes to the test's answer; a
// message box that none announced goes to the handler given to onMessageBox (the window fixture
// records it and clicks OK); any other dialog (a file, print, colour or input dialog, or one that
// an answer left open) is closed at once and recorded, and failIfAny() fails the test with it.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

QT_BEGIN_NAMESPACE
class QFileDialog;
class QMessageBox;
class QWidget;
QT_END_NAMESPACE

class DialogWatchdog : public QObject {
public:
    // Watches from now on, while the test's event loops run (a modal dialog runs one of its own).
    DialogWatchdog();

    // The next modal dialog goes to `answer` if it is a `Dialog`; the answer closes it (accepts or
    // rejects it), else the watchdog closes it and records that it was left open.
    template <class Dialog>
    void expect(std::function<void(Dialog&)> answer) {
        expected_.push_back({QString::fromLatin1(Dialog::staticMetaObject.className()), [answer](QWidget& w) {
                                 auto* dialog = qobject_cast<Dialog*>(&w);
                                 if (dialog != nullptr) answer(*dialog);
                                 return dialog != nullptr;
                             }});
    }
    // Message boxes that no expect() announced go to `handler`, and are then no failure.
    void onMessageBox(std::function<void(QMessageBox&)> handler) { onMessageBox_ = std::move(handler); }

    // Closes every dialog still open (one that the test opened without waiting for it), then
    // returns what went wrong, one line each, and forgets it and what is still expected: dialogs
    // the test did not expect, or left open, and expected dialogs that never opened.
    QStringList takeFailures();
    // In a test's cleanup: fails the test with takeFailures(), when there is any.
    void failIfAny();

private:
    struct Expected {
        QString className;
        std::function<bool(QWidget&)> answer;  // false: not of that class, left untouched
    };
    // Deals with the active modal dialog, if there is one; false when there is none.
    bool watch();
    void close(QWidget& dialog, const QString& why);

    QTimer timer_;
    std::deque<Expected> expected_;
    std::function<void(QMessageBox&)> onMessageBox_;
    QStringList failures_;
    QList<QPointer<QWidget>> answered_;
    bool busy_ = false;  // an answer runs (and may wait in event loops of its own)
};

// Answers a file dialog with `path` and accepts it. The dialog's name field keeps what it holds
// while it has the focus (the name the dialog proposed), and it may get the focus at any moment
// after the dialog opens, so the focus leaves it first.
void chooseFile(QFileDialog& dialog, const QString& path);
