#include "schedule/schedule_access.h"

#include <QAccessibleWidget>
#include <QChartView>

#include "schedule/plan_change_dialog.h"
#include "schedule/schedule_window.h"
#include "ui/accessible_parts.h"

namespace morvelin::ui {
namespace {

// A chart: its drawing is all there is to it.
class ChartAccess : public QAccessibleWidget {
public:
    explicit ChartAccess(QWidget* view) : QAccessibleWidget(view, QAccessible::Chart) {}

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

// A label of the schedule window or of its dialogs: named by its text alone, and out of a reader's
// way while it has none. The status line reads as a status bar.
class LabelAccess : public QAccessibleWidget {
public:
    explicit LabelAccess(QLabel* label)
        : QAccessibleWidget(label, label->objectName() == QStringLiteral("scheduleStatus") ? QAccessible::StatusBar
                                                                                           : QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return QAccessibleWidget::text(t);
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? label()->text() : name;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (label()->text().trimmed().isEmpty()) state.invisible = true;
        return state;
    }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match) const override {
        auto relations = QAccessibleWidget::relations(match);
        if ((match & QAccessible::Labelled) && label()->buddy() != nullptr)
            relations.push_back({QAccessible::queryAccessibleInterface(label()->buddy()), QAccessible::Labelled});
        return relations;
    }

private:
    QLabel* label() const { return static_cast<QLabel*>(widget()); }
};

bool ofTheSchedule(const QWidget* widget) {
    const QWidget* window = widget->window();
    return qobject_cast<const ScheduleWindow*>(window) != nullptr ||
           qobject_cast<const PlanChangeDialog*>(window) != nullptr;
}

QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Asked once for each class the object is of, the most derived first: answered then.
    if (widget == nullptr || className != QLatin1String(object->metaObject()->className())) return nullptr;
    if (qobject_cast<QChartView*>(widget) != nullptr) return new ChartAccess(widget);
    if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && ofTheSchedule(label))
        return new LabelAccess(label);
    return nullptr;
}

}  // namespace

void installScheduleAccess() { QAccessible::installFactory(accessibleFor); }

void announceStatus(QLabel& status) {
    QAccessibleEvent event(&status, QAccessible::NameChanged);
    accessible::tell(event);
}

}  // namespace morvelin::ui
