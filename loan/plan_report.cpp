#include "loan/plan_report.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <string_view>
#include <utility>

#include "runtime/conversions.h"
#include "runtime/exact_decimal.h"

namespace morvelin {

enum class PlanReport::Field {
    Instalment,
    Day,
    Year,
    Period,
    FirstInstalment,
    LastInstalment,
    Payment,
    Extra,
    Charge,
    Interest,
    Principal,
    Outstanding,
    Rate,
    Changes
};

namespace {

using Field = PlanReport::Field;

ExactDecimal exact(const Text& figure) { return ExactDecimal::parse(figure).value_or(ExactDecimal()); }

Text dateOf(const Date& date) { return ascii(dateText(date)); }

// The fields of the cells of PlanInstalmentColumns and PlanYearColumns, in their order.
constexpr std::array<Field, 12> PlanRowFields = {Field::Instalment, Field::Day,         Field::Year,   Field::Period,
                                                 Field::Payment,    Field::Extra,       Field::Charge, Field::Interest,
                                                 Field::Principal,  Field::Outstanding, Field::Rate,   Field::Changes};
constexpr std::array<Field, 12> PlanYearFields = {
    Field::Year,   Field::FirstInstalment, Field::LastInstalment, Field::Day,         Field::Payment, Field::Extra,
    Field::Charge, Field::Interest,        Field::Principal,      Field::Outstanding, Field::Rate,    Field::Changes};

CellKind kindOf(Field field) {
    switch (field) {
        case Field::Instalment:
        case Field::Year:
        case Field::Period:
        case Field::FirstInstalment:
        case Field::LastInstalment: return CellKind::Whole;
        case Field::Day: return CellKind::Day;
        case Field::Payment:
        case Field::Extra:
        case Field::Charge:
        case Field::Interest:
        case Field::Principal:
        case Field::Outstanding: return CellKind::Money;
        case Field::Rate: return CellKind::Percent;
        case Field::Changes: return CellKind::Words;
    }
    return CellKind::Words;
}

void pick(const std::array<ColumnCaption, 12>& captions, const std::array<Field, 12>& all, bool dated, bool changed,
          bool charged, std::vector<PlanColumn>& columns, std::vector<Field>& fields) {
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Field field = all[i];
        if ((field == Field::Day && !dated) || (field == Field::Changes && !changed) ||
            (field == Field::Charge && !charged))
            continue;
        columns.push_back({captions[i], kindOf(field)});
        fields.push_back(field);
    }
}

// The kinds of change as a row names them, in this order; bit i for KindNames[i].
constexpr std::array<std::u16string_view, 6> KindNames = {u"prepayment",      u"regular payment", u"rate change",
                                                          u"new installment", u"payment holiday", u"interest only"};

unsigned kindBit(ChangeKind kind) {
    switch (kind) {
        case ChangeKind::Prepayment: return 1U;
        case ChangeKind::Extra: return 2U;
        case ChangeKind::Rate: return 4U;
        case ChangeKind::Instalment: return 8U;
        case ChangeKind::Holiday: return 16U;
        case ChangeKind::InterestOnly: return 32U;
    }
    return 0;
}

Text kindsText(unsigned kinds) {
    Text text;
    for (std::size_t i = 0; i < KindNames.size(); ++i) {
        if ((kinds & (1U << i)) == 0) continue;
        if (!text.empty()) text += u", ";
        text += KindNames[i];
    }
    return text;
}

std::size_t digits(int whole) {
    std::size_t n = whole < 0 ? 2 : 1;
    for (whole = whole < 0 ? -whole : whole; whole >= 10; whole /= 10) ++n;
    return n;
}

// For each row, the kinds of the applied changes acting at it, one bit a kind, when changes were
// applied after it (a regular payment acts only where a row was changed); counted once for all rows
// from where each change starts and ends.
// A holiday's and an interest-only period's rows are marked by what they pay; a new instalment
// and a period start at the row before their first.
std::vector<unsigned char> kindsByRow(const Plan& plan, const PlanResult& result) {
    const std::size_t n = result.rows.size();
    std::array<std::vector<int>, 6> starting;  // by kind: +1 at a change's first row, -1 after its last
    for (std::vector<int>& s : starting) s.assign(n + 1, 0);
    for (std::size_t i = 0; i < plan.changes.size(); ++i) {
        const PlanChange& c = plan.changes[i];
        const bool before = c.kind == ChangeKind::Instalment || isPeriod(c.kind);
        const int first = before ? c.after - 1 : c.after;
        if (!result.changes[i].applied || c.afterDate || first < 1 || static_cast<std::size_t>(first) > n) continue;
        const int last = c.kind == ChangeKind::Extra ? c.to.value_or(static_cast<int>(n)) : first;
        const std::size_t to = std::min(static_cast<std::size_t>(last), n);
        std::vector<int>& s = starting[static_cast<std::size_t>(std::countr_zero(kindBit(c.kind)))];
        ++s[static_cast<std::size_t>(first) - 1];
        --s[to];
    }
    std::vector<unsigned char> kinds(n, 0);
    std::array<int, 6> acting{};
    for (std::size_t r = 0; r < n; ++r) {
        unsigned bits = 0;
        for (std::size_t kind = 0; kind < acting.size(); ++kind)
            if ((acting[kind] += starting[kind][r]) > 0) bits |= 1U << kind;
        const PlanRow& row = result.rows[r];
        if (!row.changed) bits = 0;
        if (row.paying == Paying::Nothing) bits |= kindBit(ChangeKind::Holiday);
        if (row.paying == Paying::Interest) bits |= kindBit(ChangeKind::InterestOnly);
        kinds[r] = static_cast<unsigned char>(bits);
    }
    return kinds;
}

Cell money(const Text& t) { return {t, CellKind::Money}; }

// What a change is, in the words of the list of changes.
Text kindOf(const PlanChange& c) {
    const Text to = c.toDate ? dateOf(*c.toDate) : c.to ? u"installment " + WholeText(*c.to) : Text(u"the end");
    switch (c.kind) {
        case ChangeKind::Prepayment: return u"Prepayment";
        case ChangeKind::Rate: return u"Rate change";
        case ChangeKind::Instalment: return u"New installment from here on";
        case ChangeKind::Holiday: return u"Payment holiday to " + to;
        case ChangeKind::InterestOnly: return u"Interest only to " + to;
        case ChangeKind::Extra: break;
    }
    const Text every = c.every == 1 ? Text() : u" every " + WholeText(c.every) + u" installments";
    return u"Regular payment" + every + u" to " + to;
}
Cell whole(int n) { return {WholeText(n), CellKind::Whole}; }
Cell words(Text t) { return {std::move(t), CellKind::Words}; }

// A saving that is negative is shown as what it costs more.
Cell interestSaved(const Text& saved) {
    if (!saved.starts_with(u'-')) return money(saved);
    return {saved.substr(1), CellKind::Money, u"extra interest "};
}

// The interest saved less the charges; below 0 the charges cost more than the changes save.
Cell netSaving(const Text& saved) {
    if (!saved.starts_with(u'-')) return money(saved);
    return {saved.substr(1), CellKind::Money, u"the charges cost more than they save, by "};
}

Cell instalmentsSaved(int saved) {
    if (saved >= 0) return whole(saved);
    return words(WholeText(-saved) + (saved == -1 ? u" more installment" : u" more installments"));
}

Cell timeSaved(const PlanSummary& s, const PlanSummary&) {
    if (!s.timeSaved) return words(Text());
    return words(ascii(*s.timeSaved) + (s.longer ? u" longer" : u""));
}

}  // namespace

