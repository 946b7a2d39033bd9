// A plan as tables of texts and as exports: the columns follow the plan, every cell is the plan's
// own figure, the years add up, the summary says costs as costs, and the CSV files read back as a
// spreadsheet reads them, the header row first.
#include "loan/plan_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "loan/plan_export.h"
#include "runtime/conversions.h"
#include "runtime/exact_decimal.h"
#include "tests/loan/csv_reader.h"
#include "tests/loan/plan_changes.h"

namespace {

using namespace morvelin;
using morvelin::test::calculated;
using morvelin::test::CsvConvention;
using morvelin::test::extra;
using morvelin::test::number;
using morvelin::test::prepay;
using morvelin::test::rate;
using morvelin::test::readCsv;
using morvelin::test::Row;
using morvelin::test::SpreadsheetConventions;

// The loan as CALCULATE in "Equated Installment" leaves it for these four figures.

const LoanFigures Mortgage = calculated(u"250000", u"240", u"12", u"9");

PlanReport reportOf(const LoanFigures& loan, const Plan& plan) {
    auto compared = comparePlan(loan, plan);
    EXPECT_TRUE(std::holds_alternative<PlanComparison>(compared)) << toUtf8(std::get<Text>(compared));
    return PlanReport(loan, plan, std::get<PlanComparison>(std::move(compared)));
}

ExactDecimal exact(const Text& t) {
    const auto d = ExactDecimal::parse(t);
    EXPECT_TRUE(d) << toUtf8(t);
    return d.value_or(ExactDecimal());
}

// 50,000 after installment 12 and 9.5 % from installment 37, dated from 1 February 2027.
const Plan Borrowers{parseDate("2027-02-01"), {prepay(12, u"50000"), rate(36, u"9.5")}};

std::string titles(const std::vector<PlanColumn>& columns) {
    std::string out;
    for (const PlanColumn& c : columns) out += (out.empty() ? "" : "|") + std::string(c.caption.title);
    return out;
}

struct ColumnCase {
    const char* name;
    Plan plan;
    bool byYear;
    const char* titles;
};

void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.name; }

class Columns : public testing::TestWithParam<ColumnCase> {};

TEST_P(Columns, FollowThePlan) {
    const ColumnCase& c = GetParam();
    const PlanReport report = reportOf(Mortgage, c.plan);
    EXPECT_EQ(titles(report.columns(c.byYear)), c.titles);
    EXPECT_EQ(report.planned(), c.plan != Plan{});
}

