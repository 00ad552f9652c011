// The command line: relative paths follow the folder the user started in,
// whatever folder the launcher then runs the program from; every option's
// effect, every fault's message, and the help and version texts.
#include "shell/command_line.h"

#include "images/texture_catalogue.h"
#include "scene/key_guide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

namespace {

// One call of picturePaths and what it must return. The start folder is a plain pointer so that a
// row can tell "no launcher" (null) from an empty folder; both are expected to leave the path as
// typed.
struct PathCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* startFolder;
    // Can be shorter than the arguments: {"", "d.bmp"} started from "/x" gives the one path
    // "/x/d.bmp".
    std::vector<std::string> expected;
};

// A joined path needs exactly one slash between folder and name: "/home/ucitel" with "fotka.png"
// gains one, while "/tmp/" with "a.png" must not become "/tmp//a.png". An argument that starts
// with a slash is already complete and takes no folder.
TEST(CommandLine, PicturePathsFollowTheStartFolder) {
    const PathCase cases[] = {
        {"none", {}, "/home/ucitel", {}},
        {"relative, from the launcher", {"fotka.png", "Obrázky/mapa.jpg"}, "/home/ucitel",
         {"/home/ucitel/fotka.png", "/home/ucitel/Obrázky/mapa.jpg"}},
        {"a start folder ending in a slash", {"a.png"}, "/tmp/", {"/tmp/a.png"}},
        {"absolute stays", {"/srv/b.png"}, "/home/ucitel", {"/srv/b.png"}},
        {"no launcher: the working directory", {"c.png"}, nullptr, {"c.png"}},
        {"an empty start folder", {"c.png"}, "", {"c.png"}},
        {"empty arguments are skipped", {"", "d.bmp"}, "/x", {"/x/d.bmp"}},
    };
    for (const PathCase& row : cases) {
        // Whole vectors are compared, so the order of the pictures and their number count as well
        // as the text. A failing row does not stop the ones after it.
        EXPECT_EQ(picturePaths(row.arguments, row.startFolder), row.expected) << row.name;
    }
}

// What a CommandLine holds, as text, so a whole parse compares at once and a
// difference shows where it is.
std::string describe(const CommandLine& line) {
    // The tests compare two CommandLines through this text alone. A field added to CommandLine has
    // to be written here too, or a wrong value in it goes unseen by every test that uses describe.
    std::ostringstream text;
    // Nine significant digits tell any two different floats apart; the stream's default of six
    // does not. 0.1f comes out as 0.100000001, so a colour one float step off shows as a
    // difference.
    text.precision(9);
    text << "mode " << static_cast<int>(line.mode) << "; pictures";
    for (const std::string& picture : line.pictures) {
        // The brackets keep an empty name visible as [] and show where a name with spaces begins
        // and ends.
        text << " [" << picture << "]";
    }
    text << "; render [" << line.renderFile << "]; inspect ";
    // A missing point is written "-", because 0,0 is a valid point and must not look like none.
    if (line.inspectPoint) {
        text << line.inspectPoint->x << "," << line.inspectPoint->y;
    } else {
        text << "-";
    }
    text << "; view " << static_cast<int>(line.view);
    // The slots are written in order, so a texture put in the wrong one changes the text even when
    // the choice itself is right.
    for (const std::optional<TextureChoice>& texture : line.textures) {
        text << "; texture ";
        if (!texture) {
            text << "-";
        } else if (texture->isPath()) {
            // A path stands in brackets and a catalogue index stands bare, so a file called 7
            // reads [7] and entry 7 reads 7.
            text << "[" << texture->path << "]";
        } else {
            text << texture->catalogueIndex;
        }
    }
    text << "; colour ";
    // Without --colour the text has "-", which keeps "not given" apart from a colour of four
    // zeros.
    if (line.colour) {
        for (float value : *line.colour) {
            text << value << " ";
        }
    } else {
        text << "-";
    }
    // The language is optional too, and -1 is written when none was given. The parentheses around
    // that choice are needed, since << binds tighter than ?: would.
    text << "; lighting " << line.lighting << " swap " << line.swap << " helpOverlay " << line.helpOverlay
         << "; language " << (line.language ? static_cast<int>(*line.language) : -1) << "; size " << line.width
         << "x" << line.height << "; renderer " << static_cast<int>(line.renderer) << "; export ["
         << line.exportFolder << "]; check report [" << line.checkReportFolder << "]";
    return text.str();
}

// The folder the parse tests below pass in. Expected paths for relative names spell it out in
// full, so changing it means changing those rows as well.
const char* const startFolder = "/home/ucitel";

// What "--render out.png" alone must give from the start folder: the mode and the file are set,
// the rest keeps its defaults. Rows for other options start from this and state just what they
// change.
CommandLine rendering(const char* file = "/home/ucitel/out.png") {
    CommandLine line;
    line.mode = RunMode::render;
    line.renderFile = file;
    return line;
}

// Sets the index and leaves the path at its default; its counterpart below does the reverse.
// isPath() then decides which of the two describe writes.
TextureChoice catalogued(int index) {
    TextureChoice choice;
    choice.catalogueIndex = index;
    return choice;
}

// The path is the one expected after joining, not the one typed: "cat.bmp" on the command line is
// file("/home/ucitel/cat.bmp") here.
TextureChoice file(const char* path) {
    TextureChoice choice;
    choice.path = path;
    return choice;
}

// An accepted command line and the whole result it must give. Because every field describe writes
// is compared, a row also fails when its option changes something it should leave alone.
struct AcceptCase {
    const char* name;
    std::vector<std::string> arguments;
    CommandLine expected;
};

