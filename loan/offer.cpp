#include "loan/offer.h"

#include "loan/instalment.h"
#include "loan/limits.h"
#include "loan/offer_times.h"
#include "loan/rate_figures.h"
#include "runtime/conversions.h"

namespace morvelin {
namespace {

// The largest principal, instalment or fee: every sum of an offer's cents stays far inside the
// rates' exact arithmetic.
// 100 % in ten-thousandths of a percent, the units of a rate or a percent fee with 4 decimals.
constexpr Cents HundredPercent = 1'000'000;
constexpr Cents MostAmount = Cents(100'000'000'000'000'000);  // 10^15 in cents

// A plain decimal of 0 or more ("250", "0.5", "1999.99") as a whole number of 10^-places; none
// for any other text (a sign, an exponent, blanks) and for more decimals.
std::optional<Cents> unitsOf(TextView text, int places) {
    std::size_t digits = 0, points = 0;
    for (char16_t c : text) {
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == u'.')
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0 || points > 1 || digits > 20) return std::nullopt;
    const std::optional<ExactDecimal> d = ExactDecimal::parse(text);
    if (!d) return std::nullopt;
    return d->units(places);
}

std::optional<int> wholeOf(TextView text, int least, int most) {
    const std::optional<Cents> n = unitsOf(text, 0);
    if (!n || text.find(u'.') != TextView::npos || *n < least || *n > most) return std::nullopt;
    return static_cast<int>(*n);
}

Text sentence(const Text& who, const char16_t* what) { return who + u": " + what; }

// The fee's amount in cents: a percent of the principal is rounded to the cent, halves up.
std::optional<Cents> upfrontCents(const UpfrontFee& fee, Cents principal) {
    if (!fee.percent) return unitsOf(fee.figure, 2);
    const std::optional<Cents> percent = unitsOf(fee.figure, 4);
    if (!percent || *percent > HundredPercent) return std::nullopt;
    const Cents product = principal * *percent, divisor = HundredPercent;
    const Cents whole = product / divisor, rest = product % divisor;
    return rest >= divisor - rest ? whole + 1 : whole;
}

struct Checked {
    Cents principal = 0;
    int count = 0;
    int perYear = 0;
    Cents upfront = 0;
    Cents each = 0;
    Cents last = 0;
};

std::variant<Checked, Text> checkFigures(const Offer& o, const Text& who) {
    Checked c;
    const std::optional<Cents> p = unitsOf(o.loan.principal, 2);
    if (!p || *p <= 0 || *p > MostAmount)
        return sentence(who,
                        u"the principal must be an amount above 0 with at most 2 decimals, up to 1000000000000000.");
    c.principal = *p;
    const std::optional<int> n = wholeOf(o.loan.count, 1, MostInstalments);
    if (!n) return sentence(who, u"the number of installments must be a whole number from 1 to 9999.");
    c.count = *n;
    const std::optional<int> y = wholeOf(o.loan.perYear, 1, 366);
    if (!y) return sentence(who, u"the number of installments in one year must be a whole number from 1 to 366.");
    c.perYear = *y;
    if (auto wrong = costsRefusal(o.costs, who)) return *wrong;
    if (o.costs.upfront) {
        const std::optional<Cents> fee = upfrontCents(*o.costs.upfront, c.principal);
        if (!fee || *fee > c.principal) return sentence(who, u"the upfront fee is larger than the principal.");
        c.upfront = *fee;
    }
    c.each = *unitsOf(o.costs.eachFee, 2);
    if (c.each > c.principal) return sentence(who, u"the fee with every installment is larger than the principal.");
    c.last = *unitsOf(o.costs.finalFee, 2);
    if (c.last > c.principal) return sentence(who, u"the fee with the last installment is larger than the principal.");
    if (const auto& d = o.costs.dates) {
        if (auto why = whyNoDates(o.loan.perYear)) return sentence(who, u"") + *why;
        const std::optional<Date> last = instalmentDate(d->first, WholeText(c.perYear), c.count);
        if (!last || static_cast<int>(last->year()) > 9999)
            return sentence(who, u"with the first installment's date the last installment falls after 9999-12-31.");
    }
    return c;
}

}  // namespace

std::variant<OfferDates, Text> offerDatesOf(std::string_view payout, std::string_view first, const Text& who) {
    const std::optional<Date> from = parseDate(payout), to = parseDate(first);
    if (!from) return sentence(who, u"the payout day must be a day of the form YYYY-MM-DD.");
    if (!to) return sentence(who, u"the first installment's date must be a day of the form YYYY-MM-DD.");
    return OfferDates{*from, *to};
}

UpfrontFee upfrontFeeOf(const Text& typed, FeeWay way) {
    if (!typed.empty() && typed.back() == u'%') return {typed.substr(0, typed.size() - 1), true, way};
    return {typed, false, way};
}

std::optional<Text> costsRefusal(const OfferCosts& costs, const Text& who) {
    if (const auto& fee = costs.upfront) {
        if (fee->percent ? !unitsOf(fee->figure, 4) : !unitsOf(fee->figure, 2))
            return sentence(who,
                            u"the upfront fee must be an amount of 0 or more with at most 2 decimals, or a "
                            u"percent of the principal with at most 4 decimals.");
        if (fee->percent && *unitsOf(fee->figure, 4) > HundredPercent)
            return sentence(who, u"the upfront fee is larger than the principal.");
    }
    if (!unitsOf(costs.eachFee, 2))
        return sentence(who, u"the fee with every installment must be an amount of 0 or more with at most 2 decimals.");
    if (!unitsOf(costs.finalFee, 2))
        return sentence(who,
                        u"the fee with the last installment must be an amount of 0 or more with at most 2 "
                        u"decimals.");
    if (costs.dates && !(std::chrono::sys_days(costs.dates->payout) < std::chrono::sys_days(costs.dates->first)))
        return sentence(who, u"the first installment's date must come after the payout day.");
    return std::nullopt;
}

std::variant<OfferFigures, Text> computeOffer(const Offer& offer, const Text& who) {
    const auto checked = checkFigures(offer, who);
    if (const auto* wrong = std::get_if<Text>(&checked)) return *wrong;
    const Checked& c = std::get<Checked>(checked);
    OfferFigures f;
    f.principal = moneyText(c.principal);
    f.count = c.count;
    f.perYear = c.perYear;
    f.upfrontFee = c.upfront;
    const bool financed = offer.costs.upfront && offer.costs.upfront->way == FeeWay::Financed;
    f.loanAmount = c.principal + (financed ? c.upfront : 0);
    const Text loanAmount = moneyText(f.loanAmount), count = WholeText(c.count), perYear = WholeText(c.perYear);
    if (offer.loan.quote == Quote::Rate) {
        const std::optional<Cents> rate = unitsOf(offer.loan.quoted, 4);
        if (!rate || *rate >= HundredPercent)
            return sentence(who, u"the yearly rate must be a percent from 0 to below 100 with at most 4 decimals.");
        f.rate = ExactDecimal::of(*rate, -4).text();
        const InstalmentFigures i = calculateInstalment(loanAmount, count, perYear, f.rate);
        const std::optional<Cents> cents = centsOf(i.instalment);
        if (i.message || !cents || *cents <= 0)
            return sentence(who, u"the installment cannot be calculated: ") + i.message.value_or(u"it is 0.");
        f.instalment = *cents;
    } else {
        const std::optional<Cents> instalment = unitsOf(offer.loan.quoted, 2);
        if (!instalment || *instalment <= 0 || *instalment > MostAmount)
            return sentence(who, u"the installment must be an amount above 0 with at most 2 decimals.");
        if (*instalment * c.count < f.loanAmount)
            return sentence(who, u"the installment never repays the loan: ") + count + u" installments of " +
                   moneyText(*instalment) + u" pay less than " + loanAmount + u".";
        const RateFigures r = calculateRate(loanAmount, count, perYear, moneyText(*instalment));
        if (r.message) return sentence(who, u"the yearly rate cannot be calculated: ") + *r.message;
        f.rate = r.rate;
        f.instalment = *instalment;
    }
    f.totalOfInstalments = f.instalment * c.count;
    f.interest = f.totalOfInstalments - f.loanAmount;
    f.fees = c.upfront + c.each * c.count + c.last;
    f.costOfCredit = f.interest + f.fees;
    f.totalPaid = c.principal + f.costOfCredit;
    f.amountFinanced = c.principal - (financed ? 0 : c.upfront);

    const LoanFlows flows{f.amountFinanced, f.instalment + c.each, c.last, c.count};
    OfferTimes times = regularTimes(c.perYear);
    if (const auto& d = offer.costs.dates) times = *datedTimes(d->payout, d->first, c.perYear);
    f.apr = annualPercentageRate(flows, times.apr, c.perYear);
    f.aprc = annualPercentageRateOfCharge(flows, times.aprc);
    return f;
}

}  // namespace morvelin
