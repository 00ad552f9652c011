/*
 * Holds formatNumber to exact text over a table of doubles, and then to the limits of the buffer
 * it is given. The table fixes when a number is written in fixed form and when with an exponent,
 * how it rounds, and what becomes of trailing zeros and the point. The capacity tests use
 * GuardedText, which surrounds the space handed over with known bytes, so that a write outside it
 * shows afterwards.
 */
#include "text/number_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>

namespace {

// One number and its text. The name also becomes the test's name, so it must be unique and made of
// letters, digits and underscores.
struct FormatCase {
    const char* name;
    double value;
    int digits;
    const char* expected;
};

// GoogleTest prints a failing parameter through this, giving the name instead of the raw bytes of
// the struct.
std::ostream& operator<<(std::ostream& out, const FormatCase& row) {
    return out << row.name;
}

constexpr double infinity = std::numeric_limits<double>::infinity();

// Fixed form serves decimal exponents from -1 to digits - 1, with digits - 1 - exponent decimals.
// So 123.456 with four digits has exponent 2 and one decimal, "123.5", and 99.996 has exponent 1
// and two decimals, 100.00, written "100.". Trailing zeros go but the point stays; with no
// decimals, as in "1000", fixed form has no point at all. Exponential form keeps its point even
// with a single digit.
const FormatCase formatCases[] = {
    // What the heads-up display shows, four digits.
    {"Zero", 0.0, 4, "0."},
    {"FloatEightTenthsWidened", static_cast<double>(0.8f), 4, "0.8"},
    {"TenthsKeepFourDecimals", 0.123456, 4, "0.1235"},
    {"One", 1.0, 4, "1."},
    {"FrameRate", 60.12345, 4, "60.12"},
    {"Hundreds", 123.456, 4, "123.5"},
    {"WholeHundredsKeepThePoint", 200.0, 4, "200."},
    {"ThousandHasNoDecimals", 1000.0, 4, "1000"},
    {"ThousandsRoundToWholeNumbers", 1234.5678, 4, "1235"},
    {"TenThousandIsExponential", 10000.0, 4, "1.e+004"},
    {"AboveTenThousand", 12345.6, 4, "1.235e+004"},
    {"FiveHundredths", 0.05, 4, "5.e-002"},
    {"Hundredths", 0.0345, 4, "3.45e-002"},

    // The form follows the exponent before rounding; the carry lengthens the number.
    {"CarryBelowOneGivesFourDecimalsOfOne", 0.99996, 4, "1."},
    {"CarryIntoTheHundreds", 99.996, 4, "100."},
    {"CarryToFiveDigitsStaysFixed", 9999.7, 4, "10000"},
    {"CarryToATenthStaysExponential", 0.099996, 4, "1.e-001"},
    {"CarryToAHundredth", 0.0099996, 4, "1.e-002"},
    {"CarryChangesTheWrittenExponent", 9.99996e-100, 4, "1.e-099"},

    // Exact halves in binary round up, where round-half-even would go down.
    {"HalfAtTheFourthDecimal", 0.15625, 4, "0.1563"},
    {"HalfAtTheUnits", 1234.5, 4, "1235"},
    {"HalfInExponentialFormAboveTenThousand", 10005.0, 4, "1.001e+004"},
    {"HalfInExponentialFormBelowATenth", 0.015625, 4, "1.563e-002"},
    {"HalfWithOneDigit", 2.5, 1, "3"},
    {"OneHalf", 0.5, 4, "0.5"},

    // Decimal literals that are no half in binary: the exact binary value decides.
    {"SlightlyAboveAHalf", 0.00015625, 4, "1.563e-004"},
    {"SlightlyBelowAHalf", 60.12345, 6, "60.1234"},
    {"BelowAHalfBeyondSeventeenDigits", 1.0045e-8, 4, "1.004e-008"},
    {"ExactDigitsOfATenth", 0.1, 20, "0.10000000000000000555"},
    {"ExactDigitsOfALargeDouble", 1e23, 17, "9.9999999999999992e+022"},
    {"IntegerAcrossSeveralWords", 1180591620717411303424.0, 22, "1180591620717411303424"},
    {"IntegerShiftedByAWholeWord", 4294967296.0, 10, "4294967296"},

    // The switch between the forms.
    {"ATenthIsFixed", 0.1, 4, "0.1"},
    {"JustBelowATenthIsExponential", 0.0999, 4, "9.99e-002"},
    {"LargestFixedWithoutCarry", 9999.0, 4, "9999"},
    {"ATenthIsFixedWithOneDigit", 0.1, 1, "0.1"},
    {"CarryWithOneDigitStaysFixed", 9.5, 1, "10"},
    {"TenIsExponentialWithOneDigit", 10.0, 1, "1.e+001"},
    {"FiveDigitsFixedWithSixDigits", 12345.6, 6, "12345.6"},

    // The range of doubles and the three-digit exponent.
    {"ExponentPaddedWithZeros", 1e-5, 4, "1.e-005"},
    {"LastTwoDigitExponent", 9.9994e99, 4, "9.999e+099"},
    {"CarryToAThreeDigitExponent", 9.9996e99, 4, "1.e+100"},
    {"Huge", 1e300, 4, "1.e+300"},
    {"Tiny", 1.5e-300, 4, "1.5e-300"},
    {"LargestDouble", DBL_MAX, 4, "1.798e+308"},
    {"LargestDoubleSeventeenDigits", DBL_MAX, 17, "1.7976931348623157e+308"},
    {"LargestDoubleMostDigits", DBL_MAX, 40, "1.797693134862315708145274237317043567981e+308"},
    {"SmallestNormal", DBL_MIN, 4, "2.225e-308"},
    {"SmallestSubnormal", std::numeric_limits<double>::denorm_min(), 4, "4.941e-324"},
    {"SmallestSubnormalSeventeenDigits", std::numeric_limits<double>::denorm_min(), 17,
     "4.9406564584124654e-324"},
    {"ThreeSmallestSubnormals", 3 * std::numeric_limits<double>::denorm_min(), 4, "1.482e-323"},

    // Digit counts out of range are clamped.
    {"NoDigitsMeansOne", 123.456, 0, "1.e+002"},
    {"TooManyDigitsMeansForty", 0.1, 100, "0.1000000000000000055511151231257827021182"},

    // Values the program does not pass on purpose.
    {"Infinity", infinity, 4, "inf"},
    {"NegativeInfinity", -infinity, 4, "-inf"},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), 4, "nan"},
    {"Negative", -60.12345, 4, "-60.12"},
    {"NegativeZero", -0.0, 4, "0."},
};

class FormatNumberTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTable, WritesTheExpectedText) {
    const FormatCase& row = GetParam();
    // Roomy enough for the longest row: 40 digits, a point and "e+308" make 46 characters, 47 with
    // the terminator.
    char text[64];
    formatNumber(row.value, row.digits, text, sizeof text);
    // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
    EXPECT_STREQ(text, row.expected);
}

INSTANTIATE_TEST_SUITE_P(FormatNumber, FormatNumberTable, ::testing::ValuesIn(formatCases),
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                             return std::string(info.param.name);
                         });

// A buffer with guard bytes around the `capacity` bytes handed to formatNumber.
struct GuardedText {
    // A character that does not occur in the texts written here. A stray write of this same value
    // would go unnoticed.
    static constexpr char guard = '#';
    // The text starts this far into the array. For as many guard bytes behind it, capacity may be
    // at most 64 - 8 - 8 = 48.
    static constexpr std::size_t margin = 8;

    // Fills the whole array, the part handed out included, so text() holds no terminator until
    // formatNumber writes one.
    explicit GuardedText(std::size_t capacity) : capacity(capacity) { std::memset(bytes, guard, sizeof bytes); }

    char* text() { return bytes + margin; }

    bool guardsIntact() const {
        for (std::size_t i = 0; i < sizeof bytes; ++i) {
            // The bytes handed out are margin up to, but not including, margin + capacity. With
            // capacity 5 those are 8 to 12, and everything from 13 on must still be the guard.
            const bool outside = i < margin || i >= margin + capacity;
            if (outside && bytes[i] != guard) {
                return false;
            }
        }
        return true;
    }

    std::size_t capacity;
    char bytes[64];
};

TEST(FormatNumberCapacity, CutsTheTextAndTerminatesIt) {
    // Five bytes hold four characters and the terminator. The full text "1.235e+004" is cut as it
    // stands, not rounded again to fit.
    GuardedText five(5);
    formatNumber(12345.6, 4, five.text(), five.capacity);
    EXPECT_STREQ(five.text(), "1.23");
    EXPECT_TRUE(five.guardsIntact());

    // The single byte goes to the terminator, which leaves an empty string.
    GuardedText one(1);
    formatNumber(12345.6, 4, one.text(), one.capacity);
    EXPECT_STREQ(one.text(), "");
    EXPECT_TRUE(one.guardsIntact());

    GuardedText exact(11);  // "-1.235e+004" and its terminator take 12 bytes
    // One byte short loses the last digit of the exponent, and what is left reads as a different
    // number. A caller who needs the value must give room for the whole text.
    formatNumber(-12345.6, 4, exact.text(), exact.capacity);
    EXPECT_STREQ(exact.text(), "-1.235e+00");
    EXPECT_TRUE(exact.guardsIntact());
}

TEST(FormatNumberCapacity, WritesNothingWithoutRoom) {
    // With capacity 0 every byte counts as outside, so even a terminator would be caught. The text
    // is not compared, since nothing ends it.
    GuardedText none(0);
    formatNumber(12345.6, 4, none.text(), none.capacity);
    EXPECT_TRUE(none.guardsIntact());
}

}  // namespace
