// The floats written into copied calls and generated shaders: each the
// shortest decimal that reads back as the very float, and read as a float by
// C and GLSL (a point or an exponent), across the whole range of floats.
#include "text/float_literal.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string literal(float value) {
    char text[floatLiteralCapacity];
    writeFloatLiteral(value, text);
    return text;
}

TEST(FloatLiteral, IsTheShortestDecimalThatReadsBackAsTheFloat) {
    const struct {
        const char* name;
        float value;
        const char* expected;
    } cases[] = {
        {"a colour the keys reach", 0.5957f, "0.5957"},
        {"one tenth", 0.1f, "0.1"},
        {"a slot colour", 0.85f, "0.85"},
        {"eight digits: the light's direction", 0.70710677f, "0.70710677"},
        {"a third", 1.0f / 3.0f, "0.33333334"},
        {"nine digits: the byte 26", 26.0f / 255.0f, "0.101960786"},
        {"a whole scale keeps a point", 2.0f, "2.0"},
        {"zero", 0.0f, "0.0"},
        {"negative", -0.25f, "-0.25"},
        {"2^24, eight digits and a point", 16777216.0f, "16777216.0"},
        {"small: an exponent, no point needed", 1e-5f, "1e-05"},
        {"the largest float", FLT_MAX, "3.4028235e+38"},
        {"the smallest normal float", FLT_MIN, "1.1754944e-38"},
        {"the smallest float", 1.40129846e-45f, "1e-45"},
    };
    for (const auto& row : cases) {
        const std::string written = literal(row.value);
        EXPECT_EQ(written, row.expected) << row.name;
        EXPECT_EQ(std::strtof(written.c_str(), nullptr), row.value) << row.name << ": " << written;
    }
}

// The significant digits of a literal: its digits from the first that is
// not zero to the last that is not, before the exponent.
int significantDigits(const std::string& text) {
    const std::string mantissa = text.substr(0, text.find('e'));
    const std::string::size_type first = mantissa.find_first_of("123456789");
    if (first == std::string::npos) {
        return 1;
    }
    const std::string::size_type last = mantissa.find_last_of("123456789");
    int digits = 0;
    for (std::string::size_type index = first; index <= last; ++index) {
        digits += mantissa[index] >= '0' && mantissa[index] <= '9' ? 1 : 0;
    }
    return digits;
}

// Every byte a channel can take as a float, and floats spread over all the
// positive and negative finite ones by their bits.
TEST(FloatLiteral, EveryFloatReadsBackWithNoDigitToSpare) {
    std::vector<float> values;
    for (int byte = 0; byte <= 255; ++byte) {
        values.push_back(static_cast<float>(byte) / 255.0f);
    }
    constexpr std::uint32_t largestFinite = 0x7F7FFFFFu;
    for (std::uint32_t bits = 1; bits <= largestFinite; bits += 49999u) {
        for (const std::uint32_t sign : {0u, 0x80000000u}) {
            const std::uint32_t pattern = bits | sign;
            float value = 0.0f;
            std::memcpy(&value, &pattern, sizeof value);
            values.push_back(value);
        }
    }
    int wrong = 0;
    for (const float value : values) {
        const std::string written = literal(value);
        const bool readsBack = std::strtof(written.c_str(), nullptr) == value;
        const bool isFloat = written.find_first_of(".e") != std::string::npos;
        const int digits = significantDigits(written);
        char shorter[320] = "";  // room for any double %g writes
        std::snprintf(shorter, sizeof shorter, "%.*g", digits - 1, static_cast<double>(value));
        const bool shortest = digits <= 1 || std::strtof(shorter, nullptr) != value;
        if (!readsBack || !isFloat || !shortest) {
            ADD_FAILURE() << "the float " << std::hexfloat << value << " is written " << written
                          << (readsBack ? "" : ", which reads back as another float")
                          << (isFloat ? "" : ", which C and GLSL read as an integer")
                          << (shortest ? "" : ", though " + std::string(shorter) + " reads back too");
            if (++wrong == 10) {
                return;
            }
        }
    }
    EXPECT_GT(values.size(), 80000u);
}

}  // namespace
