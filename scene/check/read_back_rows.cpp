/*
 * Decides which renderer's read-backs can be relied on for the squares' inputs, and words the
 * outcome for the reports. chooseReaders fills readBy from the verdicts in tried;
 * wantsAnotherReader, unreadableInputs and both reports then go by readBy, so it has to be called
 * again after tried changes and before any of them. The table and the JSON take each row's
 * sentence from readBackFinding, which keeps the two in the same words.
 */
#include "scene/check/read_back_rows.h"

#include "scene/json_text.h"
#include "scene/render/renderer_table.h"

#include <cstdio>

namespace {

// Whole sentences as literals, so that unreadableInputs can hand out a pointer that stays valid as
// long as the program runs.
struct ReadBackPathRow {
    const char* name;
    // Of a square whose inputs came through the path: read wrongly, or not verified.
    const char* readWrongly;
    const char* notVerified;
};

// In the order of ReadBackPath.
const ReadBackPathRow pathTable[readBackPathCount] = {
    {"the primary colour alone (textures off, unlit)",
     "inputs could not be read (read-back of the primary colour alone is wrong)",
     "inputs could not be read (read-back of the primary colour alone was not verified)"},
    {"GL_REPLACE", "inputs could not be read (read-back through GL_REPLACE is wrong)",
     "inputs could not be read (read-back through GL_REPLACE was not verified)"},
    {"GL_COMBINE with GL_OPERAND0_RGB GL_SRC_ALPHA",
     "inputs could not be read (read-back of texel alpha through GL_SRC_ALPHA is wrong)",
     "inputs could not be read (read-back of texel alpha through GL_SRC_ALPHA was not verified)"},
};

// The enum's value is the index: a path added to ReadBackPath needs its row at the same position
// in pathTable, or its texts would be another path's or null.
const ReadBackPathRow& pathRow(ReadBackPath path) { return pathTable[static_cast<int>(path)]; }

int indexOf(ReadBackPath path) { return static_cast<int>(path); }

}  // namespace

void ReadBacks::chooseReaders() {
    for (const ReadBackPath path : everyReadBackPath) {
        // Reset first, so that a second call, after another renderer was tried, starts afresh and
        // a path nobody reads right ends at -1.
        readBy[indexOf(path)] = -1;
        for (std::size_t index = 0; index < tried.size(); ++index) {
            if (tried[index].row(path).verdict == CheckVerdict::agrees) {
                readBy[indexOf(path)] = static_cast<int>(index);
                // The earliest right one wins. If tried[0] is wrong for texel only and tried[1] is
                // right throughout, texel is read by 1 and the other two paths stay with 0.
                break;
            }
        }
    }
}

bool ReadBacks::wantsAnotherReader(bool alphaShown) const {
    // With nothing tried every readBy is still -1, which would otherwise pass for a path in need
    // of another renderer.
    if (tried.empty()) {
        return false;
    }
    for (const ReadBackPath path : everyReadBackPath) {
        // Without alphaShown the texel alpha path is never verified, so its -1 must not send the
        // check looking for a further renderer.
        const bool shown = alphaShown || path != ReadBackPath::texelAlpha;
        if (shown && readBy[indexOf(path)] < 0) {
            return true;
        }
    }
    return false;
}

bool ReadBacks::anyWrong() const {
    for (const ReadBackChecks& checks : tried) {
        for (const ReadBackRow& row : checks.rows) {
            // Rows not checked do not count, but every renderer tried does, even one whose wrong
            // path another renderer reads right.
            if (row.verdict == CheckVerdict::wrong) {
                return true;
            }
        }
    }
    return false;
}

const char* ReadBacks::unreadableInputs(const SquareValue& value, const TextureNames& textures,
                                        bool alphaShown) const {
    // The primary colour goes into every square, whatever its units do; the other two paths depend
    // on the units below.
    bool used[readBackPathCount] = {true, false, false};
    for (const UnitSetting& unit : value.unit) {
        used[indexOf(ReadBackPath::texel)] |= unit.on;
        // A unit with an RGB texture needs the texel path but not this one, so a failed alpha
        // read-back does not hold up such a square.
        used[indexOf(ReadBackPath::texelAlpha)] |= alphaShown && unit.on && textures.hasAlpha(unit.texture);
    }
    for (const ReadBackPath path : everyReadBackPath) {
        if (!used[indexOf(path)] || readBy[indexOf(path)] >= 0) {
            continue;
        }
        // Only the first renderer tried settles the wording: if its row was not checked, the
        // answer is "not verified" even where a later one was wrong. The empty test must come
        // first, as front() needs an element.
        const bool wrong = !tried.empty() && tried.front().row(path).verdict == CheckVerdict::wrong;
        return wrong ? pathRow(path).readWrongly : pathRow(path).notVerified;
    }
    return nullptr;
}

