#include "ui/menus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QShortcutEvent>

#include "ui/qt_text.h"

namespace morvelin::ui {
namespace {

// Watches the menu bar's Alt shortcuts (one for each top-level item's access key).
class AccessKeyMend : public QObject {
public:
    AccessKeyMend(QMenuBar& bar, EMI& emi, UserInput& input) : QObject(&bar), bar_(bar), emi_(emi), input_(input) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &bar_ || event->type() != QEvent::Shortcut) return false;
        const QKeySequence key = static_cast<QShortcutEvent*>(event)->key();
        if (key.isEmpty()) return false;
        const int code = key[0].key();
        if (code < Qt::Key_A || code > Qt::Key_Z) return false;
        if (input_.accessKey(QChar(u'A' + (code - Qt::Key_A)))) return true;
        // No button took it: a drop-down menu may open and Schedule opens its window, but an item
        // of the window that does not take access keys (Close) stays still.
        for (QAction* action : bar_.actions()) {
            if (action->menu() != nullptr || QKeySequence::mnemonic(action->text()) != key) continue;
            const MenuItem* item = emi_.menuItem(action->objectName().toStdString());
            if (item != nullptr && !emi_.takesAccessKey(*item)) return true;
        }
        return false;
    }

private:
    QMenuBar& bar_;
    EMI& emi_;
    UserInput& input_;
};

}  // namespace

Menus buildMenus(QMenuBar& bar, EMI& emi, UserInput& input) {
    Menus menus;
    bar.setNativeMenuBar(false);  // the layout counts on the bar inside the window
    menus.close = bar.addAction(qtText(emi.Close.caption));
    menus.close->setObjectName(QString::fromStdString(emi.Close.name));
    // Ctrl+Q ends the program as Close does, as in every desktop program, from any of its windows
    // (the schedule's too); the bar shows it.
    menus.close->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    menus.close->setShortcutContext(Qt::ApplicationShortcut);
    // Beside the calculator's own menu: the window of the repayment schedule (the main window
    // connects it).
    menus.schedule = bar.addAction(QStringLiteral("&Schedule"));
    menus.schedule->setObjectName(QStringLiteral("Schedule"));
    menus.schedule->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    menus.schedule->setToolTip(QStringLiteral("Repayment schedule (Ctrl+R)"));
    menus.schedule->setStatusTip(menus.schedule->toolTip());
    // Beside it, the offers compared with the loan on the main panel (the main window connects it).
    menus.offers = bar.addAction(QStringLiteral("Com&pare offers"));
    menus.offers->setObjectName(QStringLiteral("Offers"));
    menus.offers->setToolTip(QStringLiteral("Compare offers"));
    menus.offers->setStatusTip(menus.offers->toolTip());
    menus.about = bar.addMenu(QStringLiteral("&About"));
    menus.about->setObjectName(QStringLiteral("abt"));
    menus.info = menus.about->addAction(qtText(emi.Info.caption));
    menus.info->setObjectName(QString::fromStdString(emi.Info.name));
    menus.thanks = menus.about->addAction(qtText(emi.Thanks.caption));
    menus.thanks->setObjectName(QString::fromStdString(emi.Thanks.name));

    QObject::connect(menus.close, &QAction::triggered, &bar, [&emi, &input] { input.clickMenu(emi.Close); });
    QObject::connect(menus.info, &QAction::triggered, &bar, [&emi, &input] { input.clickMenu(emi.Info); });
    QObject::connect(menus.thanks, &QAction::triggered, &bar, [&emi, &input] { input.clickMenu(emi.Thanks); });

    bar.installEventFilter(new AccessKeyMend(bar, emi, input));
    return menus;
}

void enterMenuBar(QMenuBar& bar) {
    // The menu bar listens for Alt pressed and released with nothing between; give it just that.
    // (A key event of a modifier key reports that modifier toggled: this press reads as Alt held.)
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(bar.window(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QWidget* focus = QApplication::focusWidget();
    QCoreApplication::sendEvent(focus ? focus : bar.window(), &release);
}

}  // namespace morvelin::ui
