/*
 * Turns a list of arguments into a CommandLine or a one-line error, and writes the help and
 * version texts. parseCommandLine finds each option in the options table; the row's apply function
 * checks the value and stores it in a Gathered. Rules that tie several options together are tested
 * after the loop, so the order in which the options came does not matter to them. The first
 * failure ends the parse and drops what was gathered so far. The help and the suggestions for a
 * misspelt name read the same table, so a row added there appears in lookup, help and suggestions
 * together.
 */
#include "shell/command_line.h"

#include "images/texture_catalogue.h"
#include "platform/absolute_path.h"
#include "scene/key_guide.h"
#include "scene/render/renderer_table.h"
#include "scene/equations/texture_env.h"
#include "scene/views/views.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <locale>
#include <sstream>

// Resolves against the folder the program was started in, because the installed launcher runs it
// in another one. With a start folder of "pics", "a.jpg" becomes "pics/a.jpg". The order of the
// arguments is kept, as the first two pictures go to slots "1" and "2".
std::vector<std::string> picturePaths(const std::vector<std::string>& arguments, const char* startFolder) {
    std::vector<std::string> paths;
    for (const std::string& argument : arguments) {
        // An empty argument joined to the start folder would name the folder itself, so it is
        // dropped. The result can therefore be shorter than the input, even empty.
        if (argument.empty()) {
            continue;
        }
        // The null test has to come before the dereference, and ruling out an empty folder here is
        // what makes path.back() below valid.
        if (isAbsolutePath(argument) || startFolder == nullptr || *startFolder == '\0') {
            paths.push_back(argument);
            continue;
        }
        std::string path = startFolder;
        // Either separator counts as an ending, so a root such as "C:\" does not get a second one.
        if (path.back() != '/' && path.back() != '\\') {
            path += '/';
        }
        paths.push_back(path + argument);
    }
    return paths;
}

namespace {

const char* const programName = "layerfold";

// What the loop gathers beyond the CommandLine itself.
struct Gathered {
    CommandLine line;
    // Set before the first argument is read, since applyTexture refuses file paths when the
    // options come from a page's address.
    OptionSource source = OptionSource::commandLine;
    bool render = false;
    std::string inspectText;    // for the message when the point falls outside the frame
    std::string inspectOption;  // --inspect as the messages name it
    // Kept as a name and not a flag: whether it was allowed is known only once the mode is, after
    // the loop, and the message then has to say which option it was. "--swap --size 640x480" alone
    // complains of --swap.
    std::string firstFramedOption;  // the first option that needs --render or --inspect
    std::string exportOption;       // --export-glsl as typed, which needs --inspect itself
    bool check = false;
    std::string checkReportOption;  // --check-report as typed, which needs --check
    std::string firstUnchecked;     // the first option --check does not take
    // Held as typed. They become paths only on a plain start; the other modes refuse them and
    // quote them as the user wrote them.
    std::vector<std::string> pictureArguments;
};

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// Compares characters directly, so neither the locale nor a negative char from a non-ASCII byte
// can matter, as they would with std::isdigit.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits, with a leading '-' when `sign`; at most 9 so an int holds them.
bool parseInteger(const std::string& text, bool sign, int& value) {
    std::size_t at = 0;
    bool negative = false;
    if (sign && !text.empty() && text[0] == '-') {
        negative = true;
        at = 1;
    }
    const std::size_t digits = text.size() - at;
    // Nine digits reach 999999999, below the 2147483647 of a 32-bit int, so the loop below cannot
    // overflow. A lone "-" has no digits and is refused too.
    if (digits == 0 || digits > 9) {
        return false;
    }
    int result = 0;
    for (; at < text.size(); ++at) {
        if (!isDigit(text[at])) {
            return false;
        }
        result = result * 10 + (text[at] - '0');
    }
    // Written only on success: a caller's variable keeps its old value when the text is no
    // integer.
    value = negative ? -result : result;
    return true;
}

// A plain decimal (1, 0.5, .5, -0.25): no exponent, inf or nan, and the
// classic locale, so a user's decimal comma changes nothing.
bool parseDecimal(const std::string& text, double& value) {
    std::size_t at = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    std::size_t digits = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        if (isDigit(text[at])) {
            ++digits;
        } else if (text[at] == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    // Refuses "", "-" and ".", and so also guarantees that text[0] below exists.
    if (digits == 0) {
        return false;
    }
    std::istringstream stream(text[0] == '+' ? text.substr(1) : text);
    stream.imbue(std::locale::classic());
    double number = 0.0;
    stream >> number;
    // The characters are already known to be good, but the number may still be too large for a
    // double, some four hundred digits for example; the stream then fails.
    if (stream.fail()) {
        return false;
    }
    value = number;
    return true;
}

// The test for empty is needed because all_of is true of an empty range, which would let "x600"
// through as a size.
bool isAllDigits(const std::string& text) { return !text.empty() && std::all_of(text.begin(), text.end(), isDigit); }

// Digits as a number, held at `limit` + 1 once past `limit`: however many
// digits there are, the number is too large, not unreadable.
int heldNumber(const std::string& digits, int limit) {
    long long number = 0;
    for (const char digit : digits) {
        number = number * 10 + (digit - '0');
        // Returning at the first digit that passes the limit also keeps the product small: before
        // each step the number is at most `limit`. With a limit of 8192, "99999" stops at 9999 and
        // gives 8193, which the caller's range test then refuses.
        if (number > limit) {
            return limit + 1;
        }
    }
    return static_cast<int>(number);
}

std::vector<std::string> split(const std::string& text, char separator) {
    // There is always one part more than there are separators, and empty parts are kept: "1,,2"
    // gives "1", "" and "2", and an empty text gives one empty part. Callers can thus check the
    // count first and then each part.
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            return parts;
        }
        start = end + 1;
    }
}

