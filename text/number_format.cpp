#include "text/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// A finite double is mantissa * 2^binaryExponent with mantissa < 2^53 and
// binaryExponent >= -1074. Its exact decimal digits are those of the integer
// mantissa * 2^binaryExponent, or mantissa * 5^-binaryExponent when the
// exponent is negative. The largest such integer, (2^53 - 1) * 5^1074, has
// 2547 bits (80 words) and 767 decimal digits (86 groups of nine).
constexpr int bigIntegerWords = 80;
constexpr int maxNineDigitGroups = 86;
constexpr std::uint32_t nineDigits = 1000000000u;
constexpr std::uint32_t fiveToThe13th = 1220703125u;  // largest power of five in 32 bits

// An unsigned integer of fixed capacity, on the stack.
class BigInteger {
public:
    explicit BigInteger(std::uint64_t value) {
        while (value != 0) {
            words[size++] = static_cast<std::uint32_t>(value);
            value >>= 32;
        }
    }

    bool isZero() const { return size == 0; }

    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size; ++i) {
            const std::uint64_t product = static_cast<std::uint64_t>(words[i]) * factor + carry;
            words[i] = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) {
            words[size++] = static_cast<std::uint32_t>(carry);
        }
    }

    void shiftLeft(int bits) {
        if (size == 0) {
            return;
        }
        const int wordShift = bits / 32;
        const int bitShift = bits % 32;
        const int shiftedSize = size + wordShift + 1;
        // From the top down, so every source word is read before it is overwritten.
        for (int i = shiftedSize - 1; i >= 0; --i) {
            const int source = i - wordShift;
            const std::uint32_t high = source >= 0 && source < size ? words[source] : 0;
            const std::uint32_t low = source >= 1 && source - 1 < size ? words[source - 1] : 0;
            words[i] = bitShift == 0 ? high : (high << bitShift) | (low >> (32 - bitShift));
        }
        size = shiftedSize;
        dropLeadingZeroWords();
    }

    // Divides in place and returns the remainder.
    std::uint32_t divide(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (int i = size - 1; i >= 0; --i) {
            const std::uint64_t current = (remainder << 32) | words[i];
            words[i] = static_cast<std::uint32_t>(current / divisor);
            remainder = current % divisor;
        }
        dropLeadingZeroWords();
        return static_cast<std::uint32_t>(remainder);
    }

private:
    void dropLeadingZeroWords() {
        while (size > 0 && words[size - 1] == 0) {
            --size;
        }
    }

    std::uint32_t words[bigIntegerWords] = {};
    int size = 0;  // words in use, least significant first
};

struct LeadingDigits {
    // The first significant digits of the exact decimal expansion, not rounded,
    // '0' past its end. One more than the kept digits, to decide the rounding.
    char digits[maxFormatDigits + 1];
    int exponent;  // power of ten of digits[0]
};

int decimalDigitCount(std::uint32_t value) {
    int count = 1;
    while (value >= 10) {
        value /= 10;
        ++count;
    }
    return count;
}

// `magnitude` is finite and positive; `count` at most maxFormatDigits + 1.
LeadingDigits leadingDigits(double magnitude, int count) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int binaryExponent = -1074;  // subnormal
    if (biasedExponent != 0) {
        mantissa |= std::uint64_t{1} << 52;
        binaryExponent = biasedExponent - 1075;
    }
    // Fewer factors of five to multiply in; the value is unchanged.
    while ((mantissa & 1) == 0) {
        mantissa >>= 1;
        ++binaryExponent;
    }

    BigInteger number(mantissa);
    int powerOfTenScale = 0;  // magnitude = number * 10^powerOfTenScale
    if (binaryExponent >= 0) {
        number.shiftLeft(binaryExponent);
    } else {
        powerOfTenScale = binaryExponent;
        int fives = -binaryExponent;
        for (; fives >= 13; fives -= 13) {
            number.multiply(fiveToThe13th);
        }
        std::uint32_t remainingFives = 1;
        for (; fives > 0; --fives) {
            remainingFives *= 5;
        }
        number.multiply(remainingFives);
    }

    std::uint32_t groups[maxNineDigitGroups];  // least significant first
    int groupCount = 0;
    while (!number.isZero()) {
        groups[groupCount++] = number.divide(nineDigits);
    }

    LeadingDigits result{};
    const int topGroupDigits = decimalDigitCount(groups[groupCount - 1]);
    result.exponent = topGroupDigits + 9 * (groupCount - 1) - 1 + powerOfTenScale;
    int written = 0;
    for (int g = groupCount - 1; g >= 0 && written < count; --g) {
        char group[9];
        std::uint32_t rest = groups[g];
        for (int i = 8; i >= 0; --i) {
            group[i] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        for (int i = g == groupCount - 1 ? 9 - topGroupDigits : 0; i < 9 && written < count; ++i) {
            result.digits[written++] = group[i];
        }
    }
    std::fill(result.digits + written, result.digits + count, '0');
    return result;
}

