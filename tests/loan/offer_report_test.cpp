// The offers compared as texts: a column an offer, a row a figure; the cheapest said in words; the
// exports in both forms of CSV and as tab-separated text; the discounted flows as a table.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "loan/offer_export.h"
#include "loan/offer_report.h"
#include "runtime/conversions.h"

namespace {

using namespace morvelin;

const OfferLoan ThisLoan{u"100000", u"12", u"12", Quote::Rate, u"10"};

// This loan; a longer loan at a lower rate, which costs more in all; a shorter one with a fee; and
// one that cannot be computed once this loan's principal is cut below its fee.
OfferComparison comparison(const OfferLoan& thisLoan = ThisLoan) {
    OfferList list;
    EXPECT_FALSE(list.add(u"long", {u"100000", u"24", u"12", Quote::Rate, u"9"}));
    EXPECT_FALSE(
        list.add({u"fee", {u"100000", u"12", u"12", Quote::Rate, u"9.5"}, {UpfrontFee{u"100"}, u"0", u"0", {}}}));
    return list.compare(thisLoan);
}

std::vector<std::string> texts(const OfferColumn& c) {
    std::vector<std::string> out;
    for (const Cell& cell : c.cells) out.push_back(toUtf8(cell.text));
    return out;
}

TEST(OfferColumns, AFigureARow) {
    const std::vector<OfferColumn> columns = offerColumns(comparison());
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(toUtf8(columns[0].who), "This loan");
    EXPECT_EQ(toUtf8(columns[2].who), "Offer 2");
    EXPECT_EQ(toUtf8(columns[2].title), "fee");
    EXPECT_EQ(texts(columns[0]), (std::vector<std::string>{"8791.59", "12", "105499.08", "5499.08", "0", "5499.08",
                                                           "105499.08", "100000", "10.00", "10.5"}));
    EXPECT_EQ(columns[0].cells[1].kind, CellKind::Whole);
    EXPECT_EQ(columns[0].cells[AprRow].kind, CellKind::Percent);
    EXPECT_EQ(columns[0].cells[CostRow].kind, CellKind::Money);
    EXPECT_TRUE(columns[2].lowestApr != columns[1].lowestApr || !columns[1].lowestApr);
}

struct CheapestRow {
    const char* name;
    OfferLoan thisLoan;
    const char* words;
};

class Cheapest : public testing::TestWithParam<CheapestRow> {};

TEST_P(Cheapest, SaidInWords) {
    const CheapestRow& r = GetParam();
    const OfferComparison c = comparison(r.thisLoan);
    EXPECT_EQ(toUtf8(cheapestWords(c)), r.words);
    const std::vector<OfferColumn> columns = offerColumns(c);
    for (std::size_t n = 0; n < columns.size(); ++n) {
        EXPECT_EQ(columns[n].lowestApr, c.byApr == n);
        EXPECT_EQ(columns[n].lowestCost, c.byCost == n);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Offers, Cheapest,
    testing::Values(CheapestRow{"apart", ThisLoan,
                                "Lowest APR: Offer 1, \"long\". Lowest total cost of credit: Offer 2, \"fee\"."},
                    CheapestRow{"one_for_both",
                                {u"100000", u"12", u"12", Quote::Rate, u"5"},
                                "Lowest APR and lowest total cost of credit: This loan."},
                    CheapestRow{"this_loan_cannot_be_computed",
                                {u"", u"12", u"12", Quote::Rate, u"10"},
                                "Lowest APR: Offer 1, \"long\". Lowest total cost of credit: Offer 2, \"fee\"."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cheapest, NoneWhenNothingCanBeComputed) {
    OfferList list;
    EXPECT_EQ(toUtf8(cheapestWords(list.compare({u"", u"", u"12", Quote::Rate, u""}))),
              "No offer can be computed, so none is the cheapest.");
}

struct ExportRow {
    const char* name;
    std::string (*write)(const OfferComparison&);
    const char* text;
};

class Export : public testing::TestWithParam<ExportRow> {};

TEST_P(Export, TheFiguresThenTheCheapest) { EXPECT_EQ(GetParam().write(comparison()), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Offers, Export,
    testing::Values(
        ExportRow{"csv_decimal_point", [](const OfferComparison& c) { return offersCsv(c); },
                  "Figure,This loan,long,fee\r\n"
                  "Installment,8791.59,4568.47,8768.35\r\n"
                  "Number of installments,12,24,12\r\n"
                  "Total of installments,105499.08,109643.28,105220.2\r\n"
                  "Interest,5499.08,9643.28,5220.2\r\n"
                  "Fees,0,0,100\r\n"
                  "Total cost of credit,5499.08,9643.28,5320.2\r\n"
                  "Total paid,105499.08,109643.28,105320.2\r\n"
                  "Amount financed,100000,100000,99900\r\n"
                  "APR,10.00,9.00,9.69\r\n"
                  "APRC,10.5,9.4,10.1\r\n"
                  "\r\n"
                  "\"Lowest APR: Offer 1, \"\"long\"\". Lowest total cost of credit: Offer 2, \"\"fee\"\".\"\r\n"},
        ExportRow{"csv_decimal_comma",
                  [](const OfferComparison& c) { return offersCsv(c, CsvForm::SemicolonDecimalComma); },
                  "Figure;This loan;long;fee\r\n"
                  "Installment;8791,59;4568,47;8768,35\r\n"
                  "Number of installments;12;24;12\r\n"
                  "Total of installments;105499,08;109643,28;105220,2\r\n"
                  "Interest;5499,08;9643,28;5220,2\r\n"
                  "Fees;0;0;100\r\n"
                  "Total cost of credit;5499,08;9643,28;5320,2\r\n"
                  "Total paid;105499,08;109643,28;105320,2\r\n"
                  "Amount financed;100000;100000;99900\r\n"
                  "APR;10,00;9,00;9,69\r\n"
                  "APRC;10,5;9,4;10,1\r\n"
                  "\r\n"
                  "\"Lowest APR: Offer 1, \"\"long\"\". Lowest total cost of credit: Offer 2, \"\"fee\"\".\"\r\n"},
        ExportRow{"tsv_with_a_message",
                  [](const OfferComparison&) {
                      return offersTsv(comparison({u"50", u"0", u"12", Quote::Rate, u"10"}));
                  },
                  "Figure\tThis loan\tlong\tfee\n"
                  "Installment\tcannot be computed\t4568.47\t8768.35\n"
                  "Number of installments\t\t24\t12\n"
                  "Total of installments\t\t109643.28\t105220.2\n"
                  "Interest\t\t9643.28\t5220.2\n"
                  "Fees\t\t0\t100\n"
                  "Total cost of credit\t\t9643.28\t5320.2\n"
                  "Total paid\t\t109643.28\t105320.2\n"
                  "Amount financed\t\t100000\t99900\n"
                  "APR\t\t9.00\t9.69\n"
                  "APRC\t\t9.4\t10.1\n"
                  "\n"
                  "Lowest APR: Offer 1, \"long\". Lowest total cost of credit: Offer 2, \"fee\".\n"
                  "This loan\tThis loan: the number of installments must be a whole number from 1 to 9999.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Export, FileName) { EXPECT_EQ(offersFileName(comparison(), "csv"), "offers-3.csv"); }

struct FlowsTableRow {
    const char* name;
    Offer offer;
    std::vector<std::string> header;
    std::vector<std::string> first;  // the payout's row, then the first installment's
    std::vector<std::string> second;
    std::vector<std::string> sum;
};

class FlowsTable : public testing::TestWithParam<FlowsTableRow> {};

std::vector<std::string> rowTexts(const std::vector<Cell>& row) {
    std::vector<std::string> out;
    for (const Cell& c : row) out.push_back(toUtf8(c.text));
    return out;
}

TEST_P(FlowsTable, PayoutInstalmentsAndTheirSum) {
    const FlowsTableRow& r = GetParam();
    const auto figures = computeOffer(r.offer, u"Offer 1");
    const auto flows = discountedFlows(r.offer, std::get<OfferFigures>(figures));
    const TextTable t = flowsTable(std::get<DiscountedFlows>(flows));
    std::vector<std::string> header;
    for (const ColumnCaption& c : t.columns) header.emplace_back(c.title);
    EXPECT_EQ(header, r.header);
    EXPECT_EQ(rowTexts(t.rows[0]), r.first);
    EXPECT_EQ(rowTexts(t.rows[1]), r.second);
    EXPECT_EQ(rowTexts(t.rows.back()), r.sum);
    EXPECT_EQ(t.rows.size(), std::get<OfferFigures>(figures).count + 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Offers, FlowsTable,
    testing::Values(
        FlowsTableRow{"by_installment",
                      {u"plain", ThisLoan, {}},
                      {"Installment", "Unit-periods", "Payment", "Discount factor", "Present value"},
                      {"payout", "0.0000", "100000", "1.0000000000", "100000"},
                      {"1", "1.0000", "8791.59", "0.9917355147", "8718.93"},
                      {"sum of the payments", "", "", "", "100000"}},
        FlowsTableRow{
            "dated",
            {u"dated", ThisLoan, {{}, u"0", u"0", OfferDates{*parseDate("2026-01-15"), *parseDate("2026-03-01")}}},
            {"Installment", "Date", "Unit-periods", "Payment", "Discount factor", "Present value"},
            {"payout", "2026-01-15", "0.0000", "100000", "1.0000000000", "100000"},
            {"1", "2026-03-01", "1.5667", "8791.59", "0.9881208549", "8687.15"},
            {"sum of the payments", "", "", "", "", "100000"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
