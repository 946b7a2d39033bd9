#include "loan/offer_report.h"

#include <charconv>
#include <cmath>

#include "runtime/conversions.h"

namespace morvelin {
namespace {

Cell money(Cents c) { return {moneyText(c), CellKind::Money}; }
Cell words(Text t) { return {std::move(t), CellKind::Words}; }

Cell rate(const YearlyRate& r) { return r.shown ? Cell{*r.shown, CellKind::Percent} : words(u"none"); }

// A double in fixed notation with `decimals` decimals.
Text fixedText(double x, int decimals) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
    return error == std::errc() ? fromUtf8(std::string_view(buffer, static_cast<std::size_t>(end - buffer))) : Text();
}

Cell present(double cents) { return money(static_cast<Cents>(std::llround(cents))); }

constexpr ColumnCaption FlowsColumns[] = {
    {"Installment", "Installment number; the payout comes first"},
    {"Date", "The payout day, then the date of each installment"},
    {"Unit-periods", "From the payout to the payment, the odd part of the first period included"},
    {"Payment", "The amount financed paid out, then each installment with its fees"},
    {"Discount factor", "1 / ((1 + f i)(1 + i)^t) at the APR's rate i for one period, unrounded"},
    {"Present value", "The payment discounted at the APR"},
};

}  // namespace

Text offerName(const OfferComparison& c, std::size_t n) {
    if (n == 0) return OfferList::who(0);
    return OfferList::who(n) + u", \"" + c.rows[n].offer.label + u"\"";
}

std::vector<OfferColumn> offerColumns(const OfferComparison& c) {
    std::vector<OfferColumn> columns;
    columns.reserve(c.rows.size());
    for (std::size_t n = 0; n < c.rows.size(); ++n) {
        const OfferRow& row = c.rows[n];
        OfferColumn column{OfferList::who(n), row.offer.label, {}, {}, {}, c.byApr == n, c.byCost == n};
        if (const auto* why = std::get_if<Text>(&row.figures)) {
            column.message = *why;
            column.cells.assign(OfferFigureRows.size(), words(u""));
            column.cells.front() = words(u"cannot be computed");
            columns.push_back(std::move(column));
            continue;
        }
        const OfferFigures& f = std::get<OfferFigures>(row.figures);
        column.cells = {money(f.instalment),
                        {WholeText(f.count), CellKind::Whole},
                        money(f.totalOfInstalments),
                        money(f.interest),
                        money(f.fees),
                        money(f.costOfCredit),
                        money(f.totalPaid),
                        money(f.amountFinanced),
                        rate(f.apr),
                        rate(f.aprc)};
        if (!f.apr.shown)
            column.aprMessage = f.apr.message;
        else if (!f.aprc.shown)
            column.aprMessage = f.aprc.message;
        columns.push_back(std::move(column));
    }
    return columns;
}

Text cheapestWords(const OfferComparison& c) {
    if (!c.byCost) return u"No offer can be computed, so none is the cheapest.";
    const Text cost = offerName(c, *c.byCost);
    if (c.byApr == c.byCost) return u"Lowest APR and lowest total cost of credit: " + cost + u".";
    const Text apr = c.byApr ? u"Lowest APR: " + offerName(c, *c.byApr) + u"." : Text(u"No offer has an APR.");
    return apr + u" Lowest total cost of credit: " + cost + u".";
}

TextTable flowsTable(const DiscountedFlows& flows) {
    TextTable t;
    const bool dated = !flows.payments.empty() && flows.payments.front().date.has_value();
    for (const ColumnCaption& caption : FlowsColumns)
        if (dated || caption.title != "Date") t.columns.push_back(caption);
    t.rows.reserve(flows.payments.size() + 1);
    for (const DiscountedPayment& p : flows.payments) {
        std::vector<Cell> row;
        row.push_back(p.k == 0 ? words(u"payout") : Cell{WholeText(p.k), CellKind::Whole});
        if (dated) row.push_back({p.date ? fromUtf8(dateText(*p.date)) : Text(), CellKind::Day});
        row.push_back({fixedText(p.periods, 4), CellKind::Percent});
        row.push_back(money(p.amount));
        row.push_back({fixedText(p.discount, 10), CellKind::Percent});
        row.push_back(present(p.present));
        t.rows.push_back(std::move(row));
    }
    std::vector<Cell> sum(t.columns.size(), words(u""));
    sum.front() = words(u"sum of the payments");
    sum.back() = money(flows.presentValue);
    t.rows.push_back(std::move(sum));
    return t;
}

}  // namespace morvelin
