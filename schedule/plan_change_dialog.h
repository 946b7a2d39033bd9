#pragma once
// The dialog of one change of a plan: after which installment, until which for a regular payment,
// the amount or the new rate, and what the recomputation keeps. Its fields take only what can be a
// figure, typed as the user's locale writes numbers; whether the change can be made is the core's
// to say once the dialog is accepted.
#include <QDialog>
#include <QLocale>

#include "loan/plan.h"

QT_BEGIN_NAMESPACE
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
QT_END_NAMESPACE

namespace morvelin::ui {

class PlanChangeDialog : public QDialog {
    Q_OBJECT

public:
    // Shows `change` to be edited, or a new one of its kind to be added, on a plan whose installments
    // go up to `lastInstalment` (the loan's count, or more where the plan runs longer).
    PlanChangeDialog(const PlanChange& change, bool adding, int lastInstalment, QWidget* parent);

    // The change as the fields hold it, its figure in the plain form.
    PlanChange change() const;
    // The note below the figure's field: what it left out of what was typed, empty when nothing.
    QLabel* figureNote() const { return note_; }

    // The dialog's title for a change of `kind`: "Add prepayment", "Edit rate change" ...
    static QString title(ChangeKind kind, bool adding);

private:
    // A sign typed into the figure's field was left out: the note says so and what marks decimals.
    void leftOut(QChar sign);

    ChangeKind kind_;
    QLocale locale_;  // the default when it opened, as the schedule's figures are written
    QSpinBox* after_;
    QSpinBox* to_ = nullptr;  // a regular payment's last installment; 0: to the end
    QLineEdit* figure_;
    QLabel* note_;
    QRadioButton* keepInstalment_;
    QRadioButton* keepTerm_;
};

}  // namespace morvelin::ui