const char* readBackPathName(ReadBackPath path) { return pathRow(path).name; }

std::string readBackFinding(const ReadBackChecks& checks, ReadBackPath path) {
    const ReadBackRow& row = checks.row(path);
    const std::string through = path == ReadBackPath::primaryColour
                                    ? std::string("read-back of ") + readBackPathName(path)
                                    : std::string("read-back through ") + readBackPathName(path);
    switch (row.verdict) {
    case CheckVerdict::agrees: return through + " is right";
    case CheckVerdict::wrong: return through + " is wrong";
    case CheckVerdict::notChecked: break;
    }
    // Asked before the row's own reason: a non-null driverLacks means the renderer did not run at
    // all. An empty one has no name to print, so the renderer is named instead.
    if (checks.driverLacks) {
        return through + " was not verified: " +
               (*checks.driverLacks ? std::string("the driver has no ") + checks.driverLacks
                                    : std::string("the driver cannot run --renderer ") +
                                          rendererRow(checks.renderer).name);
    }
    // A null reason becomes an empty text, since a std::string cannot be joined with a null
    // pointer.
    return through + " was not verified: " + (row.notCheckedBecause ? row.notCheckedBecause : "");
}

ReadBackChecks readBacksNotVerified(RendererKind renderer, const char* why) {
    ReadBackChecks checks;
    checks.renderer = renderer;
    for (ReadBackRow& row : checks.rows) {
        // Only the pointer is kept, so `why` must outlive the checks. The verdict stays at its
        // default, notChecked.
        row.notCheckedBecause = why;
    }
    return checks;
}

ReadBackChecks readBacksNotRun(RendererKind renderer, const char* lacking) {
    ReadBackChecks checks = readBacksNotVerified(renderer, lacking);
    // Never null here, even for a null `lacking`, so that readBackFinding takes its driver branch.
    checks.driverLacks = lacking ? lacking : "";
    return checks;
}

std::string readBackTable(const ReadBacks& readBacks) {
    std::string text = "Each read-back first on pictures of known texels (tolerance: one step of the frame)\n";
    char line[512];
    std::snprintf(line, sizeof line, "%-47s %-8s %10s %10s  %-7s %s\n", "read-back", "by", "pixels", "off",
                  "largest", "verdict");
    text += line;
    for (const ReadBackChecks& checks : readBacks.tried) {
        for (const ReadBackPath path : everyReadBackPath) {
            const ReadBackRow& row = checks.row(path);
            std::snprintf(line, sizeof line, "%-47s %-8s %10lld %10lld  %-7d %s: %s\n", readBackPathName(path),
                          rendererRow(checks.renderer).name, static_cast<long long>(row.pixels),
                          static_cast<long long>(row.off), row.largest, verdictName(row.verdict),
                          readBackFinding(checks, path).c_str());
            text += line;
        }
    }
    text += "the squares' inputs read back:";
    for (const ReadBackPath path : everyReadBackPath) {
        // An index into tried, good only while tried keeps the order it had when chooseReaders
        // ran.
        const int by = readBacks.readBy[indexOf(path)];
        text += std::string(path == everyReadBackPath[0] ? " " : "; ") + readBackPathName(path) + " by " +
                (by >= 0 ? std::string("--renderer ") + rendererRow(readBacks.tried[by].renderer).name : "none");
    }
    return text + "\n";
}

std::string readBackJson(const ReadBacks& readBacks) {
    // Gives two members without the braces around them or a comma after, which are the caller's to
    // add.
    std::string json = "  \"readBacks\": [";
    bool first = true;
    for (const ReadBackChecks& checks : readBacks.tried) {
        for (const ReadBackPath path : everyReadBackPath) {
            const ReadBackRow& row = checks.row(path);
            json += first ? "\n" : ",\n";
            first = false;
            json += std::string("    {\"path\": ") + jsonString(readBackPathName(path)) +
                    ", \"renderer\": " + jsonString(rendererRow(checks.renderer).name) +
                    ", \"pixels\": " + std::to_string(row.pixels) + ", \"off\": " + std::to_string(row.off) +
                    ", \"largest\": " + std::to_string(row.largest) +
                    ", \"verdict\": " + jsonString(verdictName(row.verdict)) +
                    ", \"finding\": " + jsonString(readBackFinding(checks, path).c_str()) + "}";
        }
    }
    json += "\n  ],\n  \"inputsReadBy\": {";
    for (const ReadBackPath path : everyReadBackPath) {
        const int by = readBacks.readBy[indexOf(path)];
        // An unquoted null marks a path that no renderer reads right, apart from any renderer's
        // name.
        json += std::string(path == everyReadBackPath[0] ? "" : ", ") + jsonString(readBackPathName(path)) + ": " +
                (by >= 0 ? jsonString(rendererRow(readBacks.tried[by].renderer).name) : "null");
    }
    return json + "}";
}