// The rows are built by statements and not as one table, since most expectations are a default
// CommandLine with a field or two changed afterwards.
std::vector<AcceptCase> acceptCases() {
    std::vector<AcceptCase> cases;
    // Takes the expected value as a copy and moves that copy into the row. The blocks below rely
    // on this: they add a line, change it and add it again without touching the rows already
    // stored.
    const auto add = [&cases](const char* name, std::vector<std::string> arguments, CommandLine expected) {
        cases.push_back({name, std::move(arguments), std::move(expected)});
    };
    // Puts "--render out.png" in front of the options, because most options are refused without
    // --render or --inspect, and lets the change edit a fresh rendering(). For "--swap" the
    // arguments become --render, out.png, --swap, and the expected line differs from the base in
    // swap alone.
    const auto render = [&add](const char* name, std::vector<std::string> options, auto change) {
        std::vector<std::string> arguments = {"--render", "out.png"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        CommandLine expected = rendering();
        change(expected);
        add(name, arguments, expected);
    };

    // With no arguments the parse must leave each field as CommandLine's own defaults have it.
    add("nothing: a plain start", {}, CommandLine{});
    {
        CommandLine line;
        line.pictures = {"/home/ucitel/a.png", "/srv/b.jpg"};
        // The empty argument vanishes and the other two keep their order; the relative one is
        // joined to the start folder and the absolute one stays.
        add("pictures, through picturePaths", {"a.png", "", "/srv/b.jpg"}, line);
    }
    {
        CommandLine line;
        line.pictures = {"/home/ucitel/-odd.png", "/home/ucitel/--render"};
        // The "--" itself is not listed as a picture. After it even "--render" is a file name, so
        // it is joined to the start folder and needs no value.
        add("after --, everything is a picture", {"--", "-odd.png", "--render"}, line);
    }
    add("--render", {"--render", "out.png"}, rendering());
    add("--render=FILE", {"--render=out.png"}, rendering());
    // The ending is recognised in capitals too, and the name is kept as typed rather than put in
    // small letters.
    add("--render, absolute, capital PNG", {"--render", "/tmp/Frame.PNG"}, rendering("/tmp/Frame.PNG"));
    // Letters outside ASCII take several bytes each, and those bytes must come through the joining
    // unchanged.
    add("--render, UTF-8 folder", {"--render", "Obrázky/snímka.png"}, rendering("/home/ucitel/Obrázky/snímka.png"));
    // The expected line is the plain base, so nothing of the first file may be left behind.
    add("--render twice: the last wins", {"--render", "a.png", "--render", "out.png"}, rendering());
    {
        CommandLine line;
        line.mode = RunMode::inspect;
        line.inspectPoint = FramePoint{10, 20};
        add("--inspect alone", {"--inspect", "10,20"}, line);
        line.inspectPoint = FramePoint{799, 599};
        // The default frame is 800x600 and counts from 0, so 799,599 is its last pixel.
        add("--inspect, the far corner", {"--inspect=799,599"}, line);
        line.inspectPoint = FramePoint{1023, 0};
        line.width = 1024;
        line.height = 768;
        // 1023 lies outside the default width of 800 and inside the 1024 given later. The point
        // can therefore be measured against the frame only once all arguments have been read.
        add("--inspect within a --size given after it", {"--inspect", "1023,0", "--size", "1024x768"}, line);
    }
    // With both options the mode stays render and the point is carried along beside it. 0,0 also
    // shows that a point of zeros counts as given.
    render("--render with --inspect", {"--inspect", "0,0"}, [](CommandLine& l) { l.inspectPoint = FramePoint{0, 0}; });
    // The first point, 900,900, is outside the 800x600 frame, yet the row is accepted: just the
    // point that wins is held to the frame.
    render("--inspect twice", {"--inspect", "900,900", "--inspect", "3,4"},
           [](CommandLine& l) { l.inspectPoint = FramePoint{3, 4}; });
    render("--view grid", {"--view", "grid"}, [](CommandLine& l) { l.view = View::grid; });
    render("--view combine", {"--view", "combine"}, [](CommandLine& l) { l.view = View::combine; });
    // Grid is given first so that combinations has a value to replace. On its own the row could
    // pass without the option being read, should the default be the same view.
    render("--view combinations", {"--view", "grid", "--view", "combinations"},
           [](CommandLine& l) { l.view = View::combinations; });
    render("--texture0 by its name", {"--texture0", "povala.jpg"}, [](CommandLine& l) { l.textures[0] = catalogued(0); });
    render("--texture0 by an index", {"--texture0", "27"}, [](CommandLine& l) { l.textures[0] = catalogued(27); });
    // A leading zero neither makes the text a name nor a path; it is still index 7.
    render("--texture1 by a leading-zero index", {"--texture1", "07"},
           [](CommandLine& l) { l.textures[1] = catalogued(7); });
    render("--texture1 by a short alpha name", {"--texture1=flare"},
           [](CommandLine& l) { l.textures[1] = catalogued(14); });
    render("--texture0 a relative path", {"--texture0", "fotky/mačka.png"},
           [](CommandLine& l) { l.textures[0] = file("/home/ucitel/fotky/mačka.png"); });
    // Without a slash, a dot is enough for a name outside the catalogue to be taken as a file.
    // "oak", which has neither, is refused in the reject rows.
    render("--texture0 a file name with a dot", {"--texture0", "cat.bmp"},
           [](CommandLine& l) { l.textures[0] = file("/home/ucitel/cat.bmp"); });
    // Catalogue names come before files, so a picture of the same name needs "./" in front. The
    // "./" stays in the joined path; nothing tidies it away.
    render("--texture1 ./ makes a catalogue name a file", {"--texture1", "./povala.jpg"},
           [](CommandLine& l) { l.textures[1] = file("/home/ucitel/./povala.jpg"); });
    render("--texture1 an absolute path", {"--texture1", "/srv/x.jpg"},
           [](CommandLine& l) { l.textures[1] = file("/srv/x.jpg"); });
    // The two slots are kept apart: --texture0 goes from 1 to entry 12 by its name deg5, while the
    // 2 given to --texture1 in between stays.
    render("both textures, the last of each", {"--texture0", "1", "--texture1", "2", "--texture0", "deg5"},
           [](CommandLine& l) {
               l.textures[0] = catalogued(12);
               l.textures[1] = catalogued(2);
           });
    // A number may start with its point: ".25" reads as 0.25. All four values here are exact in
    // binary, so rounding plays no part.
    render("--colour", {"--colour", "1,0.5,.25,0"},
           [](CommandLine& l) { l.colour = std::array<float, 4>{1.0f, 0.5f, 0.25f, 0.0f}; });
    // 0.1, 0.2 and 0.3 have no exact binary form, so the parser has to arrive at the same floats
    // as the compiler does for 0.1f, 0.2f and 0.3f. The row also takes "1." with nothing after the
    // point and a leading plus.
    render("--colour, the decimals as floats", {"--colour=0.1,0.2,1.,+0.3"},
           [](CommandLine& l) { l.colour = std::array<float, 4>{0.1f, 0.2f, 1.0f, 0.3f}; });
    render("--color, as --colour", {"--color", "0,1,0,1"},
           [](CommandLine& l) { l.colour = std::array<float, 4>{0.0f, 1.0f, 0.0f, 1.0f}; });
    // Both spellings set one colour, so the last wins across them and not for each spelling apart.
    render("--color and --colour, the last wins", {"--color=0,1,0,1", "--colour", "1,0,0,1"},
           [](CommandLine& l) { l.colour = std::array<float, 4>{1.0f, 0.0f, 0.0f, 1.0f}; });
    render("--renderer shaders", {"--renderer", "shaders"}, [](CommandLine& l) { l.renderer = RendererKind::shaders; });
    render("--renderer, the last wins", {"--renderer=shaders", "--renderer", "fixed"},
           [](CommandLine& l) { l.renderer = RendererKind::fixedFunction; });
    {
        CommandLine line;
        line.mode = RunMode::inspect;
        line.inspectPoint = FramePoint{10, 20};
        line.exportFolder = "/home/ucitel/shadery";
        add("--export-glsl with --inspect, from the start folder", {"--inspect", "10,20", "--export-glsl", "shadery"},
            line);
        // The line from the row above is reused, now as a render. The inspect point stays set,
        // since it is what --export-glsl depends on, and the slash at the end of the absolute
        // folder is kept.
        line.mode = RunMode::render;
        line.renderFile = "/home/ucitel/out.png";
        line.exportFolder = "/tmp/out/";
        add("--export-glsl with --render and --inspect, absolute",
            {"--export-glsl=/tmp/out/", "--render", "out.png", "--inspect", "10,20"}, line);
    }
    {
        CommandLine line;
        line.mode = RunMode::check;
        add("--check alone", {"--check"}, line);
        line.renderer = RendererKind::shaders;
        line.width = 1024;
        line.height = 768;
        line.checkReportFolder = "/home/ucitel/report";
        // --size stands before --check and is still accepted, so whether an option goes with the
        // check must not depend on which came first.
        add("--check with what it takes", {"--size=1024x768", "--check", "--check-report", "report", "--renderer",
                                           "shaders"},
            line);
    }
    render("--lighting", {"--lighting"}, [](CommandLine& l) { l.lighting = true; });
    render("--swap", {"--swap"}, [](CommandLine& l) { l.swap = true; });
    render("--help-overlay", {"--help-overlay"}, [](CommandLine& l) { l.helpOverlay = true; });
    render("--language sk", {"--language", "sk"}, [](CommandLine& l) { l.language = Language::slovak; });
    render("--language, the last wins", {"--language", "sk", "--language=en"},
           [](CommandLine& l) { l.language = Language::english; });
    render("--size, the smallest", {"--size", "16x16"}, [](CommandLine& l) { l.width = l.height = 16; });
    render("--size, the largest", {"--size=8192x8192"}, [](CommandLine& l) { l.width = l.height = 8192; });
    // The sides are 13 and 14 digits long but worth 640 and 480. A limit on digits has to be
    // applied after the leading zeros, or these would be refused as too large.
    render("--size, leading zeros past nine digits", {"--size", "0000000000640x00000000000480"}, [](CommandLine& l) {
        l.width = 640;
        l.height = 480;
    });
    render("--size, the last wins", {"--size", "100x100", "--size", "640x480"}, [](CommandLine& l) {
        l.width = 640;
        l.height = 480;
    });
    {
        CommandLine line = rendering();
        line.lighting = line.swap = true;
        line.view = View::grid;
        // The options come before the --render they need, so the rule that they need one can be
        // judged only at the end of the arguments. The order must make no difference to the
        // result.
        add("options before --render", {"--lighting", "--view", "grid", "--swap", "--render", "out.png"}, line);
    }
    return cases;
}

TEST(CommandLine, AcceptsEveryOption) {
    for (const AcceptCase& row : acceptCases()) {
        const ParseResult result = parseCommandLine(row.arguments, startFolder);
        // The error is compared as text, not through ok(), so a row refused by mistake prints the
        // reason it was given.
        EXPECT_EQ(result.error, "") << row.name;
        EXPECT_EQ(describe(result.commandLine), describe(row.expected)) << row.name;
    }
}

// Every entry by every form of its name, which also shows no short form
// names two entries.
TEST(CommandLine, TexturesByEveryFormOfTheirName) {
    for (int index = 0; index < textureCount; ++index) {
        const std::string full = textureCatalogue[index];
        // Six is the length of "alpha/", so a name such as "alpha/x.jpg" becomes "x.jpg". A name
        // without that folder stays whole; its forms then repeat, which costs time but changes
        // nothing.
        const std::string bare = full.compare(0, 6, "alpha/") == 0 ? full.substr(6) : full;
        // Cuts the last four characters without looking at them: "povala.jpg" becomes "povala". A
        // catalogue entry with an ending of another length would need a different rule here.
        const auto noJpg = [](const std::string& name) { return name.substr(0, name.size() - 4); };
        for (const std::string& form : {full, noJpg(full), bare, noJpg(bare)}) {
            // --inspect 1,1 is there because --texture1 is refused without it or --render.
            const ParseResult result = parseCommandLine({"--inspect", "1,1", "--texture1", form}, startFolder);
            ASSERT_TRUE(result.ok()) << form << ": " << result.error;
            // The next line reads through the optional, so a missing texture has to end the test
            // here.
            ASSERT_TRUE(result.commandLine.textures[1].has_value()) << form;
            // Had two entries a form in common, the lookup could give just one index for it, and
            // the other entry would fail at this line.
            EXPECT_EQ(result.commandLine.textures[1]->catalogueIndex, index) << form;
        }
    }
}

// A whole command line and the exact message it must give. The message is compared letter for
// letter, prefix and quotes included, so a change of wording means a change here.
struct RejectCase {
    std::vector<std::string> arguments;
    const char* error;
};

// The form of a value is judged before its range: "-800x600" is not a size at all and gets "wants
// WxH", while "0x600" is a size and gets the range 16..8192. When there are several mistakes the
// first is reported, so "--fast --help" names --fast and does not answer with the help.
TEST(CommandLine, RejectsWithOneLineNamingTheFault) {
    const RejectCase cases[] = {
        // Unknown options.
        {{"--fast"}, "layerfold: unknown option '--fast'"},
        {{"--fast=1"}, "layerfold: unknown option '--fast'"},
        {{"-"}, "layerfold: unknown option '-'"},
        {{"--fast", "--help"}, "layerfold: unknown option '--fast'"},
        // Missing values, at the end or before another option.
        {{"--render"}, "layerfold: --render needs a value (FILE.png)"},
        {{"--render", "--lighting"}, "layerfold: --render needs a value (FILE.png)"},
        {{"--inspect"}, "layerfold: --inspect needs a value (X,Y)"},
        {{"--render", "a.png", "--view"}, "layerfold: --view needs a value (VIEW)"},
        {{"--render", "a.png", "--texture0"}, "layerfold: --texture0 needs a value (TEXTURE)"},
        {{"--render", "a.png", "--texture1", "--swap"}, "layerfold: --texture1 needs a value (TEXTURE)"},
        {{"--render", "a.png", "--colour"}, "layerfold: --colour needs a value (R,G,B,A)"},
        {{"--render", "a.png", "--language"}, "layerfold: --language needs a value (en|sk)"},
        {{"--render", "a.png", "--size"}, "layerfold: --size needs a value (WxH)"},
        {{"--render", "a.png", "--renderer"}, "layerfold: --renderer needs a value (fixed|shaders)"},
        {{"--inspect", "1,1", "--export-glsl"}, "layerfold: --export-glsl needs a value (DIR)"},
        {{"--render", "a.png", "--lighting=yes"}, "layerfold: --lighting takes no value"},
        {{"--help=all"}, "layerfold: --help takes no value"},
        // The file.
        {{"--render", "a.jpg"}, "layerfold: --render writes a PNG file, not 'a.jpg'; name it FILE.png"},
        {{"--render", ".png"}, "layerfold: --render writes a PNG file, not '.png'; name it FILE.png"},
        {{"--render", "out/.png"}, "layerfold: --render writes a PNG file, not 'out/.png'; name it FILE.png"},
        {{"--render="}, "layerfold: --render writes a PNG file, not ''; name it FILE.png"},
        // Sizes.
        {{"--render", "a.png", "--size", "800"}, "layerfold: --size wants WxH, not '800'"},
        {{"--render", "a.png", "--size", "800x"}, "layerfold: --size wants WxH, not '800x'"},
        {{"--render", "a.png", "--size", "800X600"}, "layerfold: --size wants WxH, not '800X600'"},
        {{"--render", "a.png", "--size", "800x600x2"}, "layerfold: --size wants WxH, not '800x600x2'"},
        {{"--render", "a.png", "--size", "-800x600"}, "layerfold: --size wants WxH, not '-800x600'"},
        {{"--render", "a.png", "--size", "8.5x600"}, "layerfold: --size wants WxH, not '8.5x600'"},
        {{"--render", "a.png", "--size", "99999999999999999999x600"},
         "layerfold: --size: each side must be 16..8192, not '99999999999999999999x600'"},
        {{"--render", "a.png", "--size", "800x2147483648"},
         "layerfold: --size: each side must be 16..8192, not '800x2147483648'"},
        {{"--render", "a.png", "--size", "0x600"}, "layerfold: --size: each side must be 16..8192, not '0x600'"},
        {{"--render", "a.png", "--size", "15x600"}, "layerfold: --size: each side must be 16..8192, not '15x600'"},
        {{"--render", "a.png", "--size", "800x8193"}, "layerfold: --size: each side must be 16..8192, not '800x8193'"},
        // Inspect points.
        {{"--inspect", "10"}, "layerfold: --inspect wants X,Y, not '10'"},
        {{"--inspect", "a,b"}, "layerfold: --inspect wants X,Y, not 'a,b'"},
        {{"--inspect", "1,2,3"}, "layerfold: --inspect wants X,Y, not '1,2,3'"},
        {{"--inspect", "1.5,2"}, "layerfold: --inspect wants X,Y, not '1.5,2'"},
        {{"--inspect", "1, 2"}, "layerfold: --inspect wants X,Y, not '1, 2'"},
        {{"--inspect", "800,0"}, "layerfold: --inspect: '800,0' is outside the 800x600 frame (X 0..799, Y 0..599)"},
        {{"--inspect", "0,600"}, "layerfold: --inspect: '0,600' is outside the 800x600 frame (X 0..799, Y 0..599)"},
        {{"--inspect", "-1,0"}, "layerfold: --inspect: '-1,0' is outside the 800x600 frame (X 0..799, Y 0..599)"},
        {{"--inspect", "500,50", "--size", "320x240"},
         "layerfold: --inspect: '500,50' is outside the 320x240 frame (X 0..319, Y 0..239)"},
        // Colours.
        {{"--render", "a.png", "--colour", "1,0,0"}, "layerfold: --colour wants R,G,B,A, not '1,0,0'"},
        {{"--render", "a.png", "--colour", "1,0,0,1,1"}, "layerfold: --colour wants R,G,B,A, not '1,0,0,1,1'"},
        {{"--render", "a.png", "--colour", "1,,0,1"}, "layerfold: --colour wants R,G,B,A, not '1,,0,1'"},
        {{"--render", "a.png", "--colour", "red,0,0,1"}, "layerfold: --colour wants R,G,B,A, not 'red,0,0,1'"},
        {{"--render", "a.png", "--colour", "1e0,0,0,1"}, "layerfold: --colour wants R,G,B,A, not '1e0,0,0,1'"},
        {{"--render", "a.png", "--colour", "nan,0,0,1"}, "layerfold: --colour wants R,G,B,A, not 'nan,0,0,1'"},
        {{"--render", "a.png", "--colour", "0.5.0,0,0,1"}, "layerfold: --colour wants R,G,B,A, not '0.5.0,0,0,1'"},
        {{"--render", "a.png", "--colour", "1,0,1.5,1"}, "layerfold: --colour: each of R,G,B,A must be 0..1, not '1.5'"},
        {{"--render", "a.png", "--colour", "0,0,1.00000001,1"},
         "layerfold: --colour: each of R,G,B,A must be 0..1, not '1.00000001'"},
        {{"--render", "a.png", "--colour", "-0.1,0,0,1"},
         "layerfold: --colour: each of R,G,B,A must be 0..1, not '-0.1'"},
        // The other name is named as typed.
        {{"--render", "a.png", "--color", "1,0,0"}, "layerfold: --color wants R,G,B,A, not '1,0,0'"},
        {{"--render", "a.png", "--color"}, "layerfold: --color needs a value (R,G,B,A)"},
        {{"--color=1,1,1,1"}, "layerfold: --color needs --render or --inspect"},
        {{"-h=1"}, "layerfold: unknown option '-h=1'"},
        // Languages and views.
        {{"--render", "a.png", "--language", "de"}, "layerfold: --language wants en or sk, not 'de'"},
        {{"--render", "a.png", "--language", "SK"}, "layerfold: --language wants en or sk, not 'SK'"},
        {{"--render", "a.png", "--view", "Grid"}, "layerfold: --view wants combinations, grid or combine, not 'Grid'"},
        {{"--render", "a.png", "--view="}, "layerfold: --view wants combinations, grid or combine, not ''"},
        // Renderers.
        {{"--render", "a.png", "--renderer", "glsl"}, "layerfold: --renderer wants fixed or shaders, not 'glsl'"},
        {{"--render", "a.png", "--renderer", "Shaders"}, "layerfold: --renderer wants fixed or shaders, not 'Shaders'"},
        {{"--renderer", "shaders"}, "layerfold: --renderer needs --render or --inspect"},
        // The exported shaders are those of the inspected square.
        {{"--render", "a.png", "--export-glsl", "out"},
         "layerfold: --export-glsl needs --inspect X,Y: it writes the shaders of the square there"},
        {{"--export-glsl", "out"},
         "layerfold: --export-glsl needs --inspect X,Y: it writes the shaders of the square there"},
        {{"--inspect", "1,1", "--export-glsl="}, "layerfold: --export-glsl wants a folder, not ''"},
        // The check draws states of its own.
        {{"--check", "--view", "grid"},
         "layerfold: --view does not go with --check, which draws every view in states of its own; it takes "
         "--renderer, --size and --check-report"},
        {{"--lighting", "--check"},
         "layerfold: --lighting does not go with --check, which draws every view in states of its own; it takes "
         "--renderer, --size and --check-report"},
        {{"--check", "--render", "a.png"},
         "layerfold: --render does not go with --check, which draws every view in states of its own; it takes "
         "--renderer, --size and --check-report"},
        {{"--check", "a.png"}, "layerfold: 'a.png': pictures do not go with --check"},
        {{"--check-report", "out"}, "layerfold: --check-report needs --check: it writes the check's report"},
        {{"--render", "a.png", "--check-report", "out"},
         "layerfold: --check-report needs --check: it writes the check's report"},
        {{"--check", "--check-report="}, "layerfold: --check-report wants a folder, not ''"},
        {{"--check", "--check-report"}, "layerfold: --check-report needs a value (DIR)"},
        {{"--check=1"}, "layerfold: --check takes no value"},
        // Textures.
        {{"--render", "a.png", "--texture0", "oak"},
         "layerfold: --texture0: no texture 'oak'; use a catalogue name (povala.jpg), an index 0-27 or a path to a "
         "file"},
        {{"--render", "a.png", "--texture1", "28"},
         "layerfold: --texture1: no texture '28'; use a catalogue name (povala.jpg), an index 0-27 or a path to a "
         "file"},
        {{"--render", "a.png", "--texture1", "-1"},
         "layerfold: --texture1: no texture '-1'; use a catalogue name (povala.jpg), an index 0-27 or a path to a "
         "file"},
        {{"--render", "a.png", "--texture0", "Povala"},
         "layerfold: --texture0: no texture 'Povala'; use a catalogue name (povala.jpg), an index 0-27 or a path to "
         "a file"},
        {{"--render", "a.png", "--texture0="},
         "layerfold: --texture0: no texture ''; use a catalogue name (povala.jpg), an index 0-27 or a path to a "
         "file"},
        // Options that need --render or --inspect; the first one is named.
        {{"--view", "grid"}, "layerfold: --view needs --render or --inspect"},
        {{"--texture0", "1"}, "layerfold: --texture0 needs --render or --inspect"},
        {{"--texture1", "1"}, "layerfold: --texture1 needs --render or --inspect"},
        {{"--colour", "1,1,1,1"}, "layerfold: --colour needs --render or --inspect"},
        {{"--lighting"}, "layerfold: --lighting needs --render or --inspect"},
        {{"--swap", "--lighting"}, "layerfold: --swap needs --render or --inspect"},
        {{"--help-overlay"}, "layerfold: --help-overlay needs --render or --inspect"},
        {{"--language", "sk"}, "layerfold: --language needs --render or --inspect"},
        {{"a.png", "--size", "640x480"}, "layerfold: --size needs --render or --inspect"},
        // Pictures with --render or --inspect.
        {{"--render", "out.png", "a.png"},
         "layerfold: 'a.png': pictures go with a plain start; with --render or --inspect use --texture0 or "
         "--texture1"},
        {{"b.png", "--inspect", "1,1"},
         "layerfold: 'b.png': pictures go with a plain start; with --render or --inspect use --texture0 or "
         "--texture1"},
        {{"--render", "out.png", "--", "c.png"},
         "layerfold: 'c.png': pictures go with a plain start; with --render or --inspect use --texture0 or "
         "--texture1"},
    };
    for (const RejectCase& row : cases) {
        std::string line;
        for (const std::string& argument : row.arguments) {
            // The rows have no names, so the arguments stand in for one; the brackets keep empty
            // ones visible.
            line += " [" + argument + "]";
        }
        // The error alone is compared here. That a refused line leaves nothing else behind is
        // checked with the bound cases further down.
        EXPECT_EQ(parseCommandLine(row.arguments, startFolder).error, row.error) << line;
    }
}

// A row at one side of one bound: the arguments after "--render out.png",
// and either the whole CommandLine they give or the one line they are
// refused with.
struct BoundCase {
    // An owned string, because the colour and texture rows put their names together while running;
    // a pointer to such a text would be left dangling.
    std::string name;
    std::vector<std::string> options;
    // A refused row holds a default CommandLine here, and the test compares that as well.
    CommandLine expected;  // when accepted
    std::string error;     // empty when accepted
};

std::vector<BoundCase> boundCases() {
    std::vector<BoundCase> cases;
    // Starts from rendering() because the test puts "--render out.png" before the options. The
    // change then states all that the option may alter.
    const auto accepted = [&cases](std::string name, std::vector<std::string> options, auto change) {
        CommandLine expected = rendering();
        change(expected);
        cases.push_back({std::move(name), std::move(options), expected, ""});
    };
    // Adds the program's prefix to the message and expects a default CommandLine. Even the render
    // mode and file from the leading "--render out.png" must be gone after a refusal.
    const auto refused = [&cases](std::string name, std::vector<std::string> options, std::string error) {
        cases.push_back({std::move(name), std::move(options), CommandLine{}, "layerfold: " + error});
    };
    // Gives back a change for accepted() to apply. It holds the numbers by value, since it is used
    // after this call has returned and references to the parameters would no longer be valid.
    const auto sized = [](int width, int height) {
        return [width, height](CommandLine& l) {
            l.width = width;
            l.height = height;
        };
    };
    // The message quotes the whole size as typed, not just the side that is out of range.
    const auto sideError = [](const char* size) {
        return std::string("--size: each side must be 16..8192, not '") + size + "'";
    };

    // --size: each side 16..8192, the width and the height each on their own.
    refused("width 15", {"--size", "15x600"}, sideError("15x600"));
    // One side sits at its bound while the other stays well inside, so a failing row points at a
    // single comparison.
    accepted("width 16", {"--size", "16x600"}, sized(16, 600));
    accepted("width 8192", {"--size", "8192x600"}, sized(8192, 600));
    refused("width 8193", {"--size", "8193x600"}, sideError("8193x600"));
    refused("height 15", {"--size", "800x15"}, sideError("800x15"));
    accepted("height 16", {"--size", "800x16"}, sized(800, 16));
    accepted("height 8192", {"--size", "800x8192"}, sized(800, 8192));
    refused("height 8193", {"--size", "800x8193"}, sideError("800x8193"));

    // --inspect: X 0..width-1 and Y 0..height-1 of the frame --size makes, on
    // the default frame, the smallest and the largest.
    const auto at = [](int x, int y, int width, int height) {
        // The frame size is set even for the default frame, where 800 and 600 are what the line
        // holds already. One helper thus serves rows with and without --size.
        return [x, y, width, height](CommandLine& l) {
            l.inspectPoint = FramePoint{x, y};
            l.width = width;
            l.height = height;
        };
    };
    // The ranges in the message end one below the frame's sides: a 16x16 frame gives "X 0..15, Y
    // 0..15".
    const auto outside = [](const char* point, const char* frame, const char* ranges) {
        return std::string("--inspect: '") + point + "' is outside the " + frame + " frame (" + ranges + ")";
    };
    const char* const defaultRanges = "X 0..799, Y 0..599";
    refused("X -1", {"--inspect", "-1,300"}, outside("-1,300", "800x600", defaultRanges));
    accepted("X 0", {"--inspect", "0,300"}, at(0, 300, 800, 600));
    accepted("X 799", {"--inspect", "799,300"}, at(799, 300, 800, 600));
    refused("X 800", {"--inspect", "800,300"}, outside("800,300", "800x600", defaultRanges));
    refused("Y -1", {"--inspect", "400,-1"}, outside("400,-1", "800x600", defaultRanges));
    accepted("Y 0", {"--inspect", "400,0"}, at(400, 0, 800, 600));
    accepted("Y 599", {"--inspect", "400,599"}, at(400, 599, 800, 600));
    refused("Y 600", {"--inspect", "400,600"}, outside("400,600", "800x600", defaultRanges));
    accepted("the smallest frame's last pixel", {"--size", "16x16", "--inspect", "15,15"}, at(15, 15, 16, 16));
    // This row has --size before the point and the next has it after. Both must be measured
    // against the 16x16 frame, in which 15 is the last pixel.
    refused("X 16 of 16", {"--size", "16x16", "--inspect", "16,0"}, outside("16,0", "16x16", "X 0..15, Y 0..15"));
    refused("Y 16 of 16", {"--inspect", "0,16", "--size", "16x16"}, outside("0,16", "16x16", "X 0..15, Y 0..15"));
    accepted("the largest frame's last pixel", {"--inspect", "8191,8191", "--size", "8192x8192"},
             at(8191, 8191, 8192, 8192));
    refused("X 8192 of 8192", {"--inspect", "8192,0", "--size", "8192x8192"},
            outside("8192,0", "8192x8192", "X 0..8191, Y 0..8191"));
    refused("Y 8192 of 8192", {"--size", "8192x8192", "--inspect", "0,8192"},
            outside("0,8192", "8192x8192", "X 0..8191, Y 0..8191"));
    // Nine digits are a number; ten are no coordinate at all, so none overflows an int.
    refused("X of nine digits", {"--inspect", "-999999999,0"}, outside("-999999999,0", "800x600", defaultRanges));
    // This gets the message for a wrong form, where nine digits got the one for a point outside
    // the frame. --size behaves differently: a side of twenty digits still counts as a size and is
    // refused for its range.
    refused("Y of ten digits", {"--inspect", "0,9999999999"}, "--inspect wants X,Y, not '0,9999999999'");

    // --colour: each of R, G, B and A 0..1, the others left inside.
    const char* const channels[] = {"R", "G", "B", "A"};
    // Four rows for each channel, sixteen in all, so a bound missed for a single channel cannot
    // hide behind the other three.
    for (std::size_t channel = 0; channel < 4; ++channel) {
        // Puts the value in the channel's place and 0.5 in the rest: for G and "1" the text is
        // "0.5,1,0.5,0.5".
        const auto colourWith = [channel](const char* value) {
            std::string text;
            for (std::size_t other = 0; other < 4; ++other) {
                // No comma comes before the first value. The value is turned into a std::string
                // because two plain character pointers cannot be joined with +.
                text += (other ? "," : "") + std::string(other == channel ? value : "0.5");
            }
            return text;
        };
        const auto colourIs = [channel](float value) {
            return [channel, value](CommandLine& l) {
                // 0.5 is exact as a float, so the three other channels cannot differ by rounding.
                std::array<float, 4> colour = {0.5f, 0.5f, 0.5f, 0.5f};
                colour[channel] = value;
                l.colour = colour;
            };
        };
        const std::string name = std::string("--colour ") + channels[channel];
        // Here the message quotes the one number out of range, not the whole colour as --size does
        // with its value.
        const auto rangeError = [](const char* value) {
            return std::string("--colour: each of R,G,B,A must be 0..1, not '") + value + "'";
        };
        refused(name + " -0.00000001", {"--colour", colourWith("-0.00000001")}, rangeError("-0.00000001"));
        accepted(name + " 0", {"--colour", colourWith("0")}, colourIs(0.0f));
        accepted(name + " 1", {"--colour", colourWith("1")}, colourIs(1.0f));
        // As a float 1.00000001 rounds to exactly 1, because the next float above 1 is about
        // 0.00000012 away. The range has to be judged before the value becomes a float, or this
        // would be accepted.
        refused(name + " 1.00000001", {"--colour", colourWith("1.00000001")}, rangeError("1.00000001"));
    }

    // --texture0 and --texture1: an index 0..27 (a '-' makes no index and no path).
    for (const char* option : {"--texture0", "--texture1"}) {
        // Both names have nine characters before the digit, so option[9] is the slot's number.
        const std::size_t slot = option[9] == '0' ? 0 : 1;
        const auto noTexture = [option](const char* value) {
            return std::string(option) + ": no texture '" + value +
                   "'; use a catalogue name (povala.jpg), an index 0-27 or a path to a file";
        };
        const auto index = [slot](int catalogueIndex) {
            return [slot, catalogueIndex](CommandLine& l) { l.textures[slot] = catalogued(catalogueIndex); };
        };
        refused(std::string(option) + " -1", {option, "-1"}, noTexture("-1"));
        accepted(std::string(option) + " 0", {option, "0"}, index(0));
        // Ties the typed 27 to the size of the catalogue. When entries are added or removed this
        // row fails, as a reminder that the 28 below and the "0-27" in the messages must change
        // too.
        accepted(std::string(option) + " 27", {option, "27"}, index(textureCount - 1));
        refused(std::string(option) + " 28", {option, "28"}, noTexture("28"));
    }

    // The named values: every name, and names one letter off.
    const auto viewIs = [](View view) { return [view](CommandLine& l) { l.view = view; }; };
    const auto viewError = [](const char* value) {
        return std::string("--view wants combinations, grid or combine, not '") + value + "'";
    };
    // Grid goes first so that the option has to replace a value and cannot pass by leaving the
    // default in place.
    accepted("--view combinations", {"--view", "grid", "--view", "combinations"}, viewIs(View::combinations));
    accepted("--view grid", {"--view", "grid"}, viewIs(View::grid));
    accepted("--view combine", {"--view", "combine"}, viewIs(View::combine));
    // A value must be a whole name. "combination" is the start of just one view and is still
    // refused, unlike an option's name, where a start at least brings a suggestion.
    refused("--view combination", {"--view", "combination"}, viewError("combination"));
    refused("--view grids", {"--view", "grids"}, viewError("grids"));
    refused("--view combin", {"--view", "combin"}, viewError("combin"));
    const auto languageIs = [](Language language) { return [language](CommandLine& l) { l.language = language; }; };
    accepted("--language en", {"--language", "en"}, languageIs(Language::english));
    accepted("--language sk", {"--language", "sk"}, languageIs(Language::slovak));
    refused("--language e", {"--language", "e"}, "--language wants en or sk, not 'e'");
    refused("--language skk", {"--language", "skk"}, "--language wants en or sk, not 'skk'");
    const auto rendererIs = [](RendererKind kind) { return [kind](CommandLine& l) { l.renderer = kind; }; };
    // Shaders is given first, so fixed has to undo it for the row to pass.
    accepted("--renderer fixed", {"--renderer", "shaders", "--renderer", "fixed"},
             rendererIs(RendererKind::fixedFunction));
    accepted("--renderer shaders", {"--renderer", "shaders"}, rendererIs(RendererKind::shaders));
    refused("--renderer shader", {"--renderer", "shader"}, "--renderer wants fixed or shaders, not 'shader'");
    refused("--renderer fixedd", {"--renderer", "fixedd"}, "--renderer wants fixed or shaders, not 'fixedd'");

    // --render: the shortest name a PNG file can have.
    accepted("--render a.png", {"--render", "a.png"}, [](CommandLine& l) { l.renderFile = "/home/ucitel/a.png"; });
    // The four letters of the ending alone are not enough; at least one character has to stand
    // before them.
    refused("--render .png", {"--render", ".png"}, "--render writes a PNG file, not '.png'; name it FILE.png");
    refused("--render a.pn", {"--render", "a.pn"}, "--render writes a PNG file, not 'a.pn'; name it FILE.png");
    return cases;
}

// Each bound of each option from both sides: the value at the bound is
// taken and changes nothing else, the one past it is refused and nothing is
// kept.
TEST(CommandLine, EveryBoundOfEveryOption) {
    for (const BoundCase& row : boundCases()) {
        // The same two arguments that rendering() describes. The two have to be changed together,
        // or every accepted row fails.
        std::vector<std::string> arguments = {"--render", "out.png"};
        arguments.insert(arguments.end(), row.options.begin(), row.options.end());
        const ParseResult result = parseCommandLine(arguments, startFolder);
        EXPECT_EQ(result.error, row.error) << row.name;
        // For a refused row this compares with a default CommandLine, so a parser that filled in
        // fields before it met the mistake has to give them up.
        EXPECT_EQ(describe(result.commandLine), describe(row.expected)) << row.name;
    }
}

// The argument as typed, which may carry a value: "--langauge=sk" is named in the message without
// its "=sk".
struct SuggestionCase {
    const char* typed;
    const char* error;
};

// An unknown option close to a known name gets the name; one far from all
// of them, or too short to tell, gets none.
TEST(CommandLine, AnUnknownOptionCloseToAKnownOneIsNamed) {
    // The nearest name wins: "--colr" is one letter from --color and two from --colour, so it gets
    // --color. At equal distance both are named, as for "--texture2". Capitals do not count as a
    // difference. "--=grid" loses its value at the equals sign, which leaves "--" and nothing to
    // suggest.
    const SuggestionCase cases[] = {
        {"--rendr", "layerfold: unknown option '--rendr'; did you mean '--render'?"},
        {"--Render", "layerfold: unknown option '--Render'; did you mean '--render'?"},
        {"--COLOUR", "layerfold: unknown option '--COLOUR'; did you mean '--colour'?"},
        {"--Vers", "layerfold: unknown option '--Vers'; did you mean '--version'?"},
        {"--hlep", "layerfold: unknown option '--hlep'; did you mean '--help'?"},
        {"-help", "layerfold: unknown option '-help'; did you mean '--help'?"},
        {"--lightning", "layerfold: unknown option '--lightning'; did you mean '--lighting'?"},
        {"--colr", "layerfold: unknown option '--colr'; did you mean '--color'?"},
        {"--colours", "layerfold: unknown option '--colours'; did you mean '--colour'?"},
        {"--langauge=sk", "layerfold: unknown option '--langauge'; did you mean '--language'?"},
        {"--texture2", "layerfold: unknown option '--texture2'; did you mean '--texture0' or '--texture1'?"},
        {"--help-overlya", "layerfold: unknown option '--help-overlya'; did you mean '--help-overlay'?"},
        {"--renderrer", "layerfold: unknown option '--renderrer'; did you mean '--renderer'?"},
        {"--exprot-glsl", "layerfold: unknown option '--exprot-glsl'; did you mean '--export-glsl'?"},
        // Two steps away is close; three is not.
        {"--lghtng", "layerfold: unknown option '--lghtng'; did you mean '--lighting'?"},
        {"--lghtg", "layerfold: unknown option '--lghtg'"},
        // A unique start of a name, or the starts of several.
        {"--insp", "layerfold: unknown option '--insp'; did you mean '--inspect'?"},
        {"--vers", "layerfold: unknown option '--vers'; did you mean '--version'?"},
        {"--l", "layerfold: unknown option '--l'; did you mean '--lighting' or '--language'?"},
        {"--col", "layerfold: unknown option '--col'; did you mean '--colour'?"},
        // Nothing close.
        {"--fast", "layerfold: unknown option '--fast'"},
        {"-x", "layerfold: unknown option '-x'"},
        {"-v", "layerfold: unknown option '-v'"},
        {"--=grid", "layerfold: unknown option '--'"},
        {"---", "layerfold: unknown option '---'"},
        {"--renderer-of-many-frames", "layerfold: unknown option '--renderer-of-many-frames'"},
    };
    for (const SuggestionCase& row : cases) {
        // A valid --render follows each misspelling, so the message must come from the unknown
        // option and not from a missing --render.
        EXPECT_EQ(parseCommandLine({row.typed, "--render", "a.png"}, startFolder).error, row.error) << row.typed;
    }
    // However long the argument, the answer comes at once and names nothing.
    const std::string huge = "--" + std::string(1 << 20, 'r');
    // The argument is 1,048,578 characters long, two dashes and 2 to the power of 20 letters, and
    // the message must repeat it whole.
    EXPECT_EQ(parseCommandLine({huge}, startFolder).error, "layerfold: unknown option '" + huge + "'");
}

// The arguments must not be empty, since the test labels a failure with the first of them.
struct AnswerCase {
    std::vector<std::string> arguments;
    RunMode mode;
};

// The first --help or --version ends the reading. "--fast" after it is not reported, nor is the
// size 1x1, though both would be refused on their own, and "--version --help" stays a version.
TEST(CommandLine, HelpAndVersionAnswerAtOnce) {
    const AnswerCase cases[] = {
        {{"--help"}, RunMode::help},
        {{"-h"}, RunMode::help},
        {{"--render", "a.png", "-h", "--fast"}, RunMode::help},
        {{"--version"}, RunMode::version},
        {{"--render", "a.png", "--lighting", "--help"}, RunMode::help},
        {{"a.png", "--version"}, RunMode::version},
        {{"--help", "--fast", "--size", "1x1"}, RunMode::help},
        {{"--version", "--help"}, RunMode::version},
    };
    for (const AnswerCase& row : cases) {
        const ParseResult result = parseCommandLine(row.arguments, startFolder);
        EXPECT_EQ(result.error, "") << row.arguments.front();
        // A default line with just the mode set: the file and the lighting given before --help
        // must not be kept.
        CommandLine expected;
        expected.mode = row.mode;
        EXPECT_EQ(describe(result.commandLine), describe(expected)) << row.arguments.front();
    }
}

TEST(CommandLine, HelpTextNamesEveryOptionAndFitsATerminal) {
    const std::string help = helpText();
    // Each usage ends with its line break, so extra words after it on the line make the test fail.
    for (const char* usage : {"Usage: layerfold [PICTURE...]\n", "layerfold --render FILE.png [OPTIONS]\n",
                              "layerfold --inspect X,Y [OPTIONS]\n",
                              "layerfold --check [--renderer R] [--size WxH] [--check-report DIR]\n",
                              "layerfold --help | --version\n"}) {
        EXPECT_NE(help.find(usage), std::string::npos) << usage;
    }
    // The two spaces in front and the one behind mark the whole entry. Without the one behind,
    // "--check" would also be found in "--check-report" and a missing entry would pass.
    for (const char* option :
         {"  --render FILE.png ", "  --inspect X,Y ", "  --view VIEW ", "  --texture0 TEXTURE ",
          "  --texture1 TEXTURE ", "  --colour, --color R,G,B,A ", "  --lighting ", "  --swap ", "  --help-overlay ",
          "  --language en|sk ", "  --size WxH ", "  --renderer fixed|shaders ", "  --export-glsl DIR ",
          "  --check ", "  --check-report DIR ", "  -h, --help ", "  --version "}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
    EXPECT_NE(help.find("the last one wins"), std::string::npos);
    // The number comes from the program's constant, so the help cannot drift from it. The full
    // stop is part of the search, so a longer number that merely begins with the same digits does
    // not match.
    const std::string rate = "fixed frame rate of " + std::to_string(static_cast<int>(renderedFrameRate)) + ".";
    EXPECT_NE(help.find(rate), std::string::npos);
    // back() on an empty string is undefined, so the test has to stop before it.
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.back(), '\n');
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);) {
        // size() counts bytes, so a letter outside ASCII would count as more than one column.
        EXPECT_LE(line.size(), 80u) << line;
    }
}

