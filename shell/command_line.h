// The command line:
//   layerfold [PICTURE...]                  the window, each picture added to the texture list
//   layerfold --render FILE.png [OPTIONS]   one frame into a PNG file, no window
//   layerfold --inspect X,Y [OPTIONS]       the inspector's readout at X,Y as JSON
//   layerfold --check [OPTIONS]             the driver's texture environment checked
//   layerfold --help | --version
// The program reads its data from its working directory, which the installed
// launcher changes; it names the folder the user started in, so relative
// paths still mean what the user meant.
//
// The rules, as helpText() tells the user:
// - An argument starting with '-' is an option, up to a lone "--"; what
//   follows "--" is a picture. A value is the next argument, or joined with
//   '=' (--size=640x480); a next argument starting with "--" is not a value.
// - --help and --version answer at once: what follows them is not read.
// - Every option but --render, --inspect, --help and --version needs
//   --render or --inspect (--export-glsl needs --inspect); pictures go only
//   with a plain start. --check takes only --renderer, --size and
//   --check-report.
// - A repeated option: the last one wins.
// - -h is --help and --color is --colour; messages name the option as typed.
// - An unknown option close to a known name, or the start of some, is
//   answered with "did you mean" and those names.
// - A texture is, in this order: all digits, a catalogue index 0-27; a
//   catalogue name, with or without ".jpg" and "alpha/" (case counts); else,
//   when it holds '/', '\' or '.', a path to a picture; else an error. So
//   ./povala.jpg names a file and povala.jpg the catalogue's.
#pragma once

#include "scene/language.h"
#include "scene/render/renderer_kind.h"
#include "scene/unmeasured_frame_rate.h"
#include "scene/view_layout.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The arguments after the program's name, as UTF-8 paths. A relative path is
// taken from `startFolder` when one is given (the launcher's
// LAYERFOLD_START_DIR), else from the working directory, and left as it is.
std::vector<std::string> picturePaths(const std::vector<std::string>& arguments, const char* startFolder);

// The frame rate the HUD shows in a rendered frame: a single frame has no
// previous one to measure, and a fixed figure keeps the files reproducible.
inline constexpr float renderedFrameRate = unmeasuredFrameRate;

inline constexpr int defaultFrameWidth = 800;  // the window's client size
inline constexpr int defaultFrameHeight = 600;
inline constexpr int minimumFrameSide = 16;
inline constexpr int maximumFrameSide = 8192;

enum class RunMode {
    start,    // the window, as without options
    render,   // --render, with --inspect's readout too when inspectPoint is set
    inspect,  // --inspect without --render: the readout only
    check,    // --check: the texture environment checked, a table printed
    help,
    version,
};

// A slot's texture: a row of textureCatalogue, or a picture file.
struct TextureChoice {
    int catalogueIndex = -1;  // -1: the picture at `path`
    std::string path;         // UTF-8, made absolute like picturePaths
    bool isPath() const { return catalogueIndex < 0; }
};

// A point of the frame in the drawing space's pixels: X from the left, Y from
// the bottom, 0..width-1 and 0..height-1.
struct FramePoint {
    int x = 0;
    int y = 0;
};

// Everything the command line says. What it leaves unsaid (an empty
// optional) keeps the start-up file's or the scene's own value.
struct CommandLine {
    RunMode mode = RunMode::start;
    std::vector<std::string> pictures;  // start: the PICTUREs, through picturePaths
    std::string renderFile;             // render: made absolute like picturePaths
    std::optional<FramePoint> inspectPoint;
    View view = View::combinations;
    std::array<std::optional<TextureChoice>, 2> textures;  // --texture0 (slot "1"), --texture1 (slot "2")
    std::optional<std::array<float, 4>> colour;            // slot "1"'s R, G, B, A, each 0..1
    bool lighting = false;
    bool swap = false;         // as while S is held
    bool helpOverlay = false;  // as while H is held
    std::optional<Language> language;
    RendererKind renderer = RendererKind::fixedFunction;
    std::string exportFolder;  // --export-glsl: made absolute like picturePaths; empty: none
    std::string checkReportFolder;  // --check-report: made absolute like picturePaths; empty: none
    int width = defaultFrameWidth;
    int height = defaultFrameHeight;
};

struct ParseResult {
    CommandLine commandLine;
    // One line without its newline, starting "layerfold: "; empty when the
    // command line is good.
    std::string error;
    bool ok() const { return error.empty(); }
};

// Who gave the options, which is how the messages name them: a command line
// ("--size: ..."), or the web page's address, whose keys they are there
// ("size=: ...", "lighting"), and which takes no files, so a texture is only
// one of the catalogue's.
enum class OptionSource { commandLine, pageAddress };

// `arguments` as from programArguments (platform/); `startFolder` as for picturePaths.
// Reads no file and touches no window.
ParseResult parseCommandLine(const std::vector<std::string>& arguments, const char* startFolder,
                             OptionSource source = OptionSource::commandLine);

// The --help text: usage, one line per option, the rules above, the keys of
// the window, the exit statuses and the files; ends in a newline. The man
// page is made from it.
const char* helpText();

// The --version line without its newline: "layerfold 1.0".
std::string versionText(const char* version);