std::vector<PlanYear> planYears(const PlanResult& plan, const Text& perYear) {
    const InstalmentCalendar calendar(perYear);
    std::vector<PlanYear> years;
    ExactDecimal payment, extra, charge, interest, principal;
    for (std::size_t i = 0; i < plan.rows.size(); ++i) {
        const PlanRow& row = plan.rows[i];
        const int year = calendar.known() ? calendar.year(row.k) : 0;
        if (years.empty() || years.back().year != year) {
            years.push_back({year, row.k, row.k, {}, {}, {}, {}, {}, {}, {}});
            payment = extra = charge = interest = principal = ExactDecimal();
        }
        payment += exact(row.payment);
        extra += exact(row.extra);
        charge += exact(row.charge);
        interest += exact(row.interest);
        principal += exact(row.principal);
        const bool last =
            i + 1 == plan.rows.size() || (calendar.known() ? calendar.year(plan.rows[i + 1].k) : 0) != year;
        if (!last) continue;
        PlanYear& y = years.back();
        y.lastK = row.k;
        y.payment = payment.text();
        y.extra = extra.text();
        y.charge = charge.text();
        y.interest = interest.text();
        y.principal = principal.text();
        y.outstanding = row.outstanding;
        y.rate = row.rate;
    }
    return years;
}

