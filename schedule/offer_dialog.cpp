#include "schedule/offer_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "schedule/locale_figure.h"
#include "ui/qt_text.h"

namespace morvelin::ui {
namespace {

QString spoken(QString caption) { return caption.remove(u'&').remove(u':'); }

QLineEdit* field(const QString& name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QRadioButton* choice(const QString& caption, const QString& name, QWidget* parent) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name);
    b->setAccessibleName(spoken(caption));
    return b;
}

// Two choices side by side, one of them checked.
QHBoxLayout* pair(QRadioButton* a, QRadioButton* b, bool second, QObject* owner) {
    auto* group = new QButtonGroup(owner);
    group->addButton(a);
    group->addButton(b);
    (second ? b : a)->setChecked(true);
    auto* row = new QHBoxLayout;
    row->addWidget(a);
    row->addWidget(b);
    row->addStretch(1);
    return row;
}

}  // namespace

OfferForm formOf(const Offer& offer, const QLocale& locale) {
    auto typed = [&](const Text& plain) { return typedFigure(qtText(plain), locale); };
    OfferForm f;
    f.label = qtText(offer.label);
    f.principal = typed(offer.loan.principal);
    f.count = typed(offer.loan.count);
    f.perYear = typed(offer.loan.perYear);
    f.byInstalment = offer.loan.quote == Quote::Instalment;
    f.quoted = typed(offer.loan.quoted);
    if (const auto& fee = offer.costs.upfront) {
        f.upfront = typed(fee->figure);
        f.percent = fee->percent;
        f.financed = fee->way == FeeWay::Financed;
    }
    f.eachFee = typed(offer.costs.eachFee);
    f.finalFee = typed(offer.costs.finalFee);
    if (const auto& d = offer.costs.dates) {
        f.dated = true;
        f.payout = QString::fromStdString(dateText(d->payout));
        f.first = QString::fromStdString(dateText(d->first));
    }
    return f;
}

std::variant<Offer, Text> offerOf(const OfferForm& f, const QLocale& locale, const Text& who) {
    auto plain = [&](const QString& typed) { return coreText(plainFigure(typed, locale)); };
    auto fee = [&](const QString& typed) { return typed.trimmed().isEmpty() ? Text(u"0") : plain(typed); };
    Offer o;
    o.label = coreText(f.label.trimmed());
    o.loan = {plain(f.principal), plain(f.count), plain(f.perYear), f.byInstalment ? Quote::Instalment : Quote::Rate,
              plain(f.quoted)};
    if (!f.upfront.trimmed().isEmpty())
        o.costs.upfront = UpfrontFee{plain(f.upfront), f.percent, f.financed ? FeeWay::Financed : FeeWay::Paid};
    o.costs.eachFee = fee(f.eachFee);
    o.costs.finalFee = fee(f.finalFee);
    if (f.dated) {
        const auto dates = offerDatesOf(f.payout.trimmed().toStdString(), f.first.trimmed().toStdString(), who);
        if (const auto* why = std::get_if<Text>(&dates)) return *why;
        o.costs.dates = std::get<OfferDates>(dates);
    }
    return o;
}

QString OfferDialog::title(Kind kind) {
    switch (kind) {
        case Kind::Adding: return QStringLiteral("Add offer");
        case Kind::Editing: return QStringLiteral("Edit offer");
        case Kind::ThisLoan: return QStringLiteral("Fees and dates of this loan");
    }
    return {};
}