bool endsWith(const std::string& text, const std::string& ending) {
    // The sizes are compared first because the subtraction is unsigned and would wrap for a text
    // shorter than the ending.
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// The path must not be empty: picturePaths drops empty ones, and front() of an empty vector is
// undefined. The callers see to it, by refusing an empty folder, by requiring a ".png" name or by
// having found a separator or dot in the value.
std::string absolute(const std::string& path, const char* startFolder) {
    return picturePaths({path}, startFolder).front();
}

// A catalogue entry by its name, with or without ".jpg" and "alpha/".
int catalogueIndex(const std::string& name) {
    for (int index = 0; index < textureCount; ++index) {
        std::string entry = textureCatalogue[index];
        const std::string folder = "alpha/";
        const std::string bare = entry.compare(0, folder.size(), folder) == 0 ? entry.substr(folder.size()) : entry;
        for (const std::string& form : {entry, bare}) {
            // Two forms, each with or without the ending, give four spellings of one entry:
            // "alpha/flare.jpg", "alpha/flare", "flare.jpg" and "flare". Case counts, and where
            // two entries share a bare name the earlier index wins.
            if (name == form || name + ".jpg" == form) {
                return index;
            }
        }
    }
    return -1;
}

using Apply = std::string (*)(const char* option, const std::string& value, const char* startFolder, Gathered& gathered);

// Tries the value as an index, then as a catalogue name, then as a path, and stops at the first
// reading that fits. The order decides what an ambiguous value means: "povala.jpg" is the
// catalogue's picture even if a file of that name lies in the start folder, while "./povala.jpg"
// is the file.
std::string applyTexture(int slot, const char* option, const std::string& value, const char* startFolder,
                         Gathered& gathered) {
    TextureChoice choice;
    int index = -1;
    if (parseInteger(value, false, index)) {
        // A number past the catalogue is not tried again as a name or a path; it goes on to the
        // message below. A file called "12" has to be given as "./12", which is no integer.
        choice.catalogueIndex = index < textureCount ? index : -1;
    } else if ((index = catalogueIndex(value)) >= 0) {
        choice.catalogueIndex = index;
    } else if (value.find_first_of("/\\.") != std::string::npos) {
        // A page's address may name catalogue entries but no files, so a value that looks like a
        // path is refused before it is resolved.
        if (gathered.source == OptionSource::pageAddress) {
            return std::string(option) + " takes only the catalogue's textures, not " + quoted(value);
        }
        choice.path = absolute(value, startFolder);
    }
    // Nothing is stored unless the value led to an entry or a path. A word such as "foo", with no
    // separator or dot, matches no branch above and ends in the message.
    if (!choice.isPath() || !choice.path.empty()) {
        gathered.line.textures[static_cast<std::size_t>(slot)] = choice;
        return {};
    }
    const std::string indices = "an index 0-" + std::to_string(textureCount - 1);
    return std::string(option) + ": no texture " + quoted(value) + "; use a catalogue name (povala.jpg)" +
           (gathered.source == OptionSource::pageAddress ? " or " + indices : ", " + indices + " or a path to a file");
}

struct LanguageCode {
    const char* code;
    Language language;
};
const LanguageCode languageCodes[] = {{"en", Language::english}, {"sk", Language::slovak}};
static_assert(sizeof languageCodes / sizeof languageCodes[0] == languageCount, "a code for every language");

// One row per option, read by the parser, the suggestions and the help. A null value placeholder
// makes it a switch: the parser then refuses "=..." and does not touch the next argument. The two
// flags let the rules after the loop work without knowing single options.
struct Option {
    const char* name;
    const char* alias;  // another name it answers to, or null
    const char* value;  // the value's placeholder; null for a switch
    bool framed;        // needs --render or --inspect
    bool withCheck;     // goes with --check
    const char* help;  // lines after a '\n' are indented under the first
    // Returns an empty string on success, else the message without the program's name, which
    // failure() adds. The option name it gets is the one to show in messages; the value is empty
    // for a switch.
    Apply apply;
};

// "combinations, grid or combine": the names of a table's rows.
template <typename Row>
std::string namesOf(const Row* rows, int count) {
    std::string names;
    for (int row = 0; row < count; ++row) {
        if (row > 0) {
            names += row + 1 == count ? " or " : ", ";
        }
        names += rows[row].name;
    }
    return names;
}

// The row `lookUp` finds by the value into `found`; else nothing found and
// the line that lists the table's names.
template <typename Row>
std::string rowNamed(const char* option, const std::string& value, const Row* (*lookUp)(const char*), const Row* rows,
                     int count, const Row*& found) {
    // The lookup has to return null for an unknown name; that null is what selects the message.
    // The list of names comes from the rows themselves, so it grows with the table.
    found = lookUp(value.c_str());
    return found ? std::string() : std::string(option) + " wants " + namesOf(rows, count) + ", not " + quoted(value);
}

const char* viewHelp() {
    // The options table keeps only a pointer to this text, so the string must live as long as the
    // program. As a static inside the function it is built at the first call, which happens while
    // the table itself is being initialised.
    static const std::string text = "combinations (the default: the three chosen\npairs), grid (all " +
                                    std::to_string(textureModeCount) + " x " + std::to_string(textureModeCount) +
                                    " mode pairs) or combine\n(the combiner's functions)";
    return text.c_str();
}

// The rows stand in the order the help lists them. The lambdas capture nothing, as Apply is a
// plain function pointer; whatever they need to keep goes into Gathered. Each one overwrites what
// an earlier use of the same option stored, which is how the last one wins.
const Option options[] = {
    {"--render", nullptr, "FILE.png", false, false, "draw one frame into FILE.png, no window, and exit",
     [](const char* option, const std::string& value, const char* startFolder, Gathered& gathered) -> std::string {
         std::string lower = value;
         for (char& c : lower) {
             // The cast to unsigned char is required: std::tolower is undefined for negative
             // values other than EOF, and bytes of a non-ASCII file name can be negative.
             c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
         }
         // The name is compared in small letters, so "A.PNG" is accepted, but the path is stored
         // as typed. The other tests refuse an ending with no name before it: ".png" by its length
         // of 4, "out/.png" and "out\.png" by the separator.
         if (!endsWith(lower, ".png") || lower.size() == 4 || endsWith(lower, "/.png") || endsWith(lower, "\\.png")) {
             return std::string(option) + " writes a PNG file, not " + quoted(value) + "; name it FILE.png";
         }
         gathered.render = true;
         gathered.line.renderFile = absolute(value, startFolder);
         return {};
     }},
    {"--inspect", nullptr, "X,Y", false, false,
     "print the inspector's readout at X,Y as JSON\n"
     "(pixels: X from the left, Y from the bottom);\n"
     "with --render, the file and the readout",
     [](const char* option, const std::string& value, const char*, Gathered& gathered) -> std::string {
         const std::vector<std::string> parts = split(value, ',');
         FramePoint point;
         // A minus sign is accepted here although no pixel has a negative coordinate: "-5,10" is
         // then readable, and the check after the loop can say that it lies outside the frame.
         if (parts.size() != 2 || !parseInteger(parts[0], true, point.x) || !parseInteger(parts[1], true, point.y)) {
             return std::string(option) + " wants X,Y, not " + quoted(value);
         }
         gathered.line.inspectPoint = point;
         gathered.inspectText = value;
         gathered.inspectOption = option;
         return {};
     }},
    {"--view", nullptr, "VIEW", true, false, viewHelp(),
     [](const char* option, const std::string& value, const char*, Gathered& gathered) -> std::string {
         const ViewRow* row = nullptr;
         const std::string error = rowNamed(option, value, viewNamed, viewTable, viewCount, row);
         // On an unknown name the earlier choice is kept, and the returned error ends the parse
         // anyway.
         gathered.line.view = row ? row->view : gathered.line.view;
         return error;
     }},
    {"--renderer", nullptr, "fixed|shaders", true, true,
     "draw with fixed function (the default) or with\nGLSL shaders generated from the same equations",
     [](const char* option, const std::string& value, const char*, Gathered& gathered) -> std::string {
         const RendererRow* row = nullptr;
         const std::string error = rowNamed(option, value, rendererNamed, rendererTable, rendererCount, row);
         gathered.line.renderer = row ? row->kind : gathered.line.renderer;
         return error;
     }},
    {"--export-glsl", nullptr, "DIR", true, false,
     "with --inspect: the square's shaders into DIR,\nlayerfold.vert and layerfold.frag (GLSL 1.10),\n"
     "layerfold-es.vert and layerfold-es.frag (ES 1.00)",
     [](const char* option, const std::string& value, const char* startFolder, Gathered& gathered) -> std::string {
         if (value.empty()) {
             return std::string(option) + " wants a folder, not ''";
         }
         gathered.line.exportFolder = absolute(value, startFolder);
         gathered.exportOption = option;
         return {};
     }},
    {"--check", nullptr, nullptr, false, true,
     "check the driver's texture environment: every\n"
     "square of every view, lit and unlit, on RGB and\n"
     "RGBA textures, each pixel against the equations;\n"
     "a table on standard output, exit 1 if one is wrong",
     [](const char*, const std::string&, const char*, Gathered& gathered) -> std::string {
         gathered.check = true;
         return {};
     }},
    {"--check-report", nullptr, "DIR", false, true,
     "with --check: check.json, and a picture of each\nwrong square (drawn, predicted, difference x16)",
     [](const char* option, const std::string& value, const char* startFolder, Gathered& gathered) -> std::string {
         if (value.empty()) {
             return std::string(option) + " wants a folder, not ''";
         }
         gathered.line.checkReportFolder = absolute(value, startFolder);
         gathered.checkReportOption = option;
         return {};
     }},
    {"--texture0", nullptr, "TEXTURE", true, false, "slot \"1\"'s texture (unit 0)",
     [](const char* option, const std::string& value, const char* startFolder, Gathered& gathered) {
         return applyTexture(0, option, value, startFolder, gathered);
     }},
    {"--texture1", nullptr, "TEXTURE", true, false, "slot \"2\"'s texture (unit 1)",
     [](const char* option, const std::string& value, const char* startFolder, Gathered& gathered) {
         return applyTexture(1, option, value, startFolder, gathered);
     }},
    {"--colour", "--color", "R,G,B,A", true, false, "slot \"1\"'s colour, each value 0..1 (1,0.5,0,1)",
     [](const char* option, const std::string& value, const char*, Gathered& gathered) -> std::string {
         const std::vector<std::string> parts = split(value, ',');
         std::array<float, 4> colour{};
         if (parts.size() != colour.size()) {
             return std::string(option) + " wants R,G,B,A, not " + quoted(value);
         }
         for (std::size_t channel = 0; channel < colour.size(); ++channel) {
             double number = 0.0;
             if (!parseDecimal(parts[channel], number)) {
                 return std::string(option) + " wants R,G,B,A, not " + quoted(value);
             }
             // Checked before rounding to float, which would make 1.00000001 a 1.
             if (!(number >= 0.0 && number <= 1.0)) {
                 return std::string(option) + ": each of R,G,B,A must be 0..1, not " + quoted(parts[channel]);
             }
             colour[channel] = static_cast<float>(number);
         }
         // Stored only after all four channels have passed.
         gathered.line.colour = colour;
         return {};
     }},
    {"--lighting", nullptr, nullptr, true, false, "lighting on",
     [](const char*, const std::string&, const char*, Gathered& gathered) -> std::string {
         gathered.line.lighting = true;
         return {};
     }},
    {"--swap", nullptr, nullptr, true, false, "the two textures swapped, as while S is held",
     [](const char*, const std::string&, const char*, Gathered& gathered) -> std::string {
         gathered.line.swap = true;
         return {};
     }},
    {"--help-overlay", nullptr, nullptr, true, false, "the help overlay shown, as while H is held",
     [](const char*, const std::string&, const char*, Gathered& gathered) -> std::string {
         gathered.line.helpOverlay = true;
         return {};
     }},
    {"--language", nullptr, "en|sk", true, false, "the language of the labels and the help overlay",
     [](const char* option, const std::string& value, const char*, Gathered& gathered) -> std::string {
         for (const LanguageCode& code : languageCodes) {
             if (value == code.code) {
                 gathered.line.language = code.language;
                 return {};
             }
         }
         return std::string(option) + " wants en or sk, not " + quoted(value);
     }},
    {"--size", nullptr, "WxH", true, true, "the frame's size, sides 16..8192 (default 800x600)",
     [](const char* option, const std::string& value, const char*, Gathered& gathered) -> std::string {
         const std::vector<std::string> parts = split(value, 'x');
         // Only digits may surround one small 'x': "640X480" has one part, "640x480x2" has three
         // and "-640x480" has a sign, and all are refused as unreadable. Numbers that are readable
         // but out of range get the other message below.
         if (parts.size() != 2 || !isAllDigits(parts[0]) || !isAllDigits(parts[1])) {
             return std::string(option) + " wants WxH, not " + quoted(value);
         }
         const int width = heldNumber(parts[0], maximumFrameSide);
         const int height = heldNumber(parts[1], maximumFrameSide);
         if (width < minimumFrameSide || width > maximumFrameSide || height < minimumFrameSide ||
             height > maximumFrameSide) {
             return std::string(option) + ": each side must be " + std::to_string(minimumFrameSide) + ".." +
                    std::to_string(maximumFrameSide) + ", not " + quoted(value);
         }
         gathered.line.width = width;
         gathered.line.height = height;
         return {};
     }},
    {"--help", "-h", nullptr, false, false, "print this help and exit",
     [](const char*, const std::string&, const char*, Gathered& gathered) -> std::string {
         gathered.line.mode = RunMode::help;
         return {};
     }},
    {"--version", nullptr, nullptr, false, false, "print the version and exit",
     [](const char*, const std::string&, const char*, Gathered& gathered) -> std::string {
         gathered.line.mode = RunMode::version;
         return {};
     }},
};

// The match is exact and case counts; "--Size" is not found, but suggestion() then offers
// '--size'.
const Option* findOption(const std::string& name) {
    for (const Option& option : options) {
        if (name == option.name || (option.alias && name == option.alias)) {
            return &option;
        }
    }
    return nullptr;
}

// Insertions, deletions, substitutions and swaps of two neighbours, one step each.
std::size_t editDistance(const std::string& from, const std::string& to) {
    // steps[i][j] is the cost of turning the first i characters of `from` into the first j of
    // `to`. Row 0 and column 0 are pure insertions or deletions, hence i + j, and every other cell
    // looks only at cells filled before it.
    std::vector<std::vector<std::size_t>> steps(from.size() + 1, std::vector<std::size_t>(to.size() + 1));
    for (std::size_t i = 0; i <= from.size(); ++i) {
        for (std::size_t j = 0; j <= to.size(); ++j) {
            if (i == 0 || j == 0) {
                steps[i][j] = i + j;
                continue;
            }
            const std::size_t substitution = steps[i - 1][j - 1] + (from[i - 1] == to[j - 1] ? 0 : 1);
            steps[i][j] = std::min({steps[i - 1][j] + 1, steps[i][j - 1] + 1, substitution});
            // Two neighbours in the wrong order cost one step instead of two substitutions:
            // "--siez" is one step from "--size". The tests on i and j keep the indices two back
            // inside the table.
            if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1]) {
                steps[i][j] = std::min(steps[i][j], steps[i - 2][j - 2] + 1);
            }
        }
    }
    return steps[from.size()][to.size()];
}

