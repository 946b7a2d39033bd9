// The schedule's CSV files read back as a spreadsheet reads them, under each convention: the
// header row first, every figure a number, the columns adding up to the loan's totals.
#include "loan/schedule_export.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "loan/captions.h"
#include "tests/loan/csv_reader.h"

namespace {

using namespace morvelin;
using morvelin::test::CsvConvention;
using morvelin::test::number;
using morvelin::test::readCsv;
using morvelin::test::Row;
using morvelin::test::SpreadsheetConventions;

Schedule scheduleOf(LoanFigures loan) {
    auto result = computeSchedule(loan);
    EXPECT_TRUE(std::holds_alternative<Schedule>(result));
    return std::get<Schedule>(std::move(result));
}

// 100000 over 12 months at 10 %, as a calculation leaves it.
const LoanFigures Typical{u"100000", u"12", u"12", u"10", u"8791.59", u"105499.08", u"5499.08"};

class CsvForms : public testing::TestWithParam<CsvConvention> {};

TEST_P(CsvForms, ReadBackAsNumbersThatAddUp) {
    const CsvConvention& f = GetParam();
    const Schedule schedule = scheduleOf(Typical);
    const std::vector<Row> rows = readCsv(scheduleCsv(schedule, false, f.form), f.separator);
    ASSERT_EQ(rows.size(), 14u);  // the header row, then rows 0 to 12
    ASSERT_EQ(rows[0].size(), InstalmentColumns.size());
    for (size_t c = 0; c < InstalmentColumns.size(); ++c) EXPECT_EQ(rows[0][c], InstalmentColumns[c].title);
    double payments = 0, interest = 0, principal = 0;
    for (size_t r = 1; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), InstalmentColumns.size()) << "row " << r;
        for (size_t c = 0; c < rows[r].size(); ++c) {
            if (rows[r][c].empty()) continue;  // row 0 has no instalment of its own
            EXPECT_TRUE(number(rows[r][c], f.decimalSign)) << "row " << r << ", column " << c << ": " << rows[r][c];
        }
        if (r == 1) continue;
        payments += *number(rows[r][3], f.decimalSign);
        interest += *number(rows[r][4], f.decimalSign);
        principal += *number(rows[r][5], f.decimalSign);
    }
    EXPECT_NEAR(payments, 105499.08, 1e-6);
    EXPECT_NEAR(interest, 5499.08, 1e-6);
    EXPECT_NEAR(principal, 100000, 1e-6);

    const std::vector<Row> years = readCsv(scheduleCsv(schedule, true, f.form), f.separator);
    ASSERT_EQ(years.size(), 2u);
    EXPECT_EQ(years[0][0], YearColumns[0].title);
    EXPECT_EQ(number(years[1][3], f.decimalSign), 105499.08);
}

TEST_P(CsvForms, TheNoteIsALastColumn) {
    const CsvConvention& f = GetParam();
    // 1,000,000 over 9999 months at 0.5 %: the rounded instalment repays a little too much.
    const Schedule schedule = scheduleOf({u"1000000", u"9999", u"12", u"0.5", u"423.24", u"4231976.76", u"3231976.76"});
    ASSERT_TRUE(schedule.note);
    const std::vector<Row> rows = readCsv(scheduleCsv(schedule, false, f.form), f.separator);
    ASSERT_EQ(rows.size(), 10001u);
    EXPECT_EQ(rows[0].back(), "Note");
    EXPECT_EQ(rows[9998].back(), "");
    EXPECT_EQ(rows[9999].back(), toUtf8(schedule.note->message));  // instalment 9998, quoted whole
    EXPECT_EQ(rows[10000].back(), "see installment 9998");
    EXPECT_TRUE(number(rows[10000][5], f.decimalSign));
}

INSTANTIATE_TEST_SUITE_P(Spreadsheets, CsvForms, testing::ValuesIn(SpreadsheetConventions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScheduleTsv, FiguresWithTheDecimalSign) {
    const Schedule schedule = scheduleOf(Typical);
    EXPECT_EQ(scheduleTsv(schedule, {1}, false, ',').substr(scheduleTsv(schedule, {}, false, ',').size()),
              "1\t1\t1\t8791,59\t833,33\t7958,26\t96707,49\t92041,74\t4665,75\t8791,59\t7958,26\t833,33\n");
}

TEST(ScheduleFileName, TheLoansFigures) {
    EXPECT_EQ(scheduleFileName({u"250000", u"240", u"12", u"9", u"", u"", u""}, false, "csv"),
              "schedule-250000-240x12-9.csv");
    EXPECT_EQ(scheduleFileName(Typical, true, "pdf"), "schedule-by-year-100000-12x12-10.pdf");
    // Nothing but digits and points of a figure reaches the name.
    EXPECT_EQ(scheduleFileName({u" 1/../2 ", u"", u"12", u"8.5", u"", u"", u""}, false, "csv"),
              "schedule-1_.._2-0x12-8.5.csv");
}

}  // namespace
