/*
 * Pins down how text turns into numbers and back. TextToNumber reads the longest leading decimal
 * number. TextToInt truncates that toward zero and saturates at the int32 limits. NumberToText and
 * TruthToText write values back as text. ParseUnitCount accepts only whole counts in ASCII or
 * full-width digits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/text/TextNumber.h"

using namespace quillaro;

// A leading space and a single sign are taken. An exponent counts only when digits follow it, so
// "1e" stays 1 and "1e+2x" gives 100. Hex, commas, full-width digits and a second sign end the
// number or give 0.
TEST(TextToNumber, ReadsTheLongestLeadingDecimalNumber) {
    struct Case {
        const char16_t* text;
        double expected;
    };
    const Case cases[] = {
        {u"12abc", 12},  {u"3.7", 3.7},   {u"-2", -2},     {u"", 0},      {u"abc", 0},     {u"2.9", 2.9},
        {u"1e3", 1000},  {u".5", 0.5},    {u"+4", 4},      {u" 7", 7},    {u"1e", 1},      {u"1e+2x", 100},
        {u"-.25", -0.25}, {u"5.", 5},     {u".", 0},       {u"-", 0},     {u"+-3", 0},     {u"0x10", 0},
        {u"１２", 0},    {u"2.5e-1", 0.25}, {u"3,5", 3},    {u"真", 0},    {u"7 8", 7},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TextToNumber(QString::fromUtf16(c.text)), c.expected) << QString::fromUtf16(c.text).toStdString();
}

// An exponent too large overflows to infinity and one too small underflows to zero. TextToInt
// clamps both signs to the int32 limits, and so does a plain digit string past them; NaN truncates
// to 0.
TEST(TextToNumber, HugeExponentsSaturateWhenTruncated) {
    EXPECT_TRUE(std::isinf(TextToNumber(QStringLiteral("1e999"))));
    EXPECT_EQ(TextToNumber(QStringLiteral("1e-999")), 0.0);
    EXPECT_EQ(TextToInt(QStringLiteral("1e999")), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(TextToInt(QStringLiteral("-1e999")), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(TextToInt(QStringLiteral("99999999999")), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(TruncateToInt(std::nan("")), 0);
}

// Truncation goes toward zero, so -2.9 gives -2, not -3.
TEST(TextToInt, TruncatesTowardZero) {
    EXPECT_EQ(TextToInt(QStringLiteral("2.9")), 2);
    EXPECT_EQ(TextToInt(QStringLiteral("-2.9")), -2);
    EXPECT_EQ(TextToInt(QStringLiteral("3.7")), 3);
    EXPECT_EQ(TextToInt(QStringLiteral("abc")), 0);
}

// Whole values print without a point at least up to 2000000001, while 1e20 comes out in exponent
// form. Other reals keep 13 significant digits.
TEST(NumberToText, WholeNumbersPlainOtherReals13Digits) {
    EXPECT_EQ(NumberToText(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(NumberToText(3.0), QStringLiteral("3"));
    EXPECT_EQ(NumberToText(-2.0), QStringLiteral("-2"));
    EXPECT_EQ(NumberToText(0.0), QStringLiteral("0"));
    EXPECT_EQ(NumberToText(1.0 / 3.0), QStringLiteral("0.3333333333333"));
    EXPECT_EQ(NumberToText(3.5), QStringLiteral("3.5"));
    EXPECT_EQ(NumberToText(2000000001.0), QStringLiteral("2000000001"));
    EXPECT_EQ(NumberToText(1e20), QStringLiteral("1e+20"));
    EXPECT_EQ(TruthToText(true), QStringLiteral("真"));
    EXPECT_EQ(TruthToText(false), QStringLiteral("假"));
}

// What the prize settings window takes as a unit count: whole numbers in
// ASCII or full-width digits up to two thousand million, nothing as 0.
TEST(ParseUnitCount, TakesWholeNumbersInDigitsAndRefusesEverythingElse) {
    struct Case {
        const char16_t* typed;
        std::optional<int32_t> count;
    };
    // Blanks, including ideographic spaces, are trimmed, and nothing at all counts as 0. Leading
    // zeros and mixed ASCII and full-width digits are allowed up to 2000000000. Signs, points,
    // exponents, separators, letters and digits of other scripts are refused.
    const Case cases[] = {
        {u"50", 50},
        {u"0", 0},
        {u"", 0},
        {u"   ", 0},
        {u" 7 ", 7},
        {u"\u30008\u3000", 8},  // ideographic spaces around it
        {u"007", 7},
        {u"５０", 50},
        {u"1５", 15},
        {u"2000000000", 2000000000},
        {u"２０００００００００", 2000000000},
        {u"0000000000002000000000", 2000000000},
        {u"2000000001", std::nullopt},
        {u"99999999999999999999999", std::nullopt},
        {u"五十", std::nullopt},
        {u"50个", std::nullopt},
        {u"1O", std::nullopt},  // letter O
        {u"-1", std::nullopt},
        {u"+5", std::nullopt},
        {u"2.5", std::nullopt},
        {u"5.", std::nullopt},
        {u"1e3", std::nullopt},
        {u"1,000", std::nullopt},
        {u"1 000", std::nullopt},
        {u"0x10", std::nullopt},
        {u"٥", std::nullopt},  // a digit of another script
        {u"５０个", std::nullopt},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromUtf16(c.typed);
        EXPECT_EQ(ParseUnitCount(typed), c.count) << typed.toStdString();
    }
}
