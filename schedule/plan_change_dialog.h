#pragma once
// The dialog of one change of a plan: after which installment, until which for a regular payment,
// the amount or the new rate, and what the recomputation keeps. Its fields take only what can be a
// figure; whether the change can be made is the core's to say once the dialog is accepted.
#include <QDialog>

#include "loan/plan.h"

QT_BEGIN_NAMESPACE
class QLineEdit;
class QRadioButton;
class QSpinBox;
QT_END_NAMESPACE

namespace morvelin::ui {

class PlanChangeDialog : public QDialog {
    Q_OBJECT

public:
    // Shows `change` to be edited, or a new one of its kind to be added.
    PlanChangeDialog(const PlanChange& change, bool adding, QWidget* parent);

    // The change as the fields hold it.
    PlanChange change() const;

    // The dialog's title for a change of `kind`: "Add prepayment", "Edit rate change" ...
    static QString title(ChangeKind kind, bool adding);

private:
    ChangeKind kind_;
    QSpinBox* after_;
    QSpinBox* to_ = nullptr;  // a regular payment's last installment; 0: to the end
    QLineEdit* figure_;
    QRadioButton* keepInstalment_;
    QRadioButton* keepTerm_;
};

}  // namespace morvelin::ui
