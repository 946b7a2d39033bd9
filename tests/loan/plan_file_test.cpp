// Plan files as bytes: what the reader refuses and the words it says why in, where in the file it
// is; the files of version 1 and of version 2 that read as the same plan; and the files written in
// version 2 for every mode, which read back as they were.
#include "loan/plan_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <variant>

#include "tests/loan/plan_changes.h"

namespace {

using namespace morvelin;
using namespace std::string_literals;
using morvelin::test::prepay;

std::string sample(const std::string& name) {
    std::ifstream in(MORVELIN_PLANS_DIR "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), {}};
}

// What the reader says of `bytes`: why it refuses them, or "opens".
std::string verdict(std::string_view bytes) {
    const auto read = readPlanFile(bytes);
    const auto* why = std::get_if<Text>(&read);
    return why ? toUtf8(*why) : "opens";
}

// `text` with the first `part` of it put as `as`.
std::string with(const std::string& part, const std::string& as, std::string text) {
    const std::size_t at = text.find(part);
    EXPECT_NE(at, std::string::npos) << part;
    return at == std::string::npos ? text : text.replace(at, part.size(), as);
}

// A plan of version 2 on one line, and the same in version 1; the cases put a part of it otherwise.
const std::string Plan2 =
    R"({"format": "morvelin-plan", "version": 2, )"
    R"("loan": {"mode": "instalment", "principal": "250000", "count": "240", "perYear": "12", "rate": "9"}, )"
    R"("firstInstalment": "2027-02-01", "changes": [{"after": 12, "kind": "prepayment", "amount": "50000", )"
    R"("keep": "instalment"}]})";
const std::string Plan1 =
    with(R"("version": 2)", R"("version": 1)", with(R"("instalment")", R"("Equated Installment")", Plan2));

std::string with(const std::string& part, const std::string& as) { return with(part, as, Plan2); }

// An object of 20 keys, then the third again on a line of its own.
std::string manyKeysAndOneTwice() {
    std::string text = "{";
    for (int k = 1; k <= 20; ++k) text += "\"k" + std::to_string(k) + "\": 1, ";
    return text + "\n\"k3\": 1}";
}

struct Verdict {
    const char* name;
    std::string bytes;
    const char* verdict;
};

void PrintTo(const Verdict& v, std::ostream* os) { *os << v.name; }

class Refused : public testing::TestWithParam<Verdict> {};

TEST_P(Refused, SaysWhatIsWrongAndWhere) { EXPECT_EQ(verdict(GetParam().bytes), GetParam().verdict); }

const auto Name = [](const testing::TestParamInfo<Verdict>& info) { return std::string(info.param.name); };

INSTANTIATE_TEST_SUITE_P(
    Text, Refused,
    testing::Values(
        Verdict{"empty", "", "it is empty"}, Verdict{"blank", " \r\n\t ", "it is empty"},
        Verdict{"a_byte_order_mark_alone", "\xEF\xBB\xBF\n", "it is empty"},
        Verdict{"text_after_a_nul", Plan2 + "\n\0{\"changes\": []}"s, "it has a NUL byte at line 2, column 1"},
        Verdict{"a_nul_in_a_key", "{\"format\"\0: 1}"s, "it has a NUL byte at line 1, column 10"},
        Verdict{"latin_1", "{\n  \"format\": \"caf\xE9\"\n}", "it is not UTF-8 text (line 2, column 17)"},
        Verdict{"columns_are_characters", "{\"caf\xC3\xA9\": \xFF}", "it is not UTF-8 text (line 1, column 10)"},
        Verdict{"an_encoded_surrogate", "{\"a\": \"\xED\xA0\x80\"}", "it is not UTF-8 text (line 1, column 8)"},
        Verdict{"an_overlong_form", "{\"a\": \"\xE0\x80\xAF\"}", "it is not UTF-8 text (line 1, column 8)"},
        Verdict{"a_sequence_cut_short", "{\"a\": \"\xE2\x82", "it is not UTF-8 text (line 1, column 8)"},
        Verdict{"utf_16", "\xFF\xFE{\0\"\0"s, "it is UTF-16 text, not UTF-8"}),
    Name);

INSTANTIATE_TEST_SUITE_P(
    Json, Refused,
    testing::Values(
        Verdict{"a_token_out_of_place", "\xEF\xBB\xBF{\n  \"format\" \"morvelin-plan\"}",
                "it has a JSON syntax error at line 2, column 12"},
        Verdict{"no_token", "{\"format\": morvelin}", "it has a JSON syntax error at line 1, column 12"},
        Verdict{"a_value_after_the_value", "{} []", "it has a JSON syntax error at line 1, column 4"},
        Verdict{"cut_short", "{\"format\": \"morvelin-plan\",\n", "its JSON is cut short at line 2, column 1"},
        Verdict{"a_trailing_comma", "{\"a\": 1,}", "it has a JSON syntax error at line 1, column 9"},
        Verdict{"a_leading_zero", "{\"a\": 01}", "it has a JSON syntax error at line 1, column 8"},
        Verdict{"a_tab_in_a_string", "{\"a\": \"b\tc\"}", "it has a JSON syntax error at line 1, column 9"},
        Verdict{"an_unknown_escape", R"({"a": "\x"})", "it has a JSON syntax error at line 1, column 9"},
        Verdict{"a_lone_surrogate", R"({"a": "\udc00"})", "it has a JSON syntax error at line 1, column 8"},
        Verdict{"no_object", "[]", "it is not a JSON object"},
        Verdict{"beyond_a_double", "{\"format\": \"morvelin-plan\",\n \"version\": 1e400}",
                "it has a number too large at line 2, column 13"},
        Verdict{"beyond_64_bits", "{\"format\": \"morvelin-plan\",\n \"version\": 99999999999999999999}",
                "it has a number too large at line 2, column 13"},
        Verdict{"beyond_64_bits_at_the_end", "-99999999999999999999", "it has a number too large at line 1, column 1"},
        Verdict{"a_key_twice", "{\"changes\": [],\n \"changes\": []}",
                "it gives the key \"changes\" a second time at line 2, column 2"},
        Verdict{"a_key_twice_in_the_loan", with(R"("rate": "9")", R"("rate": "9", "rate": "9.5")"),
                "it gives the key \"rate\" a second time at line 1, column 143"},
        Verdict{"a_key_twice_in_version_1", with(R"("changes": [)", R"("changes": [], "changes": [)", Plan1),
                "it gives the key \"changes\" a second time at line 1, column 201"},
        Verdict{"a_key_twice_among_many", manyKeysAndOneTwice(),
                "it gives the key \"k3\" a second time at line 2, column 1"},
        Verdict{"an_escaped_key_twice", "[{\"a\": 1,\n  \"a\\\"\": 2, \"a\\\"\": 3}]",
                "it gives the key \"a\\\"\" a second time at line 2, column 13"},
        Verdict{"cut_short_after_a_number", "{\"version\": 2", "its JSON is cut short at line 1, column 14"},
        Verdict{"a_key_that_breaks_off", R"({"a": 1, "b\q": 2})", "it has a JSON syntax error at line 1, column 13"},
        Verdict{"a_string_where_a_colon_belongs", "{\"a\": \"b\",\n  \"c\" \"\\q\"}",
                "it has a JSON syntax error at line 2, column 7"},
        Verdict{"a_string_where_a_comma_belongs", R"([1 "a\q"])", "it has a JSON syntax error at line 1, column 4"},
        Verdict{"a_broken_surrogate_pair", R"(["\ud83d\u0041"])", "it has a JSON syntax error at line 1, column 3"},
        Verdict{"an_escape_cut_short", R"(["\u00)", "its JSON is cut short at line 1, column 7"},
        Verdict{"a_second_byte_order_mark", "\xEF\xBB\xBF\xEF\xBB\xBF{}",
                "it has a JSON syntax error at line 1, column 1"}),
    Name);

INSTANTIATE_TEST_SUITE_P(
    Plans, Refused,
    testing::Values(
        Verdict{"a_later_version", with(R"("version": 2)", R"("version": 3)"),
                "it is of a later version than this Morvelin reads"},
        Verdict{"the_greatest_version", with(R"("version": 2)", R"("version": 18446744073709551615)"),
                "it is of a later version than this Morvelin reads"},
        Verdict{"no_day_of_the_calendar", with("2027-02-01", "2027-02-30"),
                "its first installment 2027-02-30 is not a day of the calendar"},
        Verdict{"no_date", with("2027-02-01", "2027-2-1"), "its first installment is no date of the form YYYY-MM-DD"},
        Verdict{"a_negative_amount", with(R"("50000")", R"("-50000")"),
                "change 1's amount is negative: it must be above 0"},
        Verdict{"a_negative_rate", with(R"("prepayment", "amount": "50000")", R"("rate", "rate": "-9.5")"),
                "change 1's rate is negative: it must be above 0"},
        Verdict{"an_amount_too_long", with(R"("50000")", R"("12345678901234567")"),
                "change 1's amount is too long: more than 16 characters"},
        Verdict{"an_amount_of_no_digits", with(R"("50000")", R"("5e4")"),
                "change 1 has no figure \"amount\" (a text of digits)"},
        Verdict{"a_negative_principal", with(R"("250000")", R"("-250000")"),
                "its loan's figure \"principal\" is negative"},
        Verdict{"a_principal_too_long", with(R"("250000")", R"("12345678901234567")"),
                "its loan's figure \"principal\" is too long: more than 16 characters"},
        Verdict{"a_caption_for_a_mode", with(R"("instalment")", R"("Equated Installment")"),
                "its loan names no mode \"instalment\", \"rate\", \"count\" or \"principal\""},
        Verdict{"a_name_for_a_mode_in_version_1", with(R"("Equated Installment")", R"("instalment")", Plan1),
                "its loan names no mode of the calculator"},
        Verdict{"another_spelling", with("firstInstalment", "firstInstallment"),
                "it has the key \"firstInstallment\", which a plan file does not have"},
        Verdict{"a_figure_the_mode_finds", with(R"("rate": "9")", R"("rate": "9", "instalment": "2249.31")"),
                "its loan has the key \"instalment\", which mode \"instalment\" does not read"},
        Verdict{"a_key_of_another_kind", with(R"("amount": "50000")", R"("amount": "50000", "to": "end")"),
                "change 1 has the key \"to\", which a change of kind \"prepayment\" does not have"},
        Verdict{"a_step_on_a_prepayment", with(R"("amount": "50000")", R"("amount": "50000", "every": 12)"),
                "change 1 has the key \"every\", which a change of kind \"prepayment\" does not have"},
        Verdict{"a_holiday_with_an_amount",
                with(R"("prepayment", "amount": "50000")", R"("holiday", "to": 14, "amount": "1")"),
                "change 1 has the key \"amount\", which a change of kind \"holiday\" does not have"},
        Verdict{"a_holiday_without_an_end", with(R"("prepayment", "amount": "50000")", R"("holiday")"),
                "change 1 has no last installment \"to\""},
        Verdict{"no_day_for_a_change", with(R"("after": 12)", R"("afterDate": "2027-13-01")"),
                "change 1's \"afterDate\" 2027-13-01 is not a day of the calendar"},
        Verdict{"charges_over_100_percent", with("]}", R"(], "charges": {"percent": "2", "allowancePercent": "150"}})"),
                "its charges: The allowance free of charges must be a percent from 0 to 100, with at most 4 decimals."},
        Verdict{"a_kind_of_version_2_in_version_1", with(R"("prepayment")", R"("holiday")", Plan1),
                "change 1 has no kind \"prepayment\", \"extra\" or \"rate\""},
        Verdict{"offers_that_are_no_list", with("]}", R"(], "offers": {}})"), "its offers are not a list"},
        Verdict{"an_offer_of_nothing", with("]}", R"(], "offers": [{}]})"), "offer 1 has no label"}),
    Name);

// An offer of 100,000 over 24 months at 9.5 %, in the list of a plan file; the cases put a part of it
// otherwise.
const std::string AnOffer =
    R"({"label": "Bank B", "principal": "100000", "count": "24", "perYear": "12", "rate": "9.5"})";
std::string withOffers(const std::string& offers) { return with("]}", R"(], "offers": [)" + offers + "]}"); }
std::string withOffer(const std::string& part, const std::string& as) { return withOffers(with(part, as, AnOffer)); }

INSTANTIATE_TEST_SUITE_P(
    Offers, Refused,
    testing::Values(
        Verdict{"an_offer_that_is_no_object", withOffers(AnOffer + ", 1"), "offer 2 is not an object"},
        Verdict{"a_key_of_no_offer", withOffer(R"("rate")", R"("note": "x", "rate")"),
                "offer 1 has the key \"note\", which an offer does not have"},
        Verdict{"no_label", withOffer(R"("label": "Bank B", )", ""), "offer 1 has no label"},
        Verdict{"no_count", withOffer(R"("count": "24", )", ""), "offer 1 has no figure \"count\" (a text of digits)"},
        Verdict{"a_negative_principal", withOffer(R"("100000")", R"("-100000")"), "offer 1's principal is negative"},
        Verdict{"a_principal_too_long", withOffer(R"("100000")", R"("12345678901234567")"),
                "offer 1's principal is too long: more than 16 characters"},
        Verdict{"no_quote", withOffer(R"(, "rate": "9.5")", ""),
                "offer 1 is quoted by neither a \"rate\" nor an \"instalment\""},
        Verdict{"both_quotes", withOffer(R"("rate": "9.5")", R"("rate": "9.5", "instalment": "4600")"),
                "offer 1 is quoted by both a rate and an installment"},
        Verdict{"both_upfront_forms", withOffer(R"("rate")", R"("upfrontFee": "1", "upfrontPercent": "1", "rate")"),
                "offer 1 gives both an upfront fee and an upfront percent"},
        Verdict{"financed_nothing", withOffer(R"("rate")", R"("financed": true, "rate")"),
                "offer 1 has \"financed\" but no upfront fee"},
        Verdict{"financed_as_text", withOffer(R"("rate")", R"("upfrontFee": "1", "financed": "yes", "rate")"),
                "offer 1\'s \"financed\" is neither true nor false"},
        Verdict{"a_payout_alone", withOffer(R"("rate")", R"("payout": "2026-01-15", "rate")"),
                "offer 1 gives a payout day without a first installment's date"},
        Verdict{"no_day_of_the_calendar",
                withOffer(R"("rate")", R"("payout": "2026-02-30", "firstInstalment": "2026-03-01", "rate")"),
                "offer 1\'s \"payout\" 2026-02-30 is not a day of the calendar"},
        Verdict{"a_fee_larger_than_the_principal", withOffer(R"("rate")", R"("eachFee": "100001", "rate")"),
                "its offers: Offer 1: the fee with every installment is larger than the principal."},
        Verdict{"a_rate_of_100", withOffer(R"("9.5")", R"("100")"),
                "its offers: Offer 1: the yearly rate must be a percent from 0 to below 100 with at most 4 "
                "decimals."},
        Verdict{"an_empty_label", withOffer(R"("Bank B")", R"("")"),
                "its offers: Offer 1: the label must not be empty."},
        Verdict{"this_loan_after_an_offer", withOffers(AnOffer + R"(, {"thisLoan": true})"),
                "its offers give this loan's fees and dates after the first entry"},
        Verdict{"this_loan_with_figures", withOffers(R"({"thisLoan": true, "rate": "9"})"),
                "its offers\' entry of this loan has the key \"rate\", which only an offer of its own has: this "
                "loan's figures are the main panel's"},
        Verdict{"this_loan_false", withOffers(R"({"thisLoan": false})"), "its offers\' \"thisLoan\" is not true"},
        Verdict{"this_loans_dates_in_the_wrong_order",
                withOffers(R"({"thisLoan": true, "payout": "2026-03-01", "firstInstalment": "2026-02-01"})"),
                "its offers: This loan: the first installment's date must come after the payout day."}),
    Name);

// 250,000 over 240 months at 9 %, from 2027-02-01, with 50,000 prepaid after the 12th instalment.
const PlanFile Mortgage{{0, {u"250000", u"240", u"12", u"9", std::nullopt}},
                        {parseDate("2027-02-01"), {prepay(12, u"50000")}}};

class Opened : public testing::TestWithParam<Verdict> {};

TEST_P(Opened, AsTheSamePlan) {
    const auto read = readPlanFile(GetParam().bytes);
    ASSERT_TRUE(std::holds_alternative<PlanFile>(read)) << toUtf8(std::get<Text>(read));
    EXPECT_EQ(std::get<PlanFile>(read), Mortgage);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, Opened,
    testing::Values(
        Verdict{"version_2", Plan2, ""}, Verdict{"version_1", Plan1, ""},
        Verdict{"a_byte_order_mark", "\xEF\xBB\xBF" + Plan2, ""},
        Verdict{"no_offers", with("]}", R"(], "offers": []})"), ""},
        Verdict{"escapes",
                with(R"("instalment", "principal": "250000")", R"("\u0069nstalment", "\u0070rincipal": "25\u0030000")"),
                ""},
        Verdict{"version_1_with_keys_of_its_own",
                with("]}", R"(], "offers": [1], "note": {"a": [1e300, "\ud83d\ude00"]}})", Plan1), ""},
        Verdict{"keys_in_another_order",
                R"({"changes": [{"keep": "instalment", "amount": "50000", "kind": "prepayment", "after": 12}], )"
                R"("firstInstalment": "2027-02-01", "loan": {"rate": "9", "perYear": "12", "count": "240", )"
                R"("principal": "250000", "mode": "instalment"}, "version": 2, "format": "morvelin-plan"})",
                ""}),
    Name);

// A loan of each mode in version 2, read as that mode with its four figures, and written again as
// it was read.
struct ModeFile {
    const char* name;
    std::string bytes;
    PlanLoan loan;
};

void PrintTo(const ModeFile& m, std::ostream* os) { *os << m.name; }

class Modes : public testing::TestWithParam<ModeFile> {};

TEST_P(Modes, ReadAndWrittenByName) {
    const ModeFile& m = GetParam();
    const auto read = readPlanFile(m.bytes);
    ASSERT_TRUE(std::holds_alternative<PlanFile>(read)) << toUtf8(std::get<Text>(read));
    EXPECT_EQ(std::get<PlanFile>(read), (PlanFile{m.loan, {}}));
    const std::string written = writePlanFile(std::get<PlanFile>(read));
    EXPECT_NE(written.find("\"version\": 2,"), std::string::npos) << written;
    EXPECT_NE(written.find("\"mode\": \"" + std::string(m.name) + "\""), std::string::npos) << written;
    EXPECT_EQ(readPlanFile(written), read);
}

std::string loanFile(const std::string& loan) {
    return R"({"format": "morvelin-plan", "version": 2, "loan": {)" + loan + "}}";
}

INSTANTIATE_TEST_SUITE_P(
    Names, Modes,
    testing::Values(
        ModeFile{"instalment",
                 loanFile(R"("mode": "instalment", "principal": "1", "count": "2", "perYear": "3", "rate": "4")"),
                 {0, {u"1", u"2", u"3", u"4", std::nullopt}}},
        ModeFile{"rate",
                 loanFile(R"("mode": "rate", "principal": "1", "count": "2", "perYear": "3", "instalment": "5")"),
                 {1, {u"1", u"2", u"3", std::nullopt, u"5"}}},
        ModeFile{"count",
                 loanFile(R"("mode": "count", "principal": "1", "perYear": "3", "rate": "4", "instalment": "5")"),
                 {2, {u"1", std::nullopt, u"3", u"4", u"5"}}},
        ModeFile{"principal",
                 loanFile(R"("mode": "principal", "count": "2", "perYear": "3", "rate": "4", "instalment": "5")"),
                 {3, {std::nullopt, u"2", u"3", u"4", u"5"}}}),
    [](const testing::TestParamInfo<ModeFile>& info) { return std::string(info.param.name); });

// The sample files of version 1 and their twins of version 2 hold the same plans.
class Samples : public testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(Samples, OfBothVersionsReadAlike) {
    const auto one = readPlanFile(sample(GetParam().first));
    ASSERT_TRUE(std::holds_alternative<PlanFile>(one)) << toUtf8(std::get<Text>(one));
    EXPECT_EQ(readPlanFile(sample(GetParam().second)), one);
}

INSTANTIATE_TEST_SUITE_P(Twins, Samples,
                         testing::Values(std::pair{"mortgage.morvelin", "mortgage-v2.morvelin"},
                                         std::pair{"rate-mode.morvelin", "rate-mode-v2.morvelin"}));

// A file of version 1 saved again is written in version 2, as the sample has it: one spelling of
// "instalment" throughout.
// Every kind of change, the charges and changes given by dates are written and read back the same.
TEST(PlanFileWriting, EveryKindReadsBackTheSame) {
    PlanFile file = Mortgage;
    PlanChange yearly = prepay(12, u"1000");
    yearly.kind = ChangeKind::Extra;
    yearly.every = 12;
    PlanChange instalment = prepay(30, u"2500");
    instalment.kind = ChangeKind::Instalment;
    PlanChange holiday{ChangeKind::Holiday, 50, 52, {}, Keep::Term};
    PlanChange interestOnly{ChangeKind::InterestOnly, 1, 1, {}, Keep::Instalment};
    interestOnly.afterDate = parseDate("2031-01-01");
    interestOnly.toDate = parseDate("2031-06-30");
    file.plan.changes = {yearly, instalment, holiday, interestOnly};
    file.plan.charges = PrepaymentCharges{u"2", u"10", {}, u"5000"};
    const std::string written = writePlanFile(file);
    const auto read = readPlanFile(written);
    ASSERT_TRUE(std::holds_alternative<PlanFile>(read)) << toUtf8(std::get<Text>(read));
    interestOnly.to.reset();  // a period given by dates is written by its dates alone
    file.plan.changes.back() = interestOnly;
    EXPECT_EQ(std::get<PlanFile>(read), file);
}

// The offers: this loan's fees and dates first, then each offer with its quote, fees and dates,
// written one a line after the changes and read back the same.
TEST(PlanFileWriting, OffersReadBackTheSame) {
    PlanFile file = Mortgage;
    file.offers.thisLoan = {UpfrontFee{u"500"}, u"0", u"0", {}};
    file.offers.offers = {{u"Bank \"B\"", {u"250000", u"240", u"12", Quote::Rate, u"8.75"}, {}},
                          {u"Broker",
                           {u"250000", u"300", u"12", Quote::Instalment, u"2100"},
                           {UpfrontFee{u"1.5", true, FeeWay::Financed}, u"2.5", u"75",
                            OfferDates{*parseDate("2027-01-10"), *parseDate("2027-02-01")}}}};
    const std::string written = writePlanFile(file);
    EXPECT_NE(written.find(
                  "\n  \"offers\": [\n    {\"thisLoan\": true, \"upfrontFee\": \"500\"},\n    {\"label\": "
                  "\"Bank \\\"B\\\"\", \"principal\": \"250000\", \"count\": \"240\", \"perYear\": \"12\", \"rate\": "
                  "\"8.75\"},\n"),
              std::string::npos)
        << written;
    const auto read = readPlanFile(written);
    ASSERT_TRUE(std::holds_alternative<PlanFile>(read)) << toUtf8(std::get<Text>(read));
    EXPECT_EQ(std::get<PlanFile>(read), file);
    // Without offers, no list at all: the file is as it was before offers were saved.
    EXPECT_EQ(writePlanFile(Mortgage).find("offers"), std::string::npos);
}

TEST(PlanFileWriting, InVersion2) {
    const auto read = readPlanFile(sample("mortgage.morvelin"));
    ASSERT_TRUE(std::holds_alternative<PlanFile>(read));
    const std::string written = writePlanFile(std::get<PlanFile>(read));
    EXPECT_EQ(written, sample("mortgage-v2.morvelin"));
    EXPECT_EQ(written.find("nstallment"), std::string::npos);
}

}  // namespace
