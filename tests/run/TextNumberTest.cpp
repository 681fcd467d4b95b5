#include "TextNumber.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

struct ReadCase {
    std::string text;
    double expected;
};

void PrintTo(const ReadCase& readCase, std::ostream* out)
{
    *out << '"' << readCase.text.substr(0, 40) << (readCase.text.size() > 40 ? "...\"" : "\"");
}

class ReadLeadingNumberTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadLeadingNumberTest, ReadsTheLeadingNumber)
{
    const double value = ReadLeadingNumber(GetParam().text);
    EXPECT_EQ(value, GetParam().expected);
    // Zero is always a positive zero, whatever sign the text had.
    EXPECT_EQ(std::signbit(value), std::signbit(GetParam().expected));
}

const std::string Zeros500(500, '0');

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadLeadingNumberTest,
    testing::Values(
        // Signs, blanks, points.
        ReadCase{"8", 8.0}, ReadCase{"+60", 60.0}, ReadCase{"-3", -3.0}, ReadCase{" \t-\t2.5 ", -2.5},
        ReadCase{" 1 000", 1000.0}, ReadCase{"- 5", -5.0}, ReadCase{".5", 0.5}, ReadCase{"5.", 5.0},
        ReadCase{"-.25", -0.25}, ReadCase{"-0", 0.0}, ReadCase{"0.1", 0.1},
        // Exponents, and an "e" that does not start one.
        ReadCase{"1e3", 1000.0}, ReadCase{"2.5E-2", 0.025}, ReadCase{"5.e3", 5000.0},
        ReadCase{"1 e +3", 1000.0}, ReadCase{"1e", 1.0}, ReadCase{"1e+", 1.0}, ReadCase{"1e-x", 1.0},
        ReadCase{"7E.5", 7.0},
        // Where reading stops.
        ReadCase{"12abc", 12.0}, ReadCase{"1,5", 1.0}, ReadCase{"1.2.3", 1.2}, ReadCase{"3-4", 3.0},
        ReadCase{"0x1A", 0.0},
        // No leading number.
        ReadCase{"", 0.0}, ReadCase{"abc", 0.0}, ReadCase{"e5", 0.0}, ReadCase{"--3", 0.0},
        ReadCase{"+-3", 0.0}, ReadCase{"-", 0.0}, ReadCase{".", 0.0}, ReadCase{"-.e1", 0.0},
        ReadCase{"inf", 0.0}, ReadCase{"nan", 0.0}, ReadCase{"-infinity", 0.0},
        // Beyond the double range at either end.
        ReadCase{"1e999", DBL_MAX}, ReadCase{"-1e999", -DBL_MAX},
        ReadCase{"1e99999999999999999999999", DBL_MAX}, ReadCase{"1e-999", 0.0}, ReadCase{"-1e-999", 0.0},
        ReadCase{"4.9406564584124654e-324", DBL_TRUE_MIN}, ReadCase{"1.7976931348623157e308", DBL_MAX},
        ReadCase{"0e99999", 0.0},
        // Long mantissas against exponents of the other sign: 1e-401 and 1e400.
        ReadCase{"0." + Zeros500 + "1e100", 0.0}, ReadCase{"1" + Zeros500 + "e-100", DBL_MAX},
        ReadCase{"0." + Zeros500 + "1e600", 1e99},
        // Exact rounding: 2^53 + 1 lies halfway between two doubles and goes to the even one unless a later
        // digit, however far away, tips it over.
        ReadCase{"9007199254740993", 9007199254740992.0},
        ReadCase{"9007199254740993." + std::string(9000, '0') + "1", 9007199254740994.0},
        // Ten thousand characters.
        ReadCase{"0." + std::string(9998, '3'), 1.0 / 3.0}, ReadCase{std::string(10000, '9'), DBL_MAX},
        ReadCase{std::string(10000, 'x'), 0.0},
        // Bytes of UTF-8 texts are never part of a number.
        ReadCase{"3\xC2\xB0", 3.0},
        ReadCase{"\xC3\xA9"
                 "5",
                 0.0},
        ReadCase{"1\xE2\x80\xAF"
                 "000",
                 1.0},
        ReadCase{"\xEF\xBC\x95", 0.0}));

