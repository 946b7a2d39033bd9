#include "schedule/plan_keeping.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <optional>
#include <utility>

#include "schedule/plan_panel.h"
#include "ui/title_bar.h"

namespace morvelin::ui {
namespace {

class PlanKeeper : public QObject {
public:
    explicit PlanKeeper(PlanKeeping keeping)
        : QObject(&keeping.window), k_(std::move(keeping)), title_(k_.window.windowTitle()) {
        k_.window.installEventFilter(this);
        if (QWidget* calculator = k_.window.parentWidget()) calculator->installEventFilter(this);
        if (k_.quit != nullptr) k_.quit->installEventFilter(this);
        QCoreApplication::instance()->installEventFilter(this);
        connect(&k_.plan, &PlanPanel::modifiedChanged, this, &PlanKeeper::mark);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool closing =
            event->type() == QEvent::Close && (watched == &k_.window || watched == k_.window.parentWidget());
        const bool quitting = (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) ||
                              (event->type() == QEvent::Shortcut && watched == k_.quit);
        if (!closing && !quitting) return false;
        if (mayGo(watched == &k_.window)) return false;
        event->ignore();
        return true;
    }

private:
    // Whether the plan may go with the window (`windowOnly`) or with the program: nothing is unsaved,
    // or the user has saved it or let its changes go. One answer holds for what follows it at once
    // (Ctrl+Q: the calculator closes, then the program ends and closes this window).
    bool mayGo(bool windowOnly) {
        if (answer_) return *answer_;
        if (!k_.plan.modified()) return true;
        const bool mayStay = !k_.ended || !k_.ended();
        QWidget* parent = k_.window.isVisible() ? &k_.window : k_.window.parentWidget();
        bool go = false;
        for (;;) {
            QMessageBox box(QMessageBox::Warning, title_, unsavedPlanQuestion(),
                            QMessageBox::Save | QMessageBox::Discard, parent != nullptr ? parent : &k_.window);
            box.setObjectName(QStringLiteral("unsavedPlan"));
            box.setTextFormat(Qt::PlainText);
            box.setDefaultButton(QMessageBox::Save);
            if (mayStay) {
                box.addButton(QMessageBox::Cancel);
                box.setEscapeButton(QMessageBox::Cancel);
            }
            TitleBar::replaceQtsWhenShown(box);
            const int choice = box.exec();
            if (choice == QMessageBox::Discard || (choice == QMessageBox::Save && k_.save())) {
                go = true;
                if (windowOnly && choice == QMessageBox::Discard) k_.plan.discardChanges();
                break;
            }
            // A save not made asks again; the program that ends keeps asking until the plan is
            // saved or let go.
            if (mayStay && choice != QMessageBox::Save) break;
        }
        answer_ = go;
        QMetaObject::invokeMethod(
            this, [this] { answer_.reset(); }, Qt::QueuedConnection);
        return go;
    }

    void mark(bool modified) {
        // The mark's place in the title only while there is something to mark.
        if (modified) k_.window.setWindowTitle(title_ + QStringLiteral("[*]"));
        k_.window.setWindowModified(modified);
        if (!modified) k_.window.setWindowTitle(title_);
    }

    PlanKeeping k_;
    QString title_;
    std::optional<bool> answer_;  // the user's word, until the event loop next runs
};

}  // namespace

QString unsavedPlanQuestion() {
    return QStringLiteral("The plan has changes that are not saved. Save them before it is closed?");
}

void keepThePlan(const PlanKeeping& keeping) {
    new PlanKeeper(keeping);
    // The desktop's own keys, and Ctrl+Z and Ctrl+Shift+Z wherever they are not among them.
    const std::pair<QKeySequence::StandardKey, void (PlanPanel::*)()> keys[] = {
        {QKeySequence::Undo, &PlanPanel::undo},
        {QKeySequence::Redo, &PlanPanel::redo},
    };
    for (const auto& [standard, act] : keys) {
        QList<QKeySequence> shortcuts = QKeySequence::keyBindings(standard);
        const QKeySequence usual = standard == QKeySequence::Undo ? QKeySequence(Qt::CTRL | Qt::Key_Z)
                                                                  : QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
        if (!shortcuts.contains(usual)) shortcuts << usual;
        auto* action = new QAction(&keeping.window);
        action->setShortcuts(shortcuts);
        QObject::connect(action, &QAction::triggered, &keeping.plan, act);
        keeping.window.addAction(action);
    }
}

}  // namespace morvelin::ui