// Sign, up to digits + 2 digits (a carry and a leading "0"), the point and "e+ddd".
constexpr std::size_t longestText = 1 + (maxFormatDigits + 2) + 1 + 5;

struct TextBuilder {
    void put(char c) { text[length++] = c; }

    void put(const char* part) {
        for (; *part != '\0'; ++part) {
            put(*part);
        }
    }

    // Removes the zeros ending the text; only called right after digits that follow a point.
    void trimTrailingZeros() {
        while (text[length - 1] == '0') {
            --length;
        }
    }

    char text[longestText];
    std::size_t length = 0;
};

void writeFixed(TextBuilder& out, const LeadingDigits& rounded, int digits, int exponent, int roundedExponent) {
    // The rounded value times 10^decimals is an integer: the kept digits, and a
    // zero more when rounding carried into a new digit.
    const auto scaledDigit = [&](int index) { return index < digits ? rounded.digits[index] : '0'; };
    const int decimals = digits - 1 - exponent;
    const int integerDigits = roundedExponent + 1;
    if (integerDigits == 0) {
        out.put('0');
    }
    for (int i = 0; i < integerDigits; ++i) {
        out.put(scaledDigit(i));
    }
    if (decimals > 0) {
        out.put('.');
        for (int i = integerDigits; i < integerDigits + decimals; ++i) {
            out.put(scaledDigit(i));
        }
        out.trimTrailingZeros();
    }
}

void writeExponential(TextBuilder& out, const LeadingDigits& rounded, int digits, int roundedExponent) {
    out.put(rounded.digits[0]);
    out.put('.');
    for (int i = 1; i < digits; ++i) {
        out.put(rounded.digits[i]);
    }
    out.trimTrailingZeros();
    out.put('e');
    out.put(roundedExponent < 0 ? '-' : '+');
    // Doubles have decimal exponents from -324 to 308, so three digits always suffice.
    const int size = std::abs(roundedExponent);
    out.put(static_cast<char>('0' + size / 100));
    out.put(static_cast<char>('0' + size / 10 % 10));
    out.put(static_cast<char>('0' + size % 10));
}

void buildText(TextBuilder& out, double value, int digits) {
    if (std::isnan(value)) {
        out.put("nan");
        return;
    }
    if (value < 0) {
        out.put('-');
    }
    const double magnitude = std::fabs(value);
    if (std::isinf(magnitude)) {
        out.put("inf");
        return;
    }

    LeadingDigits rounded{};
    if (magnitude == 0) {
        std::fill(rounded.digits, rounded.digits + digits + 1, '0');
        rounded.exponent = -1;
    } else {
        rounded = leadingDigits(magnitude, digits + 1);
    }
    const int exponent = rounded.exponent;  // chooses the form, before rounding
    int roundedExponent = exponent;
    // Half up: the digits are exact, so the first dropped digit alone decides.
    if (rounded.digits[digits] >= '5') {
        int i = digits - 1;
        for (; i >= 0 && rounded.digits[i] == '9'; --i) {
            rounded.digits[i] = '0';
        }
        if (i >= 0) {
            ++rounded.digits[i];
        } else {
            rounded.digits[0] = '1';
            ++roundedExponent;
        }
    }

    if (exponent < -1 || exponent > digits - 1) {
        writeExponential(out, rounded, digits, roundedExponent);
    } else {
        writeFixed(out, rounded, digits, exponent, roundedExponent);
    }
}

}  // namespace

void formatNumber(double value, int digits, char* text, std::size_t capacity) {
    if (capacity == 0) {
        return;
    }
    TextBuilder out;
    buildText(out, value, std::clamp(digits, 1, maxFormatDigits));
    const std::size_t kept = std::min(out.length, capacity - 1);
    std::memcpy(text, out.text, kept);
    text[kept] = '\0';
}
