#include "ui/style.h"

#include <QAction>
#include <QGuiApplication>
#include <QIconEngine>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <QWidget>
#include <memory>

#include "ui/look.h"

namespace morvelin::ui {
namespace {

class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> read) : read_(std::move(read)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    // Unread, the icon counts as there: asking whether it is would read it.
    bool isNull() override { return read_ == nullptr && icon_.isNull(); }
    QString key() const override { return QStringLiteral("morvelin-deferred"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& icon() {
        if (read_) {
            icon_ = read_();
            read_ = nullptr;
        }
        return icon_;
    }

    std::function<QIcon()> read_;  // empty once read
    QIcon icon_;
};

// The shortcut of the menu bar item whose caption `text` is, as the bar shows it after the caption;
// empty for an item without one.
QString shortcutOf(const QWidget* widget, const QString& text) {
    const auto* bar = qobject_cast<const QMenuBar*>(widget);
    if (bar == nullptr) return {};
    for (const QAction* action : bar->actions())
        if (action->text() == text && !action->shortcut().isEmpty())
            return action->shortcut().toString(QKeySequence::NativeText);
    return {};
}

// Between an item's caption and its shortcut.
const QString ShortcutGap = QStringLiteral("  ");

}  // namespace

QIcon deferredIcon(std::function<QIcon()> read) { return QIcon(new DeferredIconEngine(std::move(read))); }

WindowStyle::WindowStyle(QStyle* fusion) : QProxyStyle(fusion) {}

QIcon WindowStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    // What Fusion's icons depend on is taken now: the widget may be gone when the icon is read.
    auto taken = std::make_shared<QStyleOption>();
    if (option) {
        *taken = *option;
    } else {
        taken->direction = widget ? widget->layoutDirection() : QGuiApplication::layoutDirection();
    }
    const QPointer<QStyle> fusion(baseStyle());
    return deferredIcon([fusion, icon, taken]() -> QIcon {
        return fusion ? fusion->standardIcon(icon, taken.get(), nullptr) : QIcon();
    });
}

void WindowStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element != CE_MenuBarItem || item == nullptr) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionMenuItem shown = *item;
    const QString shortcut = shortcutOf(widget, item->text);
    if (!shortcut.isEmpty()) shown.text += ShortcutGap + shortcut;
    // The bar holds the focus only while the keyboard is in it.
    if ((item->state & State_Selected) && widget != nullptr && widget->hasFocus()) shown.state |= State_Sunken;
    QProxyStyle::drawControl(element, &shown, painter, widget);
}

QSize WindowStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                    const QWidget* widget) const {
    QSize shown = size;
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (type == CT_MenuBarItem && item != nullptr) {
        const QString shortcut = shortcutOf(widget, item->text);
        if (!shortcut.isEmpty()) shown.rwidth() += item->fontMetrics.horizontalAdvance(ShortcutGap + shortcut);
    }
    return QProxyStyle::sizeFromContents(type, option, shown, widget);
}

void WindowStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (widget->isWindow()) widget->setPalette(windowPalette());
}

}  // namespace morvelin::ui