struct SeparatorCase {
    std::string text;
    const char* localeDecimalPoint;
    double expected;
};

void PrintTo(const SeparatorCase& separatorCase, std::ostream* out)
{
    *out << '"' << separatorCase.text << "\" where the locale writes \"" << separatorCase.localeDecimalPoint
         << '"';
}

class ReadWithLocaleSeparatorTest : public testing::TestWithParam<SeparatorCase> {};

TEST_P(ReadWithLocaleSeparatorTest, ReadsACommaAsThePointOnlyWhereTheLocaleWritesOne)
{
    EXPECT_EQ(ReadLeadingNumber(GetParam().text, GetParam().localeDecimalPoint), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadWithLocaleSeparatorTest,
    testing::Values(
        // Either separator where the locale writes a comma; the rest of the rule as with the point.
        SeparatorCase{"4,5", ",", 4.5}, SeparatorCase{"4.5", ",", 4.5}, SeparatorCase{"-,25", ",", -0.25},
        SeparatorCase{" 1 , 5 ", ",", 1.5}, SeparatorCase{"5,", ",", 5.0},
        SeparatorCase{"2,5e3", ",", 2500.0}, SeparatorCase{"2,5E-1x", ",", 0.25},
        SeparatorCase{",", ",", 0.0}, SeparatorCase{",e1", ",", 0.0},
        // One point only: a second one of either kind ends the number, as does a comma in the exponent.
        SeparatorCase{"1,2,3", ",", 1.2}, SeparatorCase{"1,2.3", ",", 1.2}, SeparatorCase{"1.2,3", ",", 1.2},
        SeparatorCase{"1e2,5", ",", 100.0},
        // The point is no group separator: "1.000" is one even where a comma is the decimal point.
        SeparatorCase{"1.000", ",", 1.0},
        // Where the locale writes a point, or any other separator, a comma ends the number.
        SeparatorCase{"4,5", ".", 4.0}, SeparatorCase{"-,25", ".", 0.0}, SeparatorCase{"2,5e3", ".", 2.0},
        SeparatorCase{"4.5", ".", 4.5}, SeparatorCase{"4,5", "\xD9\xAB", 4.0}));

struct FormCase {
    std::string text;
    const char* localeDecimalPoint;
    TextForm form;
    double value;
};

void PrintTo(const FormCase& formCase, std::ostream* out)
{
    *out << '"' << formCase.text << "\" where the locale writes \"" << formCase.localeDecimalPoint << '"';
}

class ReadNumberTest : public testing::TestWithParam<FormCase> {};

TEST_P(ReadNumberTest, TellsWhetherTheTextIsWhollyTheNumberRead)
{
    const NumberRead read = ReadNumber(GetParam().text, GetParam().localeDecimalPoint);
    EXPECT_EQ(read.form, GetParam().form);
    EXPECT_EQ(read.value, GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadNumberTest,
    testing::Values(
        // Wholly a number, blanks and an exponent included.
        FormCase{"8", ".", TextForm::Number, 8.0}, FormCase{" 1 000 ", ".", TextForm::Number, 1000.0},
        FormCase{"5.", ".", TextForm::Number, 5.0}, FormCase{"2e3", ".", TextForm::Number, 2000.0},
        FormCase{"4,5", ",", TextForm::Number, 4.5}, FormCase{"1e999", ".", TextForm::Number, DBL_MAX},
        // A number and then something that cannot continue it: a typo, a group separator the reader does not
        // take, a comma where the locale writes a point, an "e" without digits.
        FormCase{"6o", ".", TextForm::LeadingNumber, 6.0},
        FormCase{"1.000.000", ",", TextForm::LeadingNumber, 1.0},
        FormCase{"1,5", ".", TextForm::LeadingNumber, 1.0}, FormCase{"5e", ".", TextForm::LeadingNumber, 5.0},
        FormCase{"8 m", ".", TextForm::LeadingNumber, 8.0},
        // No number at the start, and nothing at all.
        FormCase{"abc", ".", TextForm::NoNumber, 0.0}, FormCase{"-", ".", TextForm::NoNumber, 0.0},
        FormCase{".", ".", TextForm::NoNumber, 0.0}, FormCase{"x5", ".", TextForm::NoNumber, 0.0},
        FormCase{"", ".", TextForm::Blank, 0.0}, FormCase{" \t ", ".", TextForm::Blank, 0.0}));

TEST(ToFloatSaturatedTest, RoundsToNearestFloat)
{
    EXPECT_EQ(ToFloatSaturated(0.1), 0.1f);
    EXPECT_EQ(ToFloatSaturated(-8.0), -8.0f);
    EXPECT_EQ(ToFloatSaturated(1e-300), 0.0f);
}

TEST(ToFloatSaturatedTest, HoldsTheFloatRangeAtItsEnds)
{
    EXPECT_EQ(ToFloatSaturated(static_cast<double>(FLT_MAX)), FLT_MAX);
    EXPECT_EQ(ToFloatSaturated(-static_cast<double>(FLT_MAX)), -FLT_MAX);
    EXPECT_EQ(ToFloatSaturated(std::nextafter(static_cast<double>(FLT_MAX), DBL_MAX)), FLT_MAX);
    EXPECT_EQ(ToFloatSaturated(1e39), FLT_MAX);
    EXPECT_EQ(ToFloatSaturated(DBL_MAX), FLT_MAX);
    EXPECT_EQ(ToFloatSaturated(-DBL_MAX), -FLT_MAX);
    EXPECT_EQ(ToFloatSaturated(-std::numeric_limits<double>::infinity()), -FLT_MAX);
}

struct TwoDecimalsCase {
    double value;
    const char* separator;
    const char* expected;
};

void PrintTo(const TwoDecimalsCase& formatCase, std::ostream* out)
{
    *out << formatCase.value << " with \"" << formatCase.separator << '"';
}

class FormatTwoDecimalsTest : public testing::TestWithParam<TwoDecimalsCase> {};

TEST_P(FormatTwoDecimalsTest, WritesTwoDecimals)
{
    EXPECT_EQ(FormatTwoDecimals(GetParam().value, GetParam().separator), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatTwoDecimalsTest,
    testing::Values(TwoDecimalsCase{6.0899, ".", "6.09"}, TwoDecimalsCase{0.0, ".", "0.00"},
                    TwoDecimalsCase{1234.5, ".", "1234.50"}, TwoDecimalsCase{0.004, ".", "0.00"},
                    TwoDecimalsCase{0.996, ".", "1.00"}, TwoDecimalsCase{-2.345678, ".", "-2.35"},
                    TwoDecimalsCase{-0.004, ".", "0.00"}, TwoDecimalsCase{-0.0, ".", "0.00"},
                    TwoDecimalsCase{1234567.891, ".", "1234567.89"}, TwoDecimalsCase{6.0899, ",", "6,09"},
                    TwoDecimalsCase{-0.5, ",", "-0,50"},
                    TwoDecimalsCase{1e20, ".", "100000000000000000000.00"}));

TEST(FormatTwoDecimalsTest, WritesTheLargestDouble)
{
    const std::string text = FormatTwoDecimals(-DBL_MAX, ".");
    EXPECT_EQ(text.size(), 1 + 309 + 3u);
    EXPECT_EQ(text.substr(0, 6), "-17976");
    EXPECT_EQ(text.substr(text.size() - 3), ".00");
}

struct WholeNumberCase {
    double value;
    const char* expected;
};

void PrintTo(const WholeNumberCase& formatCase, std::ostream* out)
{
    *out << formatCase.value;
}

class FormatWholeNumberTest : public testing::TestWithParam<WholeNumberCase> {};

TEST_P(FormatWholeNumberTest, RoundsDown)
{
    EXPECT_EQ(FormatWholeNumber(GetParam().value), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatWholeNumberTest,
                         testing::Values(WholeNumberCase{-2.5, "-3"}, WholeNumberCase{0.7, "0"},
                                         WholeNumberCase{-0.0, "0"}, WholeNumberCase{0.0, "0"},
                                         WholeNumberCase{-0.2, "-1"}, WholeNumberCase{12.999, "12"},
                                         WholeNumberCase{-7.0, "-7"},
                                         WholeNumberCase{123456789.5, "123456789"},
                                         WholeNumberCase{1e20, "100000000000000000000"}));

}  // namespace