OfferDialog::OfferDialog(const OfferForm& form, Kind kind, QWidget* parent)
    : QDialog(parent),
      label_(field(QStringLiteral("offerLabel"), this)),
      principal_(field(QStringLiteral("offerPrincipal"), this)),
      count_(field(QStringLiteral("offerCount"), this)),
      perYear_(field(QStringLiteral("offerPerYear"), this)),
      byRate_(choice(QStringLiteral("by its yearly rat&e"), QStringLiteral("quoteRate"), this)),
      byInstalment_(choice(QStringLiteral("by its ins&tallment"), QStringLiteral("quoteInstalment"), this)),
      quotedCaption_(new QLabel(this)),
      quoted_(field(QStringLiteral("offerQuoted"), this)),
      upfront_(field(QStringLiteral("upfrontFee"), this)),
      amount_(choice(QStringLiteral("an a&mount"), QStringLiteral("upfrontAmount"), this)),
      percent_(choice(QStringLiteral("a per&cent of the principal"), QStringLiteral("upfrontPercent"), this)),
      paid_(choice(QStringLiteral("paid at si&gning"), QStringLiteral("upfrontPaid"), this)),
      financed_(choice(QStringLiteral("added to the loan (&financed)"), QStringLiteral("upfrontFinanced"), this)),
      eachFee_(field(QStringLiteral("eachFee"), this)),
      finalFee_(field(QStringLiteral("finalFee"), this)),
      dated_(new QCheckBox(QStringLiteral("&Dates:"), this)),
      payout_(field(QStringLiteral("payoutDate"), this)),
      first_(field(QStringLiteral("firstDate"), this)) {
    setObjectName(QStringLiteral("OfferDialog"));
    setWindowTitle(title(kind));
    setAccessibleName(windowTitle());
    auto* form_ = new QFormLayout;
    auto add = [&](const QString& caption, QWidget* w, QLayout* row = nullptr) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(w);
        w->setAccessibleName(spoken(caption));
        if (row != nullptr)
            form_->addRow(label, row);
        else
            form_->addRow(label, w);
    };
    add(QStringLiteral("&Label:"), label_);
    add(QStringLiteral("&Principal:"), principal_);
    add(QStringLiteral("&Number of installments:"), count_);
    add(QStringLiteral("Installments a &year:"), perYear_);
    form_->addRow(QStringLiteral("Quoted:"), pair(byRate_, byInstalment_, form.byInstalment, this));
    quotedCaption_->setBuddy(quoted_);
    form_->addRow(quotedCaption_, quoted_);
    auto* upfrontRow = new QHBoxLayout;
    upfrontRow->addWidget(upfront_, 1);
    upfrontRow->addLayout(pair(amount_, percent_, form.percent, this));
    add(QStringLiteral("&Upfront fee:"), upfront_, upfrontRow);
    form_->addRow(QString(), pair(paid_, financed_, form.financed, this));
    add(QStringLiteral("Fee with e&very installment:"), eachFee_);
    add(QStringLiteral("Fee with the l&ast installment:"), finalFee_);
    dated_->setObjectName(QStringLiteral("offerDated"));
    dated_->setChecked(form.dated);
    auto* dates = new QHBoxLayout;
    auto* payoutLabel = new QLabel(QStringLiteral("pay&out day"), this);
    payoutLabel->setBuddy(payout_);
    auto* firstLabel = new QLabel(QStringLiteral("fir&st installment"), this);
    firstLabel->setBuddy(first_);
    upfront_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000000.00")));
    for (QLineEdit* date : {payout_, first_}) {
        date->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) * 3 / 2);
        date->setPlaceholderText(QStringLiteral("YYYY-MM-DD"));
        date->setAccessibleDescription(QStringLiteral("Its date as YYYY-MM-DD"));
    }
    payout_->setAccessibleName(QStringLiteral("Payout day"));
    first_->setAccessibleName(QStringLiteral("First installment"));
    dates->addWidget(payoutLabel);
    dates->addWidget(payout_);
    dates->addWidget(firstLabel);
    dates->addWidget(first_);
    form_->addRow(dated_, dates);

    label_->setText(form.label);
    principal_->setText(form.principal);
    count_->setText(form.count);
    perYear_->setText(form.perYear);
    quoted_->setText(form.quoted);
    upfront_->setText(form.upfront);
    eachFee_->setText(form.eachFee);
    finalFee_->setText(form.finalFee);
    payout_->setText(form.payout);
    first_->setText(form.first);
    // This loan's loan is the main panel's: shown, not typed here.
    if (kind == Kind::ThisLoan)
        for (QWidget* w :
             std::initializer_list<QWidget*>{label_, principal_, count_, perYear_, byRate_, byInstalment_, quoted_})
            w->setEnabled(false);
    connect(byInstalment_, &QRadioButton::toggled, this, &OfferDialog::showQuote);
    connect(dated_, &QCheckBox::toggled, this, &OfferDialog::showDates);
    showQuote();
    showDates();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    layout->addWidget(buttons);
    // Tab walks the fields from the top down.
    QWidget* previous = label_;
    for (QWidget* w : std::initializer_list<QWidget*>{principal_, count_, perYear_, byRate_, byInstalment_, quoted_,
                                                      upfront_, amount_, percent_, paid_, financed_, eachFee_,
                                                      finalFee_, dated_, payout_, first_, buttons}) {
        setTabOrder(previous, w);
        previous = w;
    }
    (kind == Kind::ThisLoan ? upfront_ : label_)->setFocus();
}

void OfferDialog::showQuote() {
    const bool instalment = byInstalment_->isChecked();
    quotedCaption_->setText(instalment ? QStringLiteral("&Installment:") : QStringLiteral("Yearly &rate (%):"));
    quoted_->setAccessibleName(spoken(quotedCaption_->text()));
}

void OfferDialog::showDates() {
    payout_->setEnabled(dated_->isChecked());
    first_->setEnabled(dated_->isChecked());
}

OfferForm OfferDialog::form() const {
    OfferForm f;
    f.label = label_->text();
    f.principal = principal_->text();
    f.count = count_->text();
    f.perYear = perYear_->text();
    f.byInstalment = byInstalment_->isChecked();
    f.quoted = quoted_->text();
    f.upfront = upfront_->text();
    f.percent = percent_->isChecked();
    f.financed = financed_->isChecked();
    f.eachFee = eachFee_->text();
    f.finalFee = finalFee_->text();
    f.dated = dated_->isChecked();
    f.payout = payout_->text();
    f.first = first_->text();
    return f;
}

}  // namespace morvelin::ui
