/*
 * Turns a finished CheckReport into the printed table and the JSON text, and answers whether the
 * whole check passed. Both texts go through the rows in their stored order and take their square
 * names, channel lists and totals from the same helpers, so they tell the same story in two forms.
 * The report is only read: nothing is drawn, judged or written to a file here.
 */
#include "scene/check/check_report.h"

#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"
#include "scene/json_text.h"
#include "scene/render/renderer_table.h"
#include "scene/views/views.h"

#include <cstdio>

namespace {

struct Counts {
    int agree = 0;
    int wrong = 0;
    int notChecked = 0;
    long long pixels = 0;
};

// Counted afresh from the rows at each call, so the totals cannot drift from them. The pixels of
// every row are added, whatever its verdict.
Counts countsOf(const CheckReport& report) {
    Counts counts;
    for (const CheckRow& row : report.rows) {
        counts.agree += row.check.verdict == CheckVerdict::agrees ? 1 : 0;
        counts.wrong += row.check.verdict == CheckVerdict::wrong ? 1 : 0;
        counts.notChecked += row.check.verdict == CheckVerdict::notChecked ? 1 : 0;
        counts.pixels += row.check.pixels;
    }
    return counts;
}

// A negative mode stands for none and gives null. Other modes index the table directly, so they
// must lie within it.
const char* modeName(int mode) { return mode >= 0 ? textureModeTable[mode].name : nullptr; }

// A missing name becomes the bare JSON null, without quotes.
std::string jsonName(const char* name) { return name ? jsonString(name) : "null"; }

// A square's channels joined, alpha as `missing` where it was not compared.
template <class Format>
std::string channelList(const SquareCheck& check, const char* separator, const char* missing, Format format) {
    // With a comma and "-", differences of 3, 2 and 4 without compared alpha give "3,2,4,-".
    // `format` is not called for an alpha that was not compared.
    std::string text;
    for (int part = 0; part < checkChannels; ++part) {
        text += part == 0 ? "" : separator;
        text += part < 3 || check.alphaCompared ? format(part) : missing;
    }
    return text;
}

std::string largestList(const SquareCheck& check, const char* separator, const char* missing) {
    return channelList(check, separator, missing, [&](int part) { return std::to_string(check.largest[part]); });
}

// To a tenth of a step, as the inspector shows it.
std::string toleranceList(const SquareCheck& check, const char* separator, const char* missing) {
    return channelList(check, separator, missing, [&](int part) {
        char number[16];
        std::snprintf(number, sizeof number, "%.1f", static_cast<double>(check.tolerance[part]));
        return std::string(number);
    });
}

}  // namespace

// Squares that were not checked do not count against the result, and neither does a renderer
// comparison that was not made.
bool CheckReport::allAgree() const {
    return !readBacks.anyWrong() && countsOf(*this).wrong == 0 &&
           (!rendererComparison || rendererComparison->agrees());
}

std::string squareName(const ViewSquare& square) {
    switch (square.kind) {
    // Slots count from 0 and are shown from 1: slot 0 is "preview of slot 1".
    case ViewSquare::Kind::preview: return "preview of slot " + std::to_string(square.slot + 1);
    case ViewSquare::Kind::gridSquare:
        // Both units need a mode here, since modeName's null cannot be made into a string.
        return std::string(modeName(square.unit0Mode)) + " x " + modeName(square.unit1Mode);
    case ViewSquare::Kind::combination: return chosenCombinations[square.combination].name[Language::english];
    case ViewSquare::Kind::combineSquare:
        return std::string(combineFunctionTable[square.combineFunction].name) + " x" +
               std::to_string(static_cast<int>(combineScales[square.combineScale]));
    case ViewSquare::Kind::none: break;
    }
    return "none";
}

// The name is built from the view, the square, the lighting and the textures alone, so rows alike
// in all four would share one file. checkJson names the picture through this function too, so
// whatever saves it must do the same for the two to match.
std::string pictureFileName(const CheckRow& row) {
    std::string name = std::string(viewRow(row.view).name) + "-" + squareName(row.check.square.identity) + "-" +
                       (row.lit ? "lit" : "unlit") + "-" + row.textures + ".png";
    // Square names contain spaces: "GL_MODULATE x GL_BLEND" becomes "GL_MODULATE-x-GL_BLEND".
    for (char& c : name) {
        c = c == ' ' ? '-' : c;
    }
    return name;
}

