/*
 * Prints with one digit more each round until strtof gives the value back.
 */
#include "text/float_literal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void writeFloatLiteral(float value, char (&text)[floatLiteralCapacity]) {
    // Nine significant digits tell every float apart; fewer often do.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) {
            break;
        }
    }
    // "2" becomes "2.0", while 100 has already come out as "1e+02".
    if (std::strpbrk(text, ".e") == nullptr) {
        std::strncat(text, ".0", sizeof text - std::strlen(text) - 1);
    }
}