// "; did you mean '--render'?" for a name close to the options' names, else
// empty. Close is at most two steps, and at most one for every three letters
// typed after the dashes (so "-x" is close to nothing); failing that, the
// options whose names it begins are named. Case does not count: the names
// are all small letters.
std::string suggestion(const std::string& typedAsIs) {
    std::string typed = typedAsIs;
    for (char& c : typed) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The inner min handles a text of dashes only, where find_first_not_of returns npos: letters
    // is then 0 instead of a wrapped difference.
    const std::size_t letters = typed.size() - std::min(typed.find_first_not_of('-'), typed.size());
    constexpr std::size_t farthest = 2;
    std::vector<const char*> closest;
    std::size_t closestDistance = farthest + 1;
    std::vector<const char*> beginnings;
    for (const Option& option : options) {
        // Each option offers at most one name, the nearer of its two, so a slip such as "--colr"
        // suggests '--color' and not both spellings.
        const char* nearest = nullptr;
        std::size_t nearestDistance = farthest + 1;
        for (const char* name : {option.name, option.alias}) {
            if (name == nullptr) {
                continue;
            }
            const std::string candidate = name;
            // Past this length no name is within reach, and a long argument costs nothing.
            if (typed.size() <= candidate.size() + farthest) {
                const std::size_t distance = editDistance(typed, candidate);
                if (distance < nearestDistance) {
                    nearest = name;
                    nearestDistance = distance;
                }
            }
            // Reached even when the name is too far off to count as close. "--col" begins both
            // --colour and --color; comparing with the last entry keeps that option from being
            // listed twice. The pointers can be compared because both come from the same row.
            if (letters > 0 && candidate.compare(0, typed.size(), typed) == 0 && candidate.size() > typed.size() &&
                (beginnings.empty() || beginnings.back() != option.name)) {
                beginnings.push_back(option.name);
            }
        }
        // A strictly nearer option discards the ones found before it; an equally near one joins
        // them below.
        if (nearestDistance < closestDistance) {
            closest.clear();
            closestDistance = nearestDistance;
        }
        if (nearest && nearestDistance == closestDistance) {
            closest.push_back(nearest);
        }
    }
    // "--rendr" has 5 letters and is 1 step from --render: 3 <= 5, so it is close. "--tex" is
    // close to nothing, but it begins two names, and the message offers '--texture0' or
    // '--texture1'. Two steps need at least 6 letters.
    const bool close = closestDistance <= farthest && closestDistance * 3 <= letters;
    const std::vector<const char*>& names = close ? closest : beginnings;
    if (names.empty()) {
        return {};
    }
    std::string text = "; did you mean ";
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (index > 0) {
            text += index + 1 == names.size() ? " or " : ", ";
        }
        text += quoted(names[index]);
    }
    return text + "?";
}

