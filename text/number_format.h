// How the program writes numbers for display, as the heads-up display shows
// them; below the scene, so that every room that shows numbers can use it.
#pragma once

#include <cstddef>

// Largest count of significant digits formatNumber writes; more are clamped.
constexpr int maxFormatDigits = 40;

// Writes `value` with `digits` significant digits (clamped to 1 ..
// maxFormatDigits) into `text`, `capacity` bytes, cut to fit and always
// terminated when capacity > 0. Values with a decimal exponent from -1 to
// digits - 1 use the fixed form ("60.12"), others the exponential form
// ("1.235e+004"); zeros ending the digits after the point are removed, the
// point stays ("200.", "1.e+004"). Rounds half up on the exact binary value.
// +infinity gives "inf", NaN "nan", negative values a leading '-'.
// Never allocates.
void formatNumber(double value, int digits, char* text, std::size_t capacity);
