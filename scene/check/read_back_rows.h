// What the check found of its own read-backs: for each way it reads a
// square's inputs back, whether that way gave back the values it was drawn
// from, and which squares it may then judge. Pure: no GL.
#pragma once

#include "scene/check/square_check.h"

#include <cstdint>
#include <string>

// The ways the check reads a square's inputs back (the Renderer seam's
// drawPrimaryAlone, drawTexelAlone, drawTexelAlphaAlone).
enum class ReadBackPath { primaryColour, texel, texelAlpha };
inline constexpr int readBackPathCount = 3;

struct ReadBackRow {
    std::int64_t pixels = 0;  // compared
    std::int64_t off = 0;     // of them, a channel more than the tolerance from the value drawn
    int largest = 0;          // the largest difference of a channel, in 8-bit steps
    CheckVerdict verdict = CheckVerdict::notChecked;
    const char* notCheckedBecause = nullptr;  // why, for a path not verified
};

struct ReadBackChecks {
    ReadBackRow rows[readBackPathCount];

    const ReadBackRow& row(ReadBackPath path) const { return rows[static_cast<int>(path)]; }
    ReadBackRow& row(ReadBackPath path) { return rows[static_cast<int>(path)]; }
    // A path read back wrongly.
    bool anyWrong() const;
    // Why a square of `value` cannot be judged on the inputs read back for
    // it, or nullptr where every path they came through was verified.
    // `alphaShown`: its textures' alpha was read back (the combiner).
    const char* unreadableInputs(const SquareValue& value, const TextureNames& textures, bool alphaShown) const;
};

// "GL_REPLACE", as the path is named in "read-back through GL_REPLACE".
const char* readBackPathName(ReadBackPath path);
// What a row says: "read-back through GL_REPLACE is wrong", "... is right",
// "... was not verified: why".
std::string readBackFinding(ReadBackPath path, const ReadBackRow& row);

// The rows for the check's table, a header first, and as a JSON array.
std::string readBackTable(const ReadBackChecks& checks);
std::string readBackJson(const ReadBackChecks& checks);