// An option as its messages name it: as typed on a command line; on a page
// as the address's key, with its '=' where it takes a value.
std::string shownName(const std::string& typed, const Option& option, OptionSource source) {
    if (source == OptionSource::commandLine) {
        return typed;
    }
    // "--size" becomes "size=" and "--lighting" becomes "lighting". The name was found in the
    // table, so there is a letter after the dashes and the search cannot fail.
    return typed.substr(typed.find_first_not_of('-')) + (option.value ? "=" : "");
}

ParseResult failure(const std::string& message) {
    ParseResult result;
    result.error = std::string(programName) + ": " + message;
    return result;
}

}  // namespace

ParseResult parseCommandLine(const std::vector<std::string>& arguments, const char* startFolder,
                             OptionSource source) {
    Gathered gathered;
    gathered.source = source;
    bool optionsEnded = false;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        // After "--", or without a leading dash, an argument is a picture. A picture whose name
        // starts with '-' therefore has to follow "--" or be written with a folder, as "./-a.png".
        if (optionsEnded || argument.empty() || argument[0] != '-') {
            gathered.pictureArguments.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Only a long option can have its value joined on. "-h=1" is looked up whole and is
        // unknown.
        const std::size_t equals = argument.compare(0, 2, "--") == 0 ? argument.find('=') : std::string::npos;
        const std::string name = argument.substr(0, equals);
        const Option* option = findOption(name);
        if (!option) {
            return failure("unknown option " + quoted(name) + suggestion(name));
        }
        // Messages name the option as typed, so --color's speak of --color.
        const std::string shown = shownName(name, *option, source);
        std::string value;
        if (option->value == nullptr) {
            if (equals != std::string::npos) {
                return failure(shown + " takes no value");
            }
        } else if (equals != std::string::npos) {
            // Everything after the first '=' is the value, further '=' signs included:
            // "--render=a=b.png" writes "a=b.png". It may be empty; the option's own check decides
            // about that.
            value = argument.substr(equals + 1);
        } else if (at + 1 < arguments.size() && arguments[at + 1].compare(0, 2, "--") != 0) {
            // Steps over the argument taken, so the loop does not read it again. A single dash is
            // allowed at its start, which lets "--inspect -5,10" through to its own message; one
            // with two dashes counts as the next option, and the value is then reported as
            // missing.
            value = arguments[++at];
        } else {
            return failure(shown + " needs a value (" + option->value + ")");
        }
        const std::string error = option->apply(shown.c_str(), value, startFolder, gathered);
        if (!error.empty()) {
            return failure(error);
        }
        // The answer is built afresh with the mode alone, so nothing from earlier options reaches
        // the caller. A bad option before --help has already failed by now; one after it is never
        // looked at.
        if (gathered.line.mode == RunMode::help || gathered.line.mode == RunMode::version) {
            ParseResult answer;
            answer.commandLine.mode = gathered.line.mode;
            return answer;
        }
        if (option->framed && gathered.firstFramedOption.empty()) {
            gathered.firstFramedOption = name;
        }
        // Recorded after apply has succeeded, so an option with a bad value is reported for that
        // value first. The name is the typed one, an alias included.
        if (!option->withCheck && gathered.firstUnchecked.empty()) {
            gathered.firstUnchecked = name;
        }
    }

    CommandLine& line = gathered.line;
    // With both options given the mode is render, and inspectPoint stays set beside it, so the
    // frame is written and the readout printed too.
    if (gathered.render) {
        line.mode = RunMode::render;
    } else if (line.inspectPoint) {
        line.mode = RunMode::inspect;
    }
    if (!gathered.checkReportOption.empty() && !gathered.check) {
        return failure(gathered.checkReportOption + " needs --check: it writes the check's report");
    }
    // This branch always returns, so the rules further down never see a --check run. It also
    // overrides the mode set above, though --render and --inspect cannot get this far: neither
    // goes with --check.
    if (gathered.check) {
        if (!gathered.firstUnchecked.empty()) {
            return failure(gathered.firstUnchecked +
                           " does not go with --check, which draws every view in states of its own; it takes "
                           "--renderer, --size and --check-report");
        }
        for (const std::string& picture : gathered.pictureArguments) {
            // Empty arguments are passed over here as picturePaths does on a plain start, so an
            // empty argument from a script is harmless in any mode.
            if (!picture.empty()) {
                return failure(quoted(picture) + ": pictures do not go with --check");
            }
        }
        line.mode = RunMode::check;
        ParseResult result;
        result.commandLine = line;
        return result;
    }
    // Comes before the test of the framed options because --export-glsl is one of them, and
    // --render alone would satisfy that test without giving a square to export.
    if (!gathered.exportOption.empty() && !line.inspectPoint) {
        return failure(gathered.exportOption + " needs --inspect X,Y: it writes the shaders of the square there");
    }
    if (line.mode == RunMode::start) {
        // A plain start opens the window, where options that describe a single frame have nothing
        // to act on. They are refused with a message and not silently ignored.
        if (!gathered.firstFramedOption.empty()) {
            return failure(gathered.firstFramedOption + " needs --render or --inspect");
        }
        line.pictures = picturePaths(gathered.pictureArguments, startFolder);
    } else {
        for (const std::string& picture : gathered.pictureArguments) {
            if (!picture.empty()) {
                return failure(quoted(picture) +
                               ": pictures go with a plain start; with --render or --inspect use --texture0 or "
                               "--texture1");
            }
        }
    }
    // Has to wait until the loop is over, since --size may follow --inspect. The upper bounds are
    // exclusive: in a 640x480 frame X runs 0..639 and Y 0..479, so "640,0" is outside.
    if (line.inspectPoint) {
        const FramePoint point = *line.inspectPoint;
        if (point.x < 0 || point.x >= line.width || point.y < 0 || point.y >= line.height) {
            return failure(gathered.inspectOption + ": " + quoted(gathered.inspectText) + " is outside the " +
                           std::to_string(line.width) + "x" + std::to_string(line.height) + " frame (X 0.." +
                           std::to_string(line.width - 1) + ", Y 0.." + std::to_string(line.height - 1) + ")");
        }
    }
    ParseResult result;
    result.commandLine = line;
    return result;
}