TextTable planChanges(const Plan& plan, const Text& perYear, const std::vector<ChangeState>* states) {
    TextTable table;
    table.columns.assign(PlanChangeColumns.begin(), PlanChangeColumns.end());
    const bool dates = plan.firstInstalment && !whyNoDates(perYear);
    for (std::size_t i = 0; i < plan.changes.size(); ++i) {
        const PlanChange& c = plan.changes[i];
        const std::optional<Date> date = c.afterDate ? c.afterDate
                                         : dates     ? instalmentDate(*plan.firstInstalment, perYear, c.after)
                                                     : std::nullopt;
        table.rows.push_back({c.afterDate ? words(u"on or after " + dateOf(*c.afterDate)) : whole(c.after),
                              {date ? dateOf(*date) : Text(), CellKind::Day},
                              words(kindOf(c)),
                              {TrimSpaces(c.figure), c.kind == ChangeKind::Rate ? CellKind::Percent : CellKind::Money},
                              words(c.kind == ChangeKind::Instalment ? u"the new installment"
                                    : c.keep == Keep::Instalment     ? u"the installment"
                                                                     : u"the term"),
                              words(states == nullptr      ? Text()
                                    : (*states)[i].applied ? Text(u"yes")
                                                           : (*states)[i].reason)});
    }
    return table;
}

PlanReport::PlanReport(const LoanFigures& loan, Plan plan, PlanComparison comparison, bool optionsToCome)
    : loan_(loan),
      plan_(std::move(plan)),
      comparison_(std::move(comparison)),
      calendar_(loan.perYear),
      dated_(!comparison_.plan.rows.empty() && comparison_.plan.rows.front().date.has_value()),
      optionsToCome_(optionsToCome),
      years_(planYears(comparison_.plan, loan.perYear)),
      rowKinds_(kindsByRow(plan_, comparison_.plan)) {
    const bool changed = !plan_.changes.empty();
    const bool charged = plan_.charges.has_value();
    pick(PlanInstalmentColumns, PlanRowFields, dated_, changed, charged, rowColumns_, rowFields_);
    pick(PlanYearColumns, PlanYearFields, dated_, changed, charged, yearColumns_, yearFields_);
}

const Text* PlanReport::kept(bool byYear, std::size_t row, Field field) const {
    if (byYear) {
        const PlanYear& y = years_[row];
        switch (field) {
            case Field::Payment: return &y.payment;
            case Field::Extra: return &y.extra;
            case Field::Charge: return &y.charge;
            case Field::Interest: return &y.interest;
            case Field::Principal: return &y.principal;
            case Field::Outstanding: return &y.outstanding;
            case Field::Rate: return &y.rate;
            default: return nullptr;
        }
    }
    const PlanRow& r = result().rows[row];
    switch (field) {
        case Field::Payment: return &r.payment;
        case Field::Extra: return &r.extra;
        case Field::Charge: return &r.charge;
        case Field::Interest: return &r.interest;
        case Field::Principal: return &r.principal;
        case Field::Outstanding: return &r.outstanding;
        case Field::Rate: return &r.rate;
        default: return nullptr;
    }
}

unsigned PlanReport::kindsActing(int first, int last) const {
    unsigned kinds = 0;
    for (int k = std::max(first, 1); k <= last && static_cast<std::size_t>(k) <= rowKinds_.size(); ++k)
        kinds |= rowKinds_[static_cast<std::size_t>(k) - 1];
    return kinds;
}

Text PlanReport::cell(bool byYear, std::size_t row, std::size_t column) const {
    const Field field = (byYear ? yearFields_ : rowFields_)[column];
    if (const Text* text = kept(byYear, row, field)) return *text;
    if (byYear) {
        const PlanYear& y = years_[row];
        switch (field) {
            case Field::Year: return WholeText(y.year);
            case Field::FirstInstalment: return WholeText(y.firstK);
            case Field::LastInstalment: return WholeText(y.lastK);
            case Field::Day: {
                const std::optional<Date>& date = result().rows[static_cast<std::size_t>(y.lastK) - 1].date;
                return date ? dateOf(*date) : Text();
            }
            case Field::Changes: return kindsText(kindsActing(y.firstK, y.lastK));
            default: return {};
        }
    }
    const PlanRow& r = result().rows[row];
    switch (field) {
        case Field::Instalment: return WholeText(r.k);
        case Field::Day: return r.date ? dateOf(*r.date) : Text();
        case Field::Year: return calendar_.known() ? WholeText(calendar_.year(r.k)) : Text();
        case Field::Period: return calendar_.known() ? WholeText(calendar_.period(r.k)) : Text();
        case Field::Changes: return kindsText(kindsActing(r.k, r.k));
        default: return {};
    }
}

