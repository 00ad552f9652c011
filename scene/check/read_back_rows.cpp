#include "scene/check/read_back_rows.h"

#include "scene/json_text.h"

#include <cstdio>

namespace {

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

const ReadBackPathRow& pathRow(ReadBackPath path) { return pathTable[static_cast<int>(path)]; }

constexpr ReadBackPath everyPath[readBackPathCount] = {ReadBackPath::primaryColour, ReadBackPath::texel,
                                                       ReadBackPath::texelAlpha};

}  // namespace

bool ReadBackChecks::anyWrong() const {
    for (const ReadBackRow& checked : rows) {
        if (checked.verdict == CheckVerdict::wrong) {
            return true;
        }
    }
    return false;
}

const char* ReadBackChecks::unreadableInputs(const SquareValue& value, const TextureNames& textures,
                                             bool alphaShown) const {
    bool used[readBackPathCount] = {true, false, false};
    for (const UnitSetting& unit : value.unit) {
        used[static_cast<int>(ReadBackPath::texel)] |= unit.on;
        used[static_cast<int>(ReadBackPath::texelAlpha)] |= alphaShown && unit.on && textures.hasAlpha(unit.texture);
    }
    for (const ReadBackPath path : everyPath) {
        const ReadBackRow& checked = row(path);
        if (!used[static_cast<int>(path)] || checked.verdict == CheckVerdict::agrees) {
            continue;
        }
        return checked.verdict == CheckVerdict::wrong ? pathRow(path).readWrongly : pathRow(path).notVerified;
    }
    return nullptr;
}

const char* readBackPathName(ReadBackPath path) { return pathRow(path).name; }

std::string readBackFinding(ReadBackPath path, const ReadBackRow& row) {
    const std::string through = path == ReadBackPath::primaryColour
                                    ? std::string("read-back of ") + readBackPathName(path)
                                    : std::string("read-back through ") + readBackPathName(path);
    switch (row.verdict) {
    case CheckVerdict::agrees: return through + " is right";
    case CheckVerdict::wrong: return through + " is wrong";
    case CheckVerdict::notChecked: break;
    }
    return through + " was not verified: " + (row.notCheckedBecause ? row.notCheckedBecause : "");
}

std::string readBackTable(const ReadBackChecks& checks) {
    std::string text = "Each read-back first on pictures of known texels (tolerance: one step of the frame)\n";
    char line[512];
    std::snprintf(line, sizeof line, "%-52s %8s %8s  %-7s %s\n", "read-back", "pixels", "off", "largest",
                  "verdict");
    text += line;
    for (const ReadBackPath path : everyPath) {
        const ReadBackRow& row = checks.row(path);
        std::snprintf(line, sizeof line, "%-52s %8lld %8lld  %-7d %s: %s\n", readBackPathName(path),
                      static_cast<long long>(row.pixels), static_cast<long long>(row.off), row.largest,
                      verdictName(row.verdict), readBackFinding(path, row).c_str());
        text += line;
    }
    return text;
}

std::string readBackJson(const ReadBackChecks& checks) {
    std::string json = "[";
    for (const ReadBackPath path : everyPath) {
        const ReadBackRow& row = checks.row(path);
        json += path == everyPath[0] ? "\n" : ",\n";
        json += std::string("    {\"path\": ") + jsonString(readBackPathName(path)) +
                ", \"pixels\": " + std::to_string(row.pixels) + ", \"off\": " + std::to_string(row.off) +
                ", \"largest\": " + std::to_string(row.largest) + ", \"verdict\": " +
                jsonString(verdictName(row.verdict)) +
                ", \"finding\": " + jsonString(readBackFinding(path, row).c_str()) + "}";
    }
    return json + "\n  ]";
}