namespace {

// A row of the help's two-column lists; lines after a '\n' in `text` are
// indented under the first.
struct HelpRow {
    std::string left;
    std::string text;
};

// The rows with their texts in one column after the widest left side.
std::string helpColumns(const std::vector<HelpRow>& rows) {
    // The width is measured over the rows given, so each list of the help has its own column.
    std::size_t column = 0;
    for (const HelpRow& row : rows) {
        column = std::max(column, row.left.size());
    }
    std::string lines;
    for (const HelpRow& row : rows) {
        // Two spaces, the left side and its padding always add up to column + 4, which is also the
        // indent of the continuation lines below. With a widest left side of 10, one of 6 gets 6
        // spaces: 2 + 6 + 6 = 14.
        lines += "  " + row.left + std::string(column + 2 - row.left.size(), ' ');
        for (const char c : row.text) {
            lines += c == '\n' ? "\n" + std::string(column + 4, ' ') : std::string(1, c);
        }
        lines += "\n";
    }
    return lines;
}

// "--size WxH", with the other name: a short one first, as is usual, a long one after.
std::string optionNames(const Option& option) {
    std::string names = option.name;
    if (option.alias) {
        // Gives "-h, --help" but "--colour, --color R,G,B,A". The value's placeholder is written
        // once, after both names.
        const bool shortForm = std::strncmp(option.alias, "--", 2) != 0;
        names = shortForm ? std::string(option.alias) + ", " + names : names + ", " + option.alias;
    }
    if (option.value) {
        names += std::string(" ") + option.value;
    }
    return names;
}

}  // namespace