bool PlanReport::marked(bool byYear, std::size_t row) const {
    if (!byYear) return result().rows[row].changed;
    const PlanYear& y = years_[row];
    const auto first = result().rows.begin() + (y.firstK - 1), last = result().rows.begin() + y.lastK;
    return std::any_of(first, last, [](const PlanRow& r) { return r.changed; });
}

std::size_t PlanReport::widestRow(bool byYear, std::size_t column) const {
    const Field field = (byYear ? yearFields_ : rowFields_)[column];
    const bool money = (byYear ? yearColumns_ : rowColumns_)[column].kind == CellKind::Money;
    std::size_t widest = 0, most = 0;
    for (std::size_t row = 0; row < rowCount(byYear); ++row) {
        std::size_t size = 0;
        if (const Text* text = kept(byYear, row, field))
            size = money ? std::min(text->find(u'.'), text->size()) : text->size();
        else if (field == Field::Day)
            size = 10;  // YYYY-MM-DD
        else if (field == Field::Instalment || field == Field::LastInstalment)
            size = digits(byYear ? years_[row].lastK : result().rows[row].k);
        else
            size = cell(byYear, row, column).size();
        if (size > most) {
            most = size;
            widest = row;
        }
    }
    return widest;
}

TextTable PlanReport::summary() const {
    const PlanComparison& c = comparison_;
    TextTable table;
    table.columns.assign(PlanSummaryColumns.begin(), PlanSummaryColumns.begin() + 3);
    // nullptr for an option that cannot be computed.
    std::vector<const PlanSummary*> shown = {&c.asItStands, &c.yours};
    if (!plan_.changes.empty()) {
        table.columns.push_back(PlanSummaryColumns[3]);
        table.columns.push_back(PlanSummaryColumns[4]);
        shown.push_back(c.keepInstalment ? &*c.keepInstalment : nullptr);
        shown.push_back(c.keepTerm ? &*c.keepTerm : nullptr);
    }
    using Figure = Cell (*)(const PlanSummary&, const PlanSummary&);
    std::vector<std::pair<Text, Figure>> rows = {
        {u"Number of installments", [](const PlanSummary& s, const PlanSummary&) { return whole(s.instalments); }},
        {u"Last installment", [](const PlanSummary& s, const PlanSummary&) { return money(s.lastInstalment); }},
    };
    if (dated_) {
        rows.emplace_back(u"Date of the last installment", [](const PlanSummary& s, const PlanSummary&) {
            return Cell{s.lastDate ? dateOf(*s.lastDate) : Text(), CellKind::Day};
        });
    }
    rows.emplace_back(u"Installment at the start",
                      [](const PlanSummary& s, const PlanSummary&) { return money(s.instalmentAtStart); });
    rows.emplace_back(u"Installment at the end",
                      [](const PlanSummary& s, const PlanSummary&) { return money(s.instalmentAtEnd); });
    rows.emplace_back(u"Total paid", [](const PlanSummary& s, const PlanSummary&) { return money(s.paid); });
    rows.emplace_back(u"Total interest", [](const PlanSummary& s, const PlanSummary&) { return money(s.interest); });
    rows.emplace_back(u"Interest saved",
                      [](const PlanSummary& s, const PlanSummary&) { return interestSaved(s.interestSaved); });
    if (plan_.charges) {
        rows.emplace_back(u"Prepayment charges",
                          [](const PlanSummary& s, const PlanSummary&) { return money(s.charges); });
        rows.emplace_back(u"Net saving",
                          [](const PlanSummary& s, const PlanSummary&) { return netSaving(s.netSaving); });
    }
    rows.emplace_back(u"Installments saved",
                      [](const PlanSummary& s, const PlanSummary&) { return instalmentsSaved(s.instalmentsSaved); });
    if (dated_) rows.emplace_back(u"Time saved", timeSaved);

    for (std::size_t r = 0; r < rows.size(); ++r) {
        std::vector<Cell> line = {words(rows[r].first)};
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (shown[i] != nullptr)
                line.push_back(rows[r].second(*shown[i], c.asItStands));
            else if (i >= 2 && optionsToCome_)
                line.push_back(words(u"..."));
            else
                line.push_back(words(r == 0 ? u"cannot be computed" : u""));
        }
        table.rows.push_back(std::move(line));
    }
    return table;
}

}  // namespace morvelin
