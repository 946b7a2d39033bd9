// The number-text conversions: tables of texts and values, error cases in tables of their own.
#include "runtime/conversions.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <iomanip>
#include <ostream>
#include <random>
#include <vector>

#include "runtime/errors.h"
#include "runtime/exact_decimal.h"
#include "runtime/float_check.h"

using namespace morvelin;

namespace {

// Runs f and turns the outcome into a number that a test can compare: the code of the RuntimeError
// it raised, or 0 when it returned normally. The result of f is dropped. An exception of another
// type is not caught here, so it reaches the test framework and fails the test.
int errorOf(auto&& f) {
    try {
        f();
    } catch (const RuntimeError& e) {
        return e.code();
    }
    return 0;
}

// One row for the readers, strict and lenient. The rows of StrictNumberRefuses put 0 in `value`,
// which that test does not look at.
struct TextCase {
    const char* name;
    const char16_t* text;
    double value;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextCase. Seventeen significant digits tell any two different doubles apart, so a mismatch in
// the last bit is visible in a failure.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name << ": \"" << toUtf8(c.text) << "\" -> " << std::setprecision(17) << c.value;
}

// The comparison is exact, with no tolerance: a reader that is one unit off in the last bit fails.
// As -0.0 == 0.0, the negativeZero row checks the magnitude and not the sign.
class StrictNumberReads : public testing::TestWithParam<TextCase> {};
TEST_P(StrictNumberReads, Value) { EXPECT_EQ(StrictNumber(GetParam().text), GetParam().value); }
// The long rows sit where doubles run out of exactness. 9007199254740993 is 2^53 + 1, halfway
// between two doubles, and goes to the even one, 9007199254740992. 10^22 is the largest power of
// ten that a double holds exactly, hence the rows with E22 and E23. A text too small for a double,
// 1E-400, reads as 0 and is no error.
INSTANTIATE_TEST_SUITE_P(Texts, StrictNumberReads,
                         testing::Values(TextCase{"whole", u"100000", 100000}, TextCase{"decimal", u"12.5", 12.5},
                                         TextCase{"trailingPoint", u"5.", 5}, TextCase{"leadingPoint", u".5", 0.5},
                                         TextCase{"blanksAround", u"  7.25 ", 7.25}, TextCase{"signs", u"-3", -3},
                                         TextCase{"plus", u"+3", 3}, TextCase{"exponent", u"1.5E+3", 1500},
                                         TextCase{"exponentLower", u"2e-2", 0.02}, TextCase{"leadingZeros", u"005", 5},
                                         TextCase{"tiny", u"1E-400", 0},
                                         TextCase{"largestExactDigits", u"9007199254740992", 9007199254740992.0},
                                         TextCase{"digitsBeyond2To53", u"9007199254740993", 9007199254740992.0},
                                         TextCase{"exactPowerOfTen", u"1.5E22", 1.5e22},
                                         TextCase{"inexactPowerOfTen", u"1.5E23", 1.5e23},
                                         TextCase{"manyDecimals", u"0.000000000000000000000123", 1.23e-22},
                                         TextCase{"negativeZero", u"-0.00", -0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Texts that are not one whole number raise 13. Empty and blank texts belong here too, whereas
// LenientNumber reads an empty text as 0.
class StrictNumberRefuses : public testing::TestWithParam<TextCase> {};
TEST_P(StrictNumberRefuses, WithTypeMismatch) {
    EXPECT_EQ(errorOf([&] { StrictNumber(GetParam().text); }), 13);
}
// Each text breaks off or goes on where a number may not: "5E" has no digits after the exponent
// letter, "1 2" has a blank inside, though blanks around a number are accepted, and "1,5" uses a
// comma, which is not taken as a decimal sign.
INSTANTIATE_TEST_SUITE_P(Texts, StrictNumberRefuses,
                         testing::Values(TextCase{"empty", u"", 0}, TextCase{"point", u".", 0},
                                         TextCase{"blanks", u"   ", 0}, TextCase{"twoPoints", u"1.2.3", 0},
                                         TextCase{"letters", u"12a", 0}, TextCase{"bareExponent", u"5E", 0},
                                         TextCase{"innerBlank", u"1 2", 0}, TextCase{"sign", u"-", 0},
                                         TextCase{"comma", u"1,5", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// A well-formed number that is too large raises 6, not the 13 of a malformed text. The second text
// has no exponent: its 401 nines alone pass the double range of about 1.8E308, so the size must be
// noticed from the digits as well.
TEST(StrictNumber, OverflowsBeyondTheDoubleRange) {
    EXPECT_EQ(errorOf([] { StrictNumber(u"1E400"); }), 6);
    EXPECT_EQ(errorOf([] { StrictNumber(u"-9" + Text(400, u'9')); }), 6);
}

// Takes the longest start of the text that is a number and ignores the rest, raising nothing:
// "1.2.3" gives 1.2 and "abc" gives 0.
class LenientNumberReads : public testing::TestWithParam<TextCase> {};
TEST_P(LenientNumberReads, LongestLeadingNumber) { EXPECT_EQ(LenientNumber(GetParam().text), GetParam().value); }
// An exponent letter counts only with digits behind it, so "5E" gives 5 while "5E2x" gives 500.
// Too large a number is held at DBL_MAX with its sign, where StrictNumber would raise 6.
INSTANTIATE_TEST_SUITE_P(Texts, LenientNumberReads,
                         testing::Values(TextCase{"empty", u"", 0}, TextCase{"point", u".", 0},
                                         TextCase{"letters", u"abc", 0}, TextCase{"prefix", u"12abc", 12},
                                         TextCase{"blanks", u"  3.5x", 3.5}, TextCase{"twoPoints", u"1.2.3", 1.2},
                                         TextCase{"bareExponent", u"5E", 5}, TextCase{"exponent", u"5E2x", 500},
                                         TextCase{"huge", u"1E999", DBL_MAX}, TextCase{"negHuge", u"-1E999", -DBL_MAX}),
                         [](const auto& info) { return std::string(info.param.name); });

// The reverse of TextCase: the double goes in and the text is what must come out.
struct FormatCase {
    const char* name;
    double value;
    const char16_t* text;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name << ": " << std::setprecision(17) << c.value << " -> \"" << toUtf8(c.text) << "\"";
}

// The expected text is wrapped in Text so that the characters are compared, not two pointers.
class NumberTextWrites : public testing::TestWithParam<FormatCase> {};
TEST_P(NumberTextWrites, Text) { EXPECT_EQ(NumberText(GetParam().value), Text(GetParam().text)); }
// The text has at most 15 significant digits, which hides binary noise: 0.1 + 0.2 is written 0.3.
// The notation follows the rounded figure, so 999999999999999.9 becomes 1E+15 although it lies
// below 1E15. At the small end 0.0001 stays fixed and 0.00001 turns into 1E-05. A tie at the
// sixteenth digit goes to the even digit: 123456789012345.5 ends in 6, 123456789012344.5 in 4.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberTextWrites,
    testing::Values(
        FormatCase{"difference", 105499.08 - 100000, u"5499.08"},
        FormatCase{"fifteenNines", 999999999999999, u"999999999999999"}, FormatCase{"exponentFrom1E15", 1e15, u"1E+15"},
        FormatCase{"exponentDigits", 1234567890123456, u"1.23456789012346E+15"}, FormatCase{"zero", 0, u"0"},
        FormatCase{"negativeZero", -0.0, u"0"}, FormatCase{"noTrailingZero", 6793.40, u"6793.4"},
        FormatCase{"belowOne", 0.25, u"0.25"}, FormatCase{"negative", -0.02, u"-0.02"},
        FormatCase{"smallFixed", 0.0001, u"0.0001"}, FormatCase{"smallExponent", 0.00001, u"1E-05"},
        FormatCase{"sum", 0.1 + 0.2, u"0.3"}, FormatCase{"roundsUpToExponent", 999999999999999.9, u"1E+15"},
        FormatCase{"bigExponent", 1.5e300, u"1.5E+300"}, FormatCase{"tinyExponent", 2.5e-300, u"2.5E-300"},
        FormatCase{"sixteenthDigitTieToEvenUp", 123456789012345.5, u"123456789012346"},
        FormatCase{"sixteenthDigitTieToEvenDown", 123456789012344.5, u"123456789012344"},
        FormatCase{"sixteenthDigitAboveHalf", 12345678901234.75, u"12345678901234.8"},
        FormatCase{"smallestScaled", 1e-8, u"1E-08"}, FormatCase{"belowTheScaled", 9.99999999999999954e-9, u"1E-08"},
        FormatCase{"rate", 0.1200002 * 100, u"12.00002"}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither has a text: both raise 6, the overflow code, rather than giving a word such as "NaN"
// that could land in a field.
TEST(NumberText, RefusesInfinityAndNaN) {
    EXPECT_EQ(errorOf([] { NumberText(INFINITY); }), 6);
    EXPECT_EQ(errorOf([] { NumberText(NAN); }), 6);
}

// Every text the program writes must read back, strictly and leniently, to the value it shows.
TEST(NumberText, ReadsBackThroughBothParsers) {
    // The seed is fixed, so a failure comes back on the next run with the same library.
    std::mt19937_64 random(2026);
    // The exponents run from below the smallest normal double up to its largest decade, so that
    // very small, ordinary and very large figures are all drawn.
    std::uniform_int_distribution<int> exponent(-320, 308);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    for (int i = 0; i < 20000; ++i) {
        const double x = mantissa(random) * std::pow(10.0, exponent(random));
        // With exponent 308 a factor above about 1.8 overflows to infinity, which NumberText
        // refuses.
        if (!std::isfinite(x)) continue;
        const Text t = NumberText(x);
        // Compared with the text and not with x: the text keeps 15 digits, so reading it back may
        // give a neighbour of x.
        const double strict = StrictNumber(t);
        ASSERT_EQ(strict, LenientNumber(t)) << toUtf8(t);
        // Writing the value read must give the same text again, so that a figure does not drift
        // when it is shown and read repeatedly.
        ASSERT_EQ(NumberText(strict), t) << toUtf8(t);
    }
}

// The rate search reads its candidates back as shown, without writing the text.
TEST(ShownValue, IsTheReadingOfNumberText) {
    // DBL_MAX is a case of its own: cut to 15 digits it is written 1.79769313486232E+308, which is
    // beyond the double range, and LenientNumber brings it back to DBL_MAX. ShownValue has to do
    // the same without the text.
    std::vector<double> values = {0,    -0.0,  1,       0.115,  0.005, 1e-8, 1e-9, 99999999999999.95,
                                  1e15, -1e15, DBL_MIN, DBL_MAX};
    std::mt19937_64 random(2027);
    std::uniform_int_distribution<int> exponent(-320, 308);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    for (int i = 0; i < 20000; ++i) values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    // i % 26 - 10 spreads the exponents evenly over -10 to 15, the range around fixed notation
    // that the wide draw above seldom hits.
    for (int i = 0; i < 20000; ++i) values.push_back(mantissa(random) * std::pow(10.0, i % 26 - 10));
    // Repeated subtraction gathers rounding errors, so these roughly ten thousand values are
    // slightly off their four-decimal figures, as the candidates of a search that steps downwards
    // are.
    for (double v = 1; v >= 0.000000001; v -= 0.0001) values.push_back(v);
    for (const double v : values) {
        if (!std::isfinite(v)) continue;
        ASSERT_EQ(ShownValue(v), LenientNumber(NumberText(v))) << std::setprecision(17) << v;
    }
    EXPECT_EQ(errorOf([] { ShownValue(INFINITY); }), 6);
}

// A value, the number of decimals to keep and the double that must result.
struct RoundCase {
    const char* name;
    double value;
    int digits;
    double rounded;
};

void PrintTo(const RoundCase& c, std::ostream* os) {
    *os << c.name << ": " << std::setprecision(17) << c.value << " to " << c.digits << " digits -> " << c.rounded;
}

class RoundDigitsRounds : public testing::TestWithParam<RoundCase> {};
TEST_P(RoundDigitsRounds, Value) { EXPECT_EQ(RoundDigits(GetParam().value, GetParam().digits), GetParam().rounded); }
// A tie is judged on the decimal figure, not on the bits. 2.675 is stored slightly below the tie,
// yet rounds to 2.68, the even neighbour; 1.005 goes to 1.0 for the same reason. In computedTie
// the added 1e-11 lies beyond the 15 digits shown, so the value still counts as a tie and goes
// down to the even 105499.06.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundDigitsRounds,
    testing::Values(RoundCase{"tieToEvenDown", 0.125, 2, 0.12}, RoundCase{"tieToEvenUp", 0.375, 2, 0.38},
                    RoundCase{"decimalTie", 2.675, 2, 2.68}, RoundCase{"decimalTieEven", 1.005, 2, 1.0},
                    RoundCase{"computedTie", 105499.065 + 1e-11, 2, 105499.06}, RoundCase{"notATie", 0.1251, 2, 0.13},
                    RoundCase{"whole", 100000.0127, 0, 100000}, RoundCase{"wholeTieEven", 2.5, 0, 2},
                    RoundCase{"wholeTieOdd", 3.5, 0, 4}, RoundCase{"carry", 9.9999, 3, 10},
                    RoundCase{"negative", -5.4567, 3, -5.457}, RoundCase{"belowHalfUnit", 0.004, 2, 0},
                    RoundCase{"halfUnitTie", 0.005, 2, 0}, RoundCase{"aboveHalfUnit", 0.0051, 2, 0.01},
                    RoundCase{"large", 1e20, 2, 1e20}, RoundCase{"interest", 123.4567, 3, 123.457}),
    [](const auto& info) { return std::string(info.param.name); });

// A field's text is read strictly before it is rounded.
TEST(RoundDigits, OfAStrictlyReadText) {
    EXPECT_EQ(RoundDigits(StrictNumber(u"8791.588"), 2), 8791.59);
    // LenientNumber would read "." as 0 and the rounding would succeed, so the 13 shows that the
    // strict reading stops the bad text first.
    EXPECT_EQ(errorOf([] { RoundDigits(StrictNumber(u"."), 2); }), 13);
}

// RoundedText takes a shorter way to the same text: ties, carries into a new digit, signs, the
// edges of fixed notation and random figures, at every number of decimals.
TEST(RoundedText, IsNumberTextOfRoundDigits) {
    // Picked by hand: ties, stored slightly off or with noise added, carries such as 9.9999,
    // negative values that round to zero, and the ends of the double range.
    std::vector<double> values = {0.125, 2.675,   1.005,  105499.065 + 1e-11, 9.9999,           -5.4567,
                                  0.005, -0.005,  0.0049, 999999999999.995,   99999999999999.5, 1e20,
                                  -1e-7, DBL_MIN, DBL_MAX};
    // Thousandths from -20 to 20. Those ending in 5 are ties at two decimals, such as 0.125;
    // adding 0.005 makes ties of those ending in 0, this time with the noise of a binary sum.
    for (int i = -20000; i <= 20000; ++i) {
        values.push_back(i / 1000.0);
        values.push_back(i / 1000.0 + 0.005);
    }
    for (int e = -8; e <= 20; ++e) {
        const double p = std::pow(10.0, e);
        // 9.995 to two decimals and 0.999995 to five are ties that carry into a new leading digit,
        // giving 10 and 1. 4.5 and 0.5 are ties at whole numbers. The powers shift all of these
        // across both ends of fixed notation.
        for (double f : {1.0, 0.999995, 9.995, 4.5, 5.0, 0.5}) {
            values.push_back(p * f);
            values.push_back(-p * f);
        }
        // The doubles right beside a power of ten: with 15 digits they are shown as the power
        // itself, though a test on the raw value puts one of them below it.
        values.push_back(std::nextafter(p, 0.0));
        values.push_back(std::nextafter(p, DBL_MAX));
    }
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int i = 0; i < 20000; ++i) values.push_back(unit(random) * std::pow(10.0, i % 30 - 10));
    // Both sides are turned into UTF-8 so that a failure prints readable text. RoundDigits with
    // NumberText is the reference, so a change to either one moves what is expected here.
    for (double v : values)
        for (int n = 0; n <= 5; ++n)
            ASSERT_EQ(toUtf8(RoundedText(v, n)), toUtf8(NumberText(RoundDigits(v, n)))) << v << " to " << n;
    EXPECT_EQ(errorOf([] { RoundedText(INFINITY, 2); }), 6);
}

// Input and result are texts because a double could not hold rows such as
// 12345678901234567890123456.789.
struct DecimalRoundCase {
    const char* name;
    const char16_t* text;
    int places;
    const char16_t* rounded;
};

void PrintTo(const DecimalRoundCase& c, std::ostream* os) {
    *os << c.name << ": " << toUtf8(c.text) << " to " << c.places << " places -> " << toUtf8(c.rounded);
}

// Rounding of exact decimals follows RoundDigits (a tie to the even digit), on texts of any size and
// in either notation, with no double in between.
class ExactDecimalRounds : public testing::TestWithParam<DecimalRoundCase> {};
// The parse may yield nothing; the assertion ends the test before an empty result is dereferenced.
TEST_P(ExactDecimalRounds, Text) {
    const auto value = ExactDecimal::parse(GetParam().text);
    ASSERT_TRUE(value);
    EXPECT_EQ(toUtf8(value->rounded(GetParam().places).text()), toUtf8(GetParam().rounded));
}
// Unlike NumberText, the result is written out in full: 2.09E+30 gives 31 digits and no exponent.
// A negative figure that rounds to zero loses its sign, so -0.004 gives "0". Negative ties go to
// the even digit as well: -48.115 becomes -48.12, -0.125 becomes -0.12.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExactDecimalRounds,
    testing::Values(
        DecimalRoundCase{"fewerPlacesUnchanged", u"1875.5", 2, u"1875.5"},
        DecimalRoundCase{"wholeUnchanged", u"100000", 2, u"100000"},
        DecimalRoundCase{"tieToEvenDown", u"0.125", 2, u"0.12"}, DecimalRoundCase{"tieToEvenUp", u"0.375", 2, u"0.38"},
        DecimalRoundCase{"decimalTieTheDoubleMisses", u"2.675", 2, u"2.68"},
        DecimalRoundCase{"notATie", u"0.12500001", 2, u"0.13"}, DecimalRoundCase{"negativeTie", u"-0.125", 2, u"-0.12"},
        DecimalRoundCase{"negativeUp", u"-1458.3333333", 2, u"-1458.33"},
        DecimalRoundCase{"negativeAway", u"-48.115", 2, u"-48.12"},
        DecimalRoundCase{"carryIntoNewDigit", u"999999.995", 2, u"1000000"},
        DecimalRoundCase{"belowHalfACent", u"0.004", 2, u"0"},
        DecimalRoundCase{"negativeBelowHalfACent", u"-0.004", 2, u"0"},
        DecimalRoundCase{"smallExponent", u"1.5E-05", 2, u"0"}, DecimalRoundCase{"tinyExponent", u"7E-300", 2, u"0"},
        DecimalRoundCase{"largeExponent", u"2.09E+30", 2, u"2090000000000000000000000000000"},
        DecimalRoundCase{"negativeLargeExponent", u"-1.47E+28", 2, u"-14700000000000000000000000000"},
        DecimalRoundCase{"allDigitsKept", u"12345678901234567890123456.789", 2, u"12345678901234567890123456.79"},
        DecimalRoundCase{"thirtyEightDigitsCut", u"0.12345678901234567890123456789012345678", 0, u"0"},
        DecimalRoundCase{"toWhole", u"2.5", 0, u"2"}, DecimalRoundCase{"toWholeOdd", u"3.5", 0, u"4"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WholeNumber, RoundsHalvesToEvenWithinRange) {
    EXPECT_EQ(WholeNumber16(2.5), 2);
    EXPECT_EQ(WholeNumber16(3.5), 4);
    EXPECT_EQ(WholeNumber16(-2.5), -2);
    EXPECT_EQ(WholeNumber16(u" 32767 "), 32767);
    EXPECT_EQ(WholeNumber16(-32768.4), -32768);
    EXPECT_EQ(WholeNumber32(2147483647.0), 2147483647);
    EXPECT_EQ(errorOf([] { WholeNumber16(32767.5); }), 6);
    EXPECT_EQ(errorOf([] { WholeNumber16(-32769); }), 6);
    EXPECT_EQ(errorOf([] { WholeNumber32(3e9); }), 6);
    EXPECT_EQ(errorOf([] { WholeNumber16(u"x"); }), 13);
}

// FloorOf goes down and not towards zero, so -0.5 gives -1. TrimSpaces leaves inner blanks alone,
// and a text of blanks becomes empty.
TEST(Conversions, TrimFloorWhole) {
    EXPECT_EQ(TrimSpaces(u"  12 5  "), u"12 5");
    EXPECT_EQ(TrimSpaces(u"   "), u"");
    EXPECT_EQ(FloorOf(-0.5), -1);
    EXPECT_EQ(FloorOf(12.99), 12);
    EXPECT_EQ(WholeText(-42), u"-42");
}

// Dividing by zero raises 11, except 0 / 0, which raises 6 like an overflow. A power without a
// real result, such as -8 to 0.5, raises 6 too. The last line makes sure that an ordinary quotient
// passes through unchanged.
TEST(FloatCheck, RaisesTheDocumentedErrors) {
    EXPECT_EQ(errorOf([] { checked::div(1, 0); }), 11);
    EXPECT_EQ(errorOf([] { checked::div(0, 0); }), 6);
    EXPECT_EQ(errorOf([] { checked::pow(2, 1100); }), 6);
    EXPECT_EQ(errorOf([] { checked::mul(DBL_MAX, 2); }), 6);
    EXPECT_EQ(errorOf([] { checked::add(DBL_MAX, DBL_MAX); }), 6);
    EXPECT_EQ(errorOf([] { checked::sub(-DBL_MAX, DBL_MAX); }), 6);
    EXPECT_EQ(errorOf([] { checked::pow(-8, 0.5); }), 6);
    EXPECT_EQ(checked::div(1, 4), 0.25);
}

}  // namespace
