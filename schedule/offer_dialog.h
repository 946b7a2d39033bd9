#pragma once
// The dialog of one offer: its label, principal, count and installments a year, quoted by its yearly
// rate or by its installment, its fees (upfront, an amount or a percent of the principal, paid at
// signing or financed; with every installment; with the last) and, when it has them, its payout day
// and first installment's date. Figures are typed as the locale writes numbers; whether the offer
// can be taken is the core's to say once the dialog is accepted. For this loan, whose loan is the
// main panel's, only the fees and dates can be changed.
#include <QDialog>
#include <QLocale>
#include <variant>

#include "loan/offer.h"

QT_BEGIN_NAMESPACE
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
QT_END_NAMESPACE

namespace morvelin::ui {

// An offer as the dialog's fields hold it.
struct OfferForm {
    QString label;
    QString principal;
    QString count;
    QString perYear;
    bool byInstalment = false;
    QString quoted;   // the yearly percent, or the installment
    QString upfront;  // empty: no upfront fee
    bool percent = false;
    bool financed = false;
    QString eachFee;
    QString finalFee;
    bool dated = false;
    QString payout;
    QString first;

    bool operator==(const OfferForm&) const = default;
};

// `offer` in the fields, its figures written as `locale` writes them for typing.
OfferForm formOf(const Offer& offer, const QLocale& locale);
// The offer the fields hold, its figures read as `locale` reads them (schedule/locale_figure.h),
// or why not in the core's words naming `who` and the field: a date that is no date.
std::variant<Offer, Text> offerOf(const OfferForm& form, const QLocale& locale, const Text& who);

class OfferDialog : public QDialog {
    Q_OBJECT

public:
    enum class Kind { Adding, Editing, ThisLoan };
    OfferDialog(const OfferForm& form, Kind kind, QWidget* parent);

    OfferForm form() const;
    static QString title(Kind kind);

private:
    void showQuote();
    void showDates();

    QLineEdit* label_;
    QLineEdit* principal_;
    QLineEdit* count_;
    QLineEdit* perYear_;
    QRadioButton* byRate_;
    QRadioButton* byInstalment_;
    QLabel* quotedCaption_;
    QLineEdit* quoted_;
    QLineEdit* upfront_;
    QRadioButton* amount_;
    QRadioButton* percent_;
    QRadioButton* paid_;
    QRadioButton* financed_;
    QLineEdit* eachFee_;
    QLineEdit* finalFee_;
    QCheckBox* dated_;
    QLineEdit* payout_;
    QLineEdit* first_;
};

}  // namespace morvelin::ui
