#include "schedule/plan_change_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "loan/limits.h"
#include "schedule/figure_input.h"

namespace morvelin::ui {
namespace {

QSpinBox* instalmentBox(int least, int most, const QString& name, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(least, most);
    box->setAccelerated(true);
    return box;
}

QString spoken(QString caption) { return caption.remove(u'&').remove(u':'); }

}  // namespace

QString PlanChangeDialog::title(ChangeKind kind, bool adding) {
    const QString what = kind == ChangeKind::Prepayment ? QStringLiteral("prepayment")
                         : kind == ChangeKind::Extra    ? QStringLiteral("regular payment")
                                                        : QStringLiteral("rate change");
    return (adding ? QStringLiteral("Add ") : QStringLiteral("Edit ")) + what;
}

PlanChangeDialog::PlanChangeDialog(const PlanChange& change, bool adding, int lastInstalment, QWidget* parent)
    : QDialog(parent),
      kind_(change.kind),
      after_(instalmentBox(1, std::clamp(lastInstalment, 1, MostInstalments), QStringLiteral("changeAfter"), this)),
      figure_(new QLineEdit(this)),
      note_(new QLabel(this)),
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
        to_ = instalmentBox(0, after_->maximum(), QStringLiteral("changeTo"), this);
        to_->setSpecialValueText(QStringLiteral("the end"));
        to_->setValue(change.to.value_or(0));
        add(QStringLiteral("&To installment:"), to_);
    }
    // Only what can still become a figure is typed: digits, the decimal sign, at most 2 decimals
    // for money, 4 for a rate.
    const bool rate = kind_ == ChangeKind::Rate;
    figure_->setObjectName(QStringLiteral("changeFigure"));
    figure_->setValidator(new FigureValidator(
        kind_, locale_, [this](QChar sign) { leftOut(sign); }, figure_));
    figure_->setText(fieldFigure(change.figure, locale_));
    add(rate ? QStringLiteral("&New rate (%):") : QStringLiteral("A&mount:"), figure_);
    note_->setObjectName(QStringLiteral("figureNote"));
    note_->setTextFormat(Qt::PlainText);
    note_->setWordWrap(true);
    note_->hide();
    form->addRow(QString(), note_);

    // What the recomputation keeps: one choice, a group of its own.
    auto* then = new QGroupBox(QStringLiteral("Then"), this);
    then->setObjectName(QStringLiteral("changeKeeps"));
    then->setFlat(true);
    auto* options = new QVBoxLayout(then);
    keepInstalment_->setObjectName(QStringLiteral("keepInstalment"));
    keepTerm_->setObjectName(QStringLiteral("keepTerm"));
    (change.keep == Keep::Instalment ? keepInstalment_ : keepTerm_)->setChecked(true);
    for (QRadioButton* b : {keepInstalment_, keepTerm_}) {
        b->setParent(then);
        b->setAccessibleName(spoken(b->text()));
        options->addWidget(b);
    }
    form->addRow(then);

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

void PlanChangeDialog::leftOut(QChar sign) {
    const QString what =
        sign.isSpace() ? QStringLiteral("A space") : QStringLiteral("\u201C%1\u201D").arg(QString(sign));
    const QString text =
        QStringLiteral("%1 is left out: decimals follow \u201C%2\u201D.").arg(what, locale_.decimalPoint());
    if (note_->text() == text) return;
    note_->setText(text);
    note_->setAccessibleName(text);
    note_->show();
    figure_->setAccessibleDescription(text);
}

PlanChange PlanChangeDialog::change() const {
    PlanChange c;
    c.kind = kind_;
    c.after = after_->value();
    if (to_ != nullptr && to_->value() != 0) c.to = to_->value();
    c.figure = plainFigure(figure_->text(), locale_);
    c.keep = keepTerm_->isChecked() ? Keep::Term : Keep::Instalment;
    return c;
}

}  // namespace morvelin::ui
