// A float written for code the user copies (the inspector's calls, the
// generated shaders): the shortest decimal that reads back as the very float
// the program gave OpenGL, so that the pasted code draws what was drawn.
#pragma once

#include <cstddef>

// Room for any float's literal and its terminator (at most 15 characters).
constexpr std::size_t floatLiteralCapacity = 24;

// Writes the shortest decimal that strtof reads back as exactly `value`,
// with a point or an exponent so that C and GLSL read a float, not an
// integer: "0.5957", "0.70710677", "2.0", "1e-05". `text` holds
// floatLiteralCapacity bytes. Never allocates.
void writeFloatLiteral(float value, char (&text)[floatLiteralCapacity]);