std::string checkTable(const CheckReport& report) {
    std::string text = "Layerfold texture environment check\n";
    text += "driver:   " + report.vendor + "\n";
    text += "version:  " + report.version + "\n";
    text += "renderer: " + report.rendererString + "\n";
    text += std::string("drawn by: --renderer ") + rendererRow(report.renderer).name + ", in a " +
            std::to_string(report.width) + "x" + std::to_string(report.height) + " frame" +
            (report.frameAlpha ? " with alpha" : " without alpha: alpha not compared") + "\n";
    if (report.rendererComparison) {
        text += quadCutLine(report.rendererComparison->diagonal);
    }
    text += "\n";
    text += readBackTable(report.readBacks) + "\n";
    // Used again for the heading, each row and the summary; each is added to `text` before the
    // next overwrites it. snprintf cuts what does not fit rather than running past the end.
    char line[320];
    // The column widths repeat those of the row format below; change both together or the headings
    // no longer stand over their columns.
    std::snprintf(line, sizeof line, "%-13s %-28s %-8s %-9s %8s %8s  %-15s %-23s %s\n", "view", "square",
                  "lighting", "textures", "pixels", "off", "largest RGBA", "tolerance RGBA", "verdict");
    text += line;
    for (const CheckRow& row : report.rows) {
        const SquareCheck& check = row.check;
        const std::string largest = largestList(check, ",", "-");
        // A square that was not checked gets a single "-" for its tolerance, not one per channel.
        const std::string tolerance = check.verdict == CheckVerdict::notChecked ? "-" : toleranceList(check, ",", "-");
        std::string verdict = verdictName(check.verdict);
        // The reason follows the verdict in the last column, which has no set width and so can
        // take a text of any length without shifting the others.
        if (check.notCheckedBecause) {
            verdict += std::string(": ") + check.notCheckedBecause;
        }
        std::snprintf(line, sizeof line, "%-13s %-28s %-8s %-9s %8lld %8lld  %-15s %-23s %s\n",
                      viewRow(row.view).name, squareName(check.square.identity).c_str(), row.lit ? "on" : "off",
                      row.textures, static_cast<long long>(check.pixels), static_cast<long long>(check.off),
                      largest.c_str(), tolerance.c_str(), verdict.c_str());
        text += line;
    }
    if (report.rendererComparison) {
        text += rendererComparisonLine(*report.rendererComparison);
    }
    const Counts counts = countsOf(report);
    std::snprintf(line, sizeof line,
                  "\n%zu squares: %d agree, %d wrong, %d not checked; %lld pixels compared in %.1f s\n",
                  report.rows.size(), counts.agree, counts.wrong, counts.notChecked, counts.pixels, report.seconds);
    return text + line;
}

std::string checkJson(const CheckReport& report) {
    std::string json = "{\n  \"driver\": {\"vendor\": " + jsonString(report.vendor.c_str()) +
                       ", \"version\": " + jsonString(report.version.c_str()) +
                       ", \"renderer\": " + jsonString(report.rendererString.c_str()) + "},\n";
    json += std::string("  \"renderer\": ") + jsonString(rendererRow(report.renderer).name) + ",\n";
    json += "  \"frame\": {\"width\": " + std::to_string(report.width) + ", \"height\": " +
            std::to_string(report.height) + ", \"alpha\": " + (report.frameAlpha ? "true" : "false") +
            "},\n";
    // readBackJson gives a whole member without a comma after it, so the comma is added here.
    json += readBackJson(report.readBacks) + ",\n  \"squares\": [";
    for (std::size_t index = 0; index < report.rows.size(); ++index) {
        const CheckRow& row = report.rows[index];
        const SquareCheck& check = row.check;
        const ViewSquare& square = check.square.identity;
        // A combine square is described by its function and scale: its unit 1 is given as
        // "GL_COMBINE" instead of a mode's name. For the other kinds function and scale are null,
        // so those keys are there in every row.
        const bool combine = square.kind == ViewSquare::Kind::combineSquare;
        // The comma goes before each row but the first, so none is left after the last, which JSON
        // does not allow. An empty list closes correctly too.
        json += index == 0 ? "\n" : ",\n";
        json += std::string("    {\"view\": ") + jsonString(viewRow(row.view).name) +
                ", \"square\": " + jsonString(squareName(square).c_str()) +
                ", \"unit0\": " + jsonName(modeName(square.unit0Mode)) +
                ", \"unit1\": " + (combine ? jsonString("GL_COMBINE") : jsonName(modeName(square.unit1Mode))) +
                ", \"function\": " +
                (combine ? jsonString(combineFunctionTable[square.combineFunction].name) : "null") +
                ", \"scale\": " +
                (combine ? std::to_string(static_cast<int>(combineScales[square.combineScale])) : "null") +
                ", \"lighting\": " + (row.lit ? "true" : "false") + ", \"textures\": " + jsonString(row.textures) +
                ", \"pixels\": " + std::to_string(check.pixels) + ", \"off\": " + std::to_string(check.off) +
                ", \"largest\": [" + largestList(check, ", ", "null") + "], \"tolerance\": " +
                (check.verdict == CheckVerdict::notChecked ? "null" : "[" + toleranceList(check, ", ", "null") + "]") +
                ", \"verdict\": " + jsonString(verdictName(check.verdict));
        // Unlike the keys above, "reason" and "picture" are left out altogether when there is
        // nothing to tell.
        if (check.notCheckedBecause) {
            json += ", \"reason\": " + jsonString(check.notCheckedBecause);
        }
        // Only the file's name goes into the JSON; the pixels stay with the row.
        if (row.picture) {
            json += ", \"picture\": " + jsonString(pictureFileName(row).c_str());
        }
        json += "}";
    }
    // This comma can be written at once because the summary always follows. The renderer
    // comparison between them is optional and brings its own comma.
    json += "\n  ],";
    if (report.rendererComparison) {
        json += "\n  " + rendererComparisonJson(*report.rendererComparison) + ",";
    }
    const Counts counts = countsOf(report);
    char summary[256];
    // Begins with a line break and ends with the brace that closes the whole object, so nothing
    // may be added after it.
    std::snprintf(summary, sizeof summary,
                  "\n  \"summary\": {\"squares\": %zu, \"agree\": %d, \"wrong\": %d, \"notChecked\": %d, "
                  "\"pixels\": %lld, \"seconds\": %.2f}\n}\n",
                  report.rows.size(), counts.agree, counts.wrong, counts.notChecked, counts.pixels, report.seconds);
    return json + summary;
}