INSTANTIATE_TEST_SUITE_P(
    Table, Columns,
    testing::Values(
        ColumnCase{"no_changes",
                   {},
                   false,
                   "Installment|Year|Period|Payment|Extra payment|Interest|Principal|Outstanding principal|Rate (%)"},
        ColumnCase{"dates",
                   {parseDate("2027-02-01"), {}},
                   false,
                   "Installment|Date|Year|Period|Payment|Extra payment|Interest|Principal|Outstanding "
                   "principal|Rate (%)"},
        ColumnCase{"changes",
                   {std::nullopt, {prepay(12, u"50000")}},
                   false,
                   "Installment|Year|Period|Payment|Extra payment|Interest|Principal|Outstanding principal|Rate "
                   "(%)|Changes"},
        ColumnCase{"by_year_with_dates_and_changes", Borrowers, true,
                   "Year|First installment|Last installment|Date|Payment|Extra payment|Interest|Principal|"
                   "Outstanding principal|Rate (%)|Changes"}),
    [](const testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

std::size_t column(const PlanReport& report, bool byYear, std::string_view title) {
    const std::vector<PlanColumn>& columns = report.columns(byYear);
    const auto at =
        std::find_if(columns.begin(), columns.end(), [title](const PlanColumn& c) { return c.caption.title == title; });
    EXPECT_NE(at, columns.end()) << title;
    return static_cast<std::size_t>(at - columns.begin());
}

// Every cell is the plan's own text, and the rows with changes are marked and say which.
TEST(PlanReport, CellsAreThePlansRows) {
    const PlanReport report = reportOf(Mortgage, Borrowers);
    const std::vector<PlanRow>& rows = report.result().rows;
    ASSERT_EQ(report.rowCount(false), rows.size());
    const std::size_t payment = column(report, false, "Payment"), extraPaid = column(report, false, "Extra payment"),
                      outstanding = column(report, false, "Outstanding principal"),
                      rateInForce = column(report, false, "Rate (%)"), changes = column(report, false, "Changes"),
                      date = column(report, false, "Date");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        EXPECT_EQ(report.cell(false, r, 0), WholeText(rows[r].k));
        EXPECT_EQ(report.cell(false, r, date), ascii(dateText(*rows[r].date)));
        EXPECT_EQ(report.cell(false, r, payment), rows[r].payment);
        EXPECT_EQ(report.cell(false, r, extraPaid), rows[r].extra);
        EXPECT_EQ(report.cell(false, r, outstanding), rows[r].outstanding);
        EXPECT_EQ(report.cell(false, r, rateInForce), rows[r].rate);
        EXPECT_EQ(report.marked(false, r), rows[r].changed);
        EXPECT_EQ(report.cell(false, r, changes).empty(), !rows[r].changed);
    }
    EXPECT_EQ(report.cell(false, 11, changes), u"prepayment");
    EXPECT_EQ(report.cell(false, 11, date), u"2028-01-01");
    EXPECT_EQ(report.cell(false, 11, extraPaid), u"50000");
    EXPECT_EQ(report.cell(false, 35, changes), u"rate change");
    EXPECT_EQ(report.cell(false, 36, rateInForce), u"9.5");
    // The widest cell of a column: the longest text, or for sums of money the most whole digits.
    for (std::size_t c = 0; c < report.columns(false).size(); ++c) {
        const bool money = report.columns(false)[c].kind == CellKind::Money;
        auto width = [&](std::size_t r) {
            const Text text = report.cell(false, r, c);
            return money ? std::min(text.find(u'.'), text.size()) : text.size();
        };
        std::size_t most = 0;
        for (std::size_t r = 0; r < rows.size(); ++r) most = std::max(most, width(r));
        EXPECT_EQ(width(report.widestRow(false, c)), most) << "column " << c;
    }
}

// A regular payment marks every row it is paid with, and only those.
TEST(PlanReport, RegularPaymentsMarkTheirRows) {
    const PlanReport report =
        reportOf(Mortgage, {std::nullopt, {extra(3, 5, u"1000", Keep::Term), prepay(4, u"10", Keep::Term)}});
    const std::size_t changes = column(report, false, "Changes");
    const std::vector<std::u16string> expected = {
        u"", u"", u"regular payment", u"prepayment, regular payment", u"regular payment", u""};
    for (std::size_t r = 0; r < expected.size(); ++r) EXPECT_EQ(report.cell(false, r, changes), expected[r]) << r;
    EXPECT_EQ(report.cell(true, 0, column(report, true, "Changes")), u"prepayment, regular payment");
    EXPECT_TRUE(report.marked(true, 0));
    EXPECT_FALSE(report.marked(true, 1));
    EXPECT_EQ(report.changes().rows[0][2].text, u"Regular payment to installment 5");
}

// The years add up to the plan's totals, each ending where its last row ends.
TEST(PlanReport, YearsAddUpToThePlan) {
    for (const LoanFigures& loan : {Mortgage, calculated(u"20000", u"104", u"52", u"6")}) {
        const PlanReport report = reportOf(loan, {std::nullopt, {prepay(40, u"1000"), extra(45, std::nullopt, u"20")}});
        const std::vector<PlanRow>& rows = report.result().rows;
        ExactDecimal paid, interest, principal;
        int next = 1;
        for (const PlanYear& y : report.years()) {
            EXPECT_EQ(y.firstK, next);
            next = y.lastK + 1;
            paid += exact(y.payment) + exact(y.extra);
            interest += exact(y.interest);
            principal += exact(y.principal) + exact(y.extra);
            EXPECT_EQ(y.outstanding, rows[static_cast<std::size_t>(y.lastK) - 1].outstanding);
            EXPECT_EQ(y.rate, rows[static_cast<std::size_t>(y.lastK) - 1].rate);
        }
        EXPECT_EQ(next, rows.back().k + 1);
        EXPECT_EQ(paid, exact(report.comparison().yours.paid));
        EXPECT_EQ(interest, exact(report.comparison().yours.interest));
        EXPECT_EQ(principal, exact(loan.principal));
    }
}

// Each change with its installment's date, what it keeps, and whether it went into the figures.
TEST(PlanReport, ChangesSayWhetherTheyApply) {
    const PlanReport report = reportOf(Mortgage, {parseDate("2027-01-31"),
                                                  {prepay(12, u"50000"), rate(36, u"9.5", Keep::Instalment),
                                                   extra(300, std::nullopt, u"10", Keep::Term)}});
    const TextTable table = report.changes();
    ASSERT_EQ(table.columns.size(), 6u);
    EXPECT_EQ(table.columns[0].title, "After installment");
    ASSERT_EQ(table.rows.size(), 3u);
    const std::vector<Cell> first = {
        {u"12", CellKind::Whole},    {u"2027-12-31", CellKind::Day},        {u"Prepayment", CellKind::Words},
        {u"50000", CellKind::Money}, {u"the installment", CellKind::Words}, {u"yes", CellKind::Words}};
    EXPECT_EQ(table.rows[0], first);
    EXPECT_EQ(table.rows[1][1].text, u"2029-12-31");
    EXPECT_EQ(table.rows[1][2].text, u"Rate change");
    EXPECT_EQ(table.rows[1][3], (Cell{u"9.5", CellKind::Percent}));
    EXPECT_EQ(table.rows[2][2].text, u"Regular payment to the end");
    EXPECT_EQ(table.rows[2][4].text, u"the term");
    EXPECT_EQ(table.rows[2][5].text, report.result().changes[2].reason);
    EXPECT_FALSE(table.rows[2][5].text.empty());
    // Before any figures: the same changes, with no word on whether they apply.
    const TextTable unknown = planChanges(report.plan(), u"12", nullptr);
    ASSERT_EQ(unknown.rows.size(), 3u);
    EXPECT_EQ(unknown.rows[0][1].text, u"2027-12-31");
    for (const std::vector<Cell>& row : unknown.rows) EXPECT_EQ(row[5].text, u"");
}

// The cells of a summary row, each with the words before its figure.
std::vector<std::u16string> summaryRow(const PlanReport& report, std::u16string_view caption) {
    for (const std::vector<Cell>& row : report.summary().rows) {
        if (row.front().text != caption) continue;
        std::vector<std::u16string> cells;
        for (std::size_t i = 1; i < row.size(); ++i) cells.push_back(row[i].before + row[i].text);
        return cells;
    }
    ADD_FAILURE() << toUtf8(caption);
    return {};
}

// The summary, one column a plan: a saving that is a cost says so, an option that cannot be
// computed says that.
TEST(PlanReport, SummarySaysCostsAsCosts) {
    const PlanReport borrowers = reportOf(Mortgage, Borrowers);
    const TextTable summary = borrowers.summary();
    std::vector<std::string> columns;
    for (const ColumnCaption& c : summary.columns) columns.emplace_back(c.title);
    EXPECT_EQ(columns, (std::vector<std::string>{"Summary", "As it stands", "Your plan", "Keeping the installment",
                                                 "Keeping the term"}));
    EXPECT_EQ(summaryRow(borrowers, u"Number of installments"),
              (std::vector<std::u16string>{u"240", u"158", u"158", u"240"}));
    EXPECT_EQ(summaryRow(borrowers, u"Date of the last installment")[1], u"2040-03-01");
    EXPECT_EQ(summaryRow(borrowers, u"Time saved")[1], u"6 years 10 months");
    EXPECT_EQ(summaryRow(borrowers, u"Installment at the start")[0], u"2249.31");
    EXPECT_EQ(summaryRow(borrowers, u"Interest saved")[0], u"0");

    // A rate rise that keeps the installment costs installments, time and interest.
    const PlanReport rise = reportOf(Mortgage, {parseDate("2027-02-01"), {rate(36, u"9.5")}});
    EXPECT_EQ(summaryRow(rise, u"Installments saved")[1], u"18 more installments");
    EXPECT_EQ(summaryRow(rise, u"Time saved")[1], u"1 year 6 months longer");
    EXPECT_TRUE(summaryRow(rise, u"Interest saved")[1].starts_with(u"extra interest "));
    EXPECT_EQ(u"-" + summaryRow(rise, u"Interest saved")[1].substr(15), rise.comparison().yours.interestSaved);

    // No count keeps the installment at 30 %: that option cannot be computed; without dates there
    // is no date and no time saved.
    const PlanReport steep = reportOf(Mortgage, {std::nullopt, {rate(120, u"30", Keep::Term)}});
    EXPECT_EQ(summaryRow(steep, u"Number of installments")[2], u"cannot be computed");
    EXPECT_EQ(summaryRow(steep, u"Total paid")[2], u"");
    EXPECT_EQ(summaryRow(steep, u"Number of installments")[3], u"240");
    for (const std::vector<Cell>& row : steep.summary().rows)
        EXPECT_TRUE(row.front().text != u"Time saved" && row.front().text != u"Date of the last installment");
}

// A comparison taken in two steps is the one comparePlan takes at once; until its options are
// there, the summary says they are to come.
TEST(PlanReport, OptionsComputedBesideThePlan) {
    for (const Plan& plan :
         {Borrowers, Plan{std::nullopt, {rate(120, u"30", Keep::Term)}}, Plan{}, Plan{parseDate("2027-02-01"), {}}}) {
        PlanComparer comparer(Mortgage, plan);
        auto first = comparer.plan();
        ASSERT_TRUE(std::holds_alternative<PlanComparison>(first));
        PlanReport report(Mortgage, plan, std::get<PlanComparison>(std::move(first)), true);
        if (!plan.changes.empty()) {
            EXPECT_EQ(summaryRow(report, u"Number of installments")[2], u"...");
            EXPECT_EQ(summaryRow(report, u"Total paid")[3], u"...");
        }
        report.addOptions(comparer);
        const PlanReport atOnce = reportOf(Mortgage, plan);
        ASSERT_EQ(report.summary().rows.size(), atOnce.summary().rows.size());
        for (std::size_t r = 0; r < atOnce.summary().rows.size(); ++r)
            EXPECT_EQ(report.summary().rows[r], atOnce.summary().rows[r]) << r;
        EXPECT_EQ(report.result().rows.size(), atOnce.result().rows.size());
    }
}

class PlanCsvForms : public testing::TestWithParam<CsvConvention> {};

// The header row first, then the rows, then after an empty line each the changes and the summary,
// every figure a number under the convention.
TEST_P(PlanCsvForms, HeaderRowFirstThenChangesAndSummary) {
    const CsvConvention& f = GetParam();
    const PlanReport report = reportOf(Mortgage, Borrowers);
    for (const bool byYear : {false, true}) {
        SCOPED_TRACE(byYear ? "by year" : "by installment");
        const std::vector<Row> lines = readCsv(planCsv(report, byYear, f.form), f.separator);
        const std::vector<PlanColumn>& columns = report.columns(byYear);
        const std::size_t rows = report.rowCount(byYear);
        ASSERT_EQ(lines.size(), 1 + rows + 1 + 1 + 2 + 1 + 1 + report.summary().rows.size());
        for (std::size_t c = 0; c < columns.size(); ++c) EXPECT_EQ(lines[0][c], columns[c].caption.title);
        for (std::size_t r = 1; r <= rows; ++r) {
            ASSERT_EQ(lines[r].size(), columns.size());
            for (std::size_t c = 0; c < columns.size(); ++c) {
                const CellKind kind = columns[c].kind;
                if (kind == CellKind::Money || kind == CellKind::Percent || kind == CellKind::Whole) {
                    EXPECT_TRUE(number(lines[r][c], f.decimalSign)) << r << ", " << c << ": " << lines[r][c];
                }
            }
        }
        EXPECT_EQ(lines[rows + 1], Row{""});
        EXPECT_EQ(lines[rows + 2][0], "After installment");
        EXPECT_EQ(lines[rows + 3][3], "50000");
        EXPECT_EQ(number(lines[rows + 4][3], f.decimalSign), 9.5);
        EXPECT_EQ(lines[rows + 5], Row{""});
        EXPECT_EQ(lines[rows + 6][0], "Summary");
        EXPECT_EQ(lines[rows + 7][0], "Number of installments");
    }
    // A reason with the separator or quotes in it is one field.
    const PlanReport refused = reportOf(Mortgage, {std::nullopt, {prepay(3, u"999999")}});
    const std::vector<Row> lines = readCsv(planCsv(refused, false, f.form), f.separator);
    EXPECT_EQ(lines[refused.rowCount(false) + 3][5], toUtf8(refused.result().changes[0].reason));
}

INSTANTIATE_TEST_SUITE_P(Spreadsheets, PlanCsvForms, testing::ValuesIn(SpreadsheetConventions),
                         [](const auto& info) { return std::string(info.param.name); });

// The clipboard's text: the selected rows under the header, then the changes and the summary.
TEST(PlanTsv, SelectedRowsThenChangesAndSummary) {
    const PlanReport report = reportOf(Mortgage, {std::nullopt, {prepay(12, u"50000")}});
    std::istringstream text(planTsv(report, {11, 12}, false, ','));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1 + 2 + 1 + 2 + 1 + 1 + report.summary().rows.size());
    EXPECT_TRUE(lines[0].starts_with("Installment\tYear\tPeriod\tPayment\tExtra payment\t"));
    EXPECT_EQ(lines[1], "12\t1\t12\t2249,31\t50000\t1842,94\t406,37\t195318,29\t9\tprepayment");
    EXPECT_TRUE(lines[2].starts_with("13\t2\t1\t"));
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[5], "12\t\tPrepayment\t50000\tthe installment\tyes");
    EXPECT_EQ(lines[7], "Summary\tAs it stands\tYour plan\tKeeping the installment\tKeeping the term");
}

}  // namespace