const char* helpText() {
    static_assert(renderedFrameRate == 60.0f, "the help text gives the rendered frame rate");
    // Built at the first call and kept, so the pointer returned stays valid and later calls cost
    // nothing.
    static const std::string text = [] {
        std::vector<HelpRow> optionRows;
        for (const Option& option : options) {
            optionRows.push_back({optionNames(option), option.help});
        }
        std::vector<HelpRow> keyRows;
        for (const ClassicKey& key : classicKeys) {
            keyRows.push_back({key.keys, key.action});
        }
        for (const FurtherKey& key : furtherKeys) {
            keyRows.push_back({key.keys, key.action[Language::english]});
        }
        // The option and key lists come from their tables, but the prose here is fixed text. The
        // index range 0-27, the options that go with --check and the exit statuses have to be
        // changed by hand when the code behind them changes.
        return "Usage: layerfold [PICTURE...]\n"
               "  or:  layerfold --render FILE.png [OPTIONS]\n"
               "  or:  layerfold --inspect X,Y [OPTIONS]\n"
               "  or:  layerfold --check [--renderer R] [--size WxH] [--check-report DIR]\n"
               "  or:  layerfold --help | --version\n"
               "\n"
               "Shows what OpenGL's fixed-function texture environment makes of two textures.\n"
               "Without options it opens its window, each PICTURE added to the texture list\n"
               "(the first shown in slot \"1\", the second in slot \"2\").\n"
               "\n"
               "Options:\n" +
               helpColumns(optionRows) +
               "\n"
               "Options other than --render, --inspect, --help and --version need --render or\n"
               "--inspect (--export-glsl needs --inspect), and PICTUREs go only without them.\n"
               "--check takes only --renderer, --size and --check-report.\n"
               "A value follows its option (--size 640x480) or is joined to it with '='\n"
               "(--size=640x480). When an option is given twice, the last one wins. --help\n"
               "and --version answer at once and read nothing after them. After \"--\" every\n"
               "argument is a PICTURE.\n"
               "\n"
               "TEXTURE is, in this order: an index 0-27 into the catalogue; a catalogue name,\n"
               "with or without \".jpg\" and \"alpha/\" (povala.jpg, povala, alpha/flare.jpg,\n"
               "flare); else, when it holds '/', '\\' or '.', a path to a picture file (JPEG,\n"
               "BMP or PNG). Write ./povala.jpg for a file that shares a catalogue name.\n"
               "Relative paths are taken from the folder layerfold was started in.\n"
               "\n"
               "In a rendered frame the heads-up display shows a fixed frame rate of 60.\n"
               "\n"
               "With --renderer shaders (or after X in the window) the squares are drawn by\n"
               "GLSL programs written from the same mode and combiner tables, pixel for pixel\n"
               "what fixed function draws; the HUD's corner says GLSL, and the inspector shows\n"
               "the fragment shader's lines for the square under the cross.\n"
               "\n"
               "--check draws every square of the three views offscreen, four times (lighting\n"
               "off and on, RGB catalogue pictures and RGBA pictures of its own), and holds\n"
               "each pixel against the equations worked from the inputs read back at it (the\n"
               "primary colour and each unit's texel, drawn alone), within the rounding of\n"
               "8-bit inputs and the frame. The table names the driver, and for each square\n"
               "the pixels checked, those off, the largest difference (0-255) and a verdict;\n"
               "squares the driver cannot draw are listed as not checked.\n"
               "\n"
               "Keys in the window:\n" +
               helpColumns(keyRows) +
               "\n"
               "Exit status:\n" +
               helpColumns({
                   {"0", "done, also after Escape or closing the window, and when the\n"
                         "window could not be opened (a message box says why)"},
                   {"1", "nothing to draw with or into: no display nor EGL, no context,\n"
                         "no texture combiner for --view combine, no OpenGL 2.0 for\n"
                         "--renderer shaders, no buffer of the --size, or FILE.png\n"
                         "could not be written; and --check found a wrong square"},
                   {"2", "a bad command line, a picture for --texture0 or --texture1\n"
                         "that cannot be read, no square at --inspect's point for\n"
                         "--export-glsl, a shader file it could not write, or a\n"
                         "--check-report folder it could not write into"},
               }) +
               "\n"
               "Files:\n" +
               helpColumns({
                   {"data/init.txt", "the start-up file (window size, colour depth,\n"
                                     "full screen, language), in the folder the\n"
                                     "program runs in; the installed launcher runs\n"
                                     "it in share/layerfold"},
                   {"CONFIG/layerfold/init.txt", "the user's own start-up file, read instead of\n"
                                                 "data/init.txt when it is there; CONFIG is\n"
                                                 "$XDG_CONFIG_HOME when that is absolute, else\n"
                                                 "~/.config (on Windows the file is\n"
                                                 "%APPDATA%\\Layerfold\\init.txt)"},
                   {"PICTURES/Layerfold/", "the frames F12 saves; PICTURES is\n"
                                           "XDG_PICTURES_DIR of CONFIG/user-dirs.dirs, else\n"
                                           "~/Pictures (on Windows the Pictures folder)"},
               });
    }();
    return text.c_str();
}

std::string versionText(const char* version) {
    // A null or empty version gives the bare program name, without a trailing space.
    if (version == nullptr || *version == '\0') {
        return programName;
    }
    return std::string(programName) + " " + version;
}
