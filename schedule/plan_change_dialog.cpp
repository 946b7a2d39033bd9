#include "schedule/plan_change_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QValidator>

#include "loan/limits.h"
#include "loan/plan_figures.h"
#include "ui/qt_text.h"

namespace morvelin::ui {
namespace {

QSpinBox* instalmentBox(int least, const QString& name, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(least, MostInstalments);
    box->setAccelerated(true);
    return box;
}

QString spoken(QString caption) { return caption.remove(u'&').remove(u':'); }

// The field of a change's figure takes what the core's rule for figures lets it take as it is typed.
class FigureValidator : public QValidator {
public:
    FigureValidator(ChangeKind kind, QObject* parent) : QValidator(parent), kind_(kind) {}

    State validate(QString& input, int& /*position*/) const override {
        switch (figureTyping(kind_, coreText(input))) {
            case FigureTyping::Taken: return Acceptable;
            case FigureTyping::Unfinished: return Intermediate;
            case FigureTyping::Refused: return Invalid;
        }
        return Invalid;
    }

private:
    ChangeKind kind_;
};

}  // namespace

QString PlanChangeDialog::title(ChangeKind kind, bool adding) {
    const QString what = kind == ChangeKind::Prepayment ? QStringLiteral("prepayment")
                         : kind == ChangeKind::Extra    ? QStringLiteral("regular payment")
                                                        : QStringLiteral("rate change");
    return (adding ? QStringLiteral("Add ") : QStringLiteral("Edit ")) + what;
}

PlanChangeDialog::PlanChangeDialog(const PlanChange& change, bool adding, QWidget* parent)
    : QDialog(parent),
      kind_(change.kind),
      after_(instalmentBox(1, QStringLiteral("changeAfter"), this)),
      figure_(new QLineEdit(this)),
      keepInstalment_(new QRadioButton(QStringLiteral("Keep the &installment"), this)),
      keepTerm_(new QRadioButton(QStringLiteral("Keep the t&erm"), this)) {
    setObjectName(QStringLiteral("PlanChangeDialog"));
    setWindowTitle(title(kind_, adding));
    setAccessibleName(windowTitle());
    auto* form = new QFormLayout;
    auto add = [&](const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        field->setAccessibleName(spoken(caption));
        form->addRow(label, field);
    };

    after_->setValue(change.after);
    add(QStringLiteral("&After installment:"), after_);
    if (kind_ == ChangeKind::Extra) {
        to_ = instalmentBox(0, QStringLiteral("changeTo"), this);
        to_->setSpecialValueText(QStringLiteral("the end"));
        to_->setValue(change.to.value_or(0));
        add(QStringLiteral("&To installment:"), to_);
    }
    // Only what can still become a figure is typed: digits, a point, at most 2 decimals for money, 4
    // for a rate.
    const bool rate = kind_ == ChangeKind::Rate;
    figure_->setObjectName(QStringLiteral("changeFigure"));
    figure_->setValidator(new FigureValidator(kind_, figure_));
    figure_->setText(qtText(change.figure));
    add(rate ? QStringLiteral("&New rate (%):") : QStringLiteral("A&mount:"), figure_);

    keepInstalment_->setObjectName(QStringLiteral("keepInstalment"));
    keepTerm_->setObjectName(QStringLiteral("keepTerm"));
    (change.keep == Keep::Instalment ? keepInstalment_ : keepTerm_)->setChecked(true);
    for (QRadioButton* b : {keepInstalment_, keepTerm_}) b->setAccessibleName(spoken(b->text()));
    form->addRow(QStringLiteral("Then:"), keepInstalment_);
    form->addRow(QString(), keepTerm_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Tab walks the fields from the top down.
    QWidget* previous = after_;
    for (QWidget* w : std::initializer_list<QWidget*>{to_, figure_, keepInstalment_, keepTerm_, buttons}) {
        if (w == nullptr) continue;
        setTabOrder(previous, w);
        previous = w;
    }
    after_->setFocus();
}

PlanChange PlanChangeDialog::change() const {
    PlanChange c;
    c.kind = kind_;
    c.after = after_->value();
    if (to_ != nullptr && to_->value() != 0) c.to = to_->value();
    c.figure = coreText(figure_->text());
    c.keep = keepTerm_->isChecked() ? Keep::Term : Keep::Instalment;
    return c;
}

}  // namespace morvelin::ui