// The help's sections after the options, each a heading and its rows; the
// man page is made from them.
std::string helpSection(const std::string& help, const std::string& heading) {
    // A heading counts only as a whole line after a blank one; the same words inside a sentence
    // are passed over. If it is not there the result is empty, and the checks on the section then
    // fail.
    const std::size_t start = help.find("\n\n" + heading + "\n");
    if (start == std::string::npos) {
        return {};
    }
    // The three are the two line breaks before the heading and the one after it. For "Files:" the
    // body starts 6 + 3 = 9 characters past the match.
    const std::size_t body = start + heading.size() + 3;
    const std::size_t end = help.find("\n\n", body);
    // The section runs to the next blank line, keeping the line break of its last row, or to the
    // end of the text when it is the last section.
    return help.substr(body, end == std::string::npos ? std::string::npos : end + 1 - body);
}

TEST(CommandLine, HelpListsEveryKeyEveryExitStatusAndTheFiles) {
    const std::string help = helpText();
    const std::string keys = helpSection(help, "Keys in the window:");
    ASSERT_FALSE(keys.empty()) << help;
    std::vector<std::string> listed;
    std::istringstream keyLines(keys);
    for (std::string line; std::getline(keyLines, line);) {
        // The search starts after the indentation, which would otherwise match at once. Single
        // spaces belong to the name, as in "keypad +, -"; two in a row end it.
        const std::size_t gap = line.find("  ", 2);
        ASSERT_EQ(line.compare(0, 2, "  "), 0) << line;
        // Without two spaces the subtraction below would have no sensible length, so the test ends
        // here and shows the line.
        ASSERT_NE(gap, std::string::npos) << line;
        // For a row with Z after the indentation and a wide gap behind it, the gap starts at 3, so
        // one character is taken from position 2.
        listed.push_back(line.substr(2, gap - 2));
    }
    std::vector<std::string> everyKey;
    for (const ClassicKey& key : classicKeys) {
        everyKey.emplace_back(key.keys);
    }
    for (const FurtherKey& key : furtherKeys) {
        everyKey.emplace_back(key.keys);
    }
    // Equal in order as well as content: the classic keys first, then the further ones, with none
    // left out and none added.
    EXPECT_EQ(listed, everyKey);
    // The comparison above would still pass if a key vanished from the tables and the help alike.
    // These names are written out so that such a loss shows.
    for (const char* key : {"1, 2", "R, G, B, A", "Z", "Shift", "keypad +, -", "S", "P", "L", "H", "I", "C",
                            "Ctrl+C", "X", "F12", "F1", "Ctrl+L", "Escape"}) {
        EXPECT_NE(std::find(listed.begin(), listed.end(), key), listed.end()) << key;
    }

    const std::string statuses = helpSection(help, "Exit status:");
    // A missing section needs no check of its own: nothing is found in an empty text, so each
    // status fails.
    for (const char* status : {"  0  done", "  1  nothing to draw", "  2  a bad command line"}) {
        EXPECT_NE(statuses.find(status), std::string::npos) << status << " in\n" << statuses;
    }
    const std::string files = helpSection(help, "Files:");
    // The space at the end makes sure the path stops there and is not the beginning of a longer
    // one.
    for (const char* file : {"  data/init.txt ", "  CONFIG/layerfold/init.txt ", "  PICTURES/Layerfold/ "}) {
        EXPECT_NE(files.find(file), std::string::npos) << file << " in\n" << files;
    }
}

TEST(CommandLine, VersionText) {
    EXPECT_EQ(versionText("1.0"), "layerfold 1.0");
    EXPECT_EQ(versionText("2.13.1"), "layerfold 2.13.1");
    // Without a number the name stands alone, with no space left after it.
    EXPECT_EQ(versionText(nullptr), "layerfold");
    // The build's number, from project(VERSION).
    EXPECT_TRUE(std::regex_match(versionText(LAYERFOLD_VERSION), std::regex("layerfold [0-9]+\\.[0-9]+(\\.[0-9]+)*")))
        << versionText(LAYERFOLD_VERSION);
}

}  // namespace
