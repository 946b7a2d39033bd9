#pragma once
// The schedule window's file dialogs: each titled after what it does ("Save the plan", "Open a
// plan", "Export the schedule as CSV", "Save the schedule as PDF") and opening in the folder last
// used for that kind of file (the home folder at first), which the program remembers from one run to
// the next. Once a dialog closes, the window is active again with the focus where it was.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace morvelin::ui {

enum class FileKind { Plan, Csv, Pdf };

// Asks where to save a file of `kind`, proposing `suggested` in the folder last used for it,
// offering `filters` with `chosen` selected and leaving the one picked in `chosen`; empty when
// cancelled. The folder of the file chosen is remembered for the kind.
QString askSaveFile(QWidget& window, FileKind kind, const QString& suggested, const QStringList& filters,
                    QString& chosen);
// Asks which plan to open; empty when cancelled.
QString askOpenPlan(QWidget& window, const QStringList& filters);

// The folder where the dialogs for `kind` open.
QString lastFolder(FileKind kind);

// While it lives, a dialog or a message may take the activation and the focus: once it is gone,
// the window it was made on is active again and the widget that had the focus has it back.
class FocusComesBack {
public:
    explicit FocusComesBack(QWidget& window);
    ~FocusComesBack();
    FocusComesBack(const FocusComesBack&) = delete;
    FocusComesBack& operator=(const FocusComesBack&) = delete;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

}  // namespace morvelin::ui
