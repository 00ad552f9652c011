// What the check found of its read-backs: for each way it reads a square's
// inputs back, whether a renderer's read-back gave back the values it was
// drawn from, and so through which renderer, if any, each input of the
// squares is read. Pure: no GL.
#pragma once

#include "scene/check/square_check.h"
#include "scene/render/renderer_kind.h"

#include <cstdint>
#include <string>
#include <vector>

// The ways the check reads a square's inputs back (the Renderer seam's
// drawPrimaryAlone, drawTexelAlone, drawTexelAlphaAlone).
enum class ReadBackPath { primaryColour, texel, texelAlpha };
inline constexpr int readBackPathCount = 3;
inline constexpr ReadBackPath everyReadBackPath[readBackPathCount] = {
    ReadBackPath::primaryColour, ReadBackPath::texel, ReadBackPath::texelAlpha};

struct ReadBackRow {
    std::int64_t pixels = 0;  // compared
    std::int64_t off = 0;     // of them, a channel more than the tolerance from the value drawn
    int largest = 0;          // the largest difference of a channel, in 8-bit steps
    CheckVerdict verdict = CheckVerdict::notChecked;
    const char* notCheckedBecause = nullptr;  // why, for a path not verified
};

// One renderer's read-backs, each verified.
struct ReadBackChecks {
    RendererKind renderer = RendererKind::fixedFunction;
    ReadBackRow rows[readBackPathCount];
    // What the driver lacks to run the renderer, where it cannot ("" where
    // that has no name); then no row is verified.
    const char* driverLacks = nullptr;

    const ReadBackRow& row(ReadBackPath path) const { return rows[static_cast<int>(path)]; }
    ReadBackRow& row(ReadBackPath path) { return rows[static_cast<int>(path)]; }
};

// Every renderer's read-backs the check tried: the drawing renderer's
// first, then, where one of those is not right, another's, whose right ones
// read those inputs instead (not verified where the driver cannot run it).
struct ReadBacks {
    std::vector<ReadBackChecks> tried;
    // Per path, the row of `tried` whose read-back the squares' inputs come
    // through; -1 where none was right.
    int readBy[readBackPathCount] = {-1, -1, -1};

    // Per path, the first of `tried` whose read-back is right.
    void chooseReaders();
    // A path that no renderer chosen so far reads right, of those the
    // squares use (texel alpha only where `alphaShown`).
    bool wantsAnotherReader(bool alphaShown) const;
    // Some renderer's read-back reads wrongly.
    bool anyWrong() const;
    // Why a square of `value` cannot be judged on the inputs read back for
    // it, or nullptr where each came through a read-back that is right.
    // `alphaShown`: its textures' alpha was read back (the combiner).
    const char* unreadableInputs(const SquareValue& value, const TextureNames& textures, bool alphaShown) const;
};

// "GL_REPLACE", as the path is named in "read-back through GL_REPLACE".
const char* readBackPathName(ReadBackPath path);
// What a row of `checks` says: "read-back through GL_REPLACE is wrong", "...
// is right", "... was not verified: why".
std::string readBackFinding(const ReadBackChecks& checks, ReadBackPath path);

// Every path of `renderer` not verified, for `why`.
ReadBackChecks readBacksNotVerified(RendererKind renderer, const char* why);
// Every path of `renderer` not verified, as the driver cannot run it without `lacking`.
ReadBackChecks readBacksNotRun(RendererKind renderer, const char* lacking);

// The rows for the check's table, a header first and which renderer reads
// each input last, and as JSON members.
std::string readBackTable(const ReadBacks& readBacks);
std::string readBackJson(const ReadBacks& readBacks);
