// The page's address read as the command line's state options: every key at
// its bounds and in its forms (signs, hex, percent-encoding, '+', repeats,
// empty values, paths), each row held to the whole state it leaves and the
// line it refuses with, in the address's words; a refused address leaves the
// default state.
#include "shell/page_address.h"

#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>

namespace {

// Every field of the state, so that a row holds all of it and a difference
// names the field.
std::string described(const PageAddress& address) {
    // A field added to CommandLine has to be added to this text too, or the rows stop checking it.
    // The error is left out because each test compares it separately.
    const CommandLine& state = address.state;
    std::ostringstream out;
    // Nine significant digits tell any two floats apart. With the stream's usual six, 1.0000001
    // would print as 1 and a channel slightly off would pass as equal.
    out << std::setprecision(9);
    // The enums are cast to int so that they print as plain numbers. The pictures are compared by
    // their count alone, not by their contents.
    out << "mode " << static_cast<int>(state.mode) << "; render file '" << state.renderFile << "'; pictures "
        << state.pictures.size() << "; view " << static_cast<int>(state.view);
    // Slot 0 is what texture0= sets and slot 1 what texture1= sets, so a value that lands in the
    // wrong slot shows up as a difference.
    for (int slot = 0; slot < 2; ++slot) {
        const auto& texture = state.textures[static_cast<std::size_t>(slot)];
        out << "; texture" << slot << " ";
        // An unset slot needs a word of its own, because index 0 is a real choice: texture0=0 must
        // not look like no texture at all.
        if (!texture) {
            out << "none";
        } else {
            out << texture->catalogueIndex << " '" << texture->path << "'";
        }
    }
    out << "; colour ";
    if (!state.colour) {
        out << "none";
    } else {
        // A negative zero prints as "-0", so the sign is part of the comparison. The row with
        // color=.5,-0,0.,1 therefore has to expect -0.0f and not 0.0f.
        for (const float channel : *state.colour) {
            out << channel << " ";
        }
    }
    // A language left unset prints as -1, which keeps "not asked for" apart from the languages'
    // own numbers.
    out << "; lighting " << state.lighting << "; swap " << state.swap << "; help overlay " << state.helpOverlay
        << "; language " << (state.language ? static_cast<int>(*state.language) : -1) << "; inspect ";
    // As with the textures, "none" keeps an unset point apart from the valid point 0,0.
    if (!state.inspectPoint) {
        out << "none";
    } else {
        out << state.inspectPoint->x << "," << state.inspectPoint->y;
    }
    // embed is the one value here that comes from the address itself and not from its state.
    out << "; renderer " << static_cast<int>(state.renderer) << "; export '" << state.exportFolder << "'; report '"
        << state.checkReportFolder << "'; size " << state.width << "x" << state.height << "; embed "
        << address.embed;
    return out.str();
}

// The state a good address starts from: the frame the page renders, the
// default state.
PageAddress goodDefault() {
    // Built anew on each call, so what one row's expect function changes never reaches the next
    // row.
    PageAddress address;
    address.state.mode = RunMode::render;
    address.state.renderFile = "page.png";
    return address;
}

// A refused address's: the default state drawn, no settings of the address.
PageAddress refusedDefault(bool embed) {
    // The render file stays as PageAddress leaves it, unlike in the good default. Settings that
    // were fine on their own are dropped as well: size=640x480&inspect=640,0 must not keep the
    // 640x480, while embed survives a refusal, as in lighting&embed&size=9000x10.
    PageAddress address;
    address.state.mode = RunMode::render;
    address.embed = embed;
    return address;
}

using Expect = void (*)(PageAddress&);

// Only the index is filled in. Since described() prints the path too, a texture chosen by name,
// such as flare, has to end up exactly like one chosen by its number, with nothing extra in the
// path.
TextureChoice catalogue(int index) {
    TextureChoice choice;
    choice.catalogueIndex = index;
    return choice;
}

// One address and what must come of it. The members are filled in this order by the braces in the
// table, so a new member belongs at the end, with a default, if the rows are to stay as they are.
struct Row {
    const char* query;
    // Empty where the address is good; then `expect` makes the good default
    // state into the row's. A refused row leaves the refused default, with
    // `embed` as given.
    const char* error;
    // Takes a lambda without captures, which turns into a plain function pointer. It is null in
    // the refused rows and never called there. A good row that changes nothing still needs an
    // empty lambda, because the test calls it without checking for null.
    Expect expect;
    // Read for refused rows only. A good row that turns embed on does so in its expect function,
    // and setting this member there would have no effect.
    bool embed = false;
};

// The refusals are compared character for character, so a reworded message or a new key in the
// list of settings means changing each row that quotes it. Where a row breaks a message over
// several literals, the compiler joins them into one line.
const Row rows[] = {
    // Empty addresses and parts.
    {"", "", [](PageAddress&) {}},
    {"?", "", [](PageAddress&) {}},
    {"?&&", "", [](PageAddress&) {}},
    {"embed", "", [](PageAddress& a) { a.embed = true; }},
    {"colour=0.5%2C1%2C1%2C1&&embed&", "", [](PageAddress& a) {
         // The empty parts, between the two & and after the last one, are skipped and not refused
         // as settings without a name. %2C stands for the comma, so the colour reads 0.5,1,1,1.
         a.embed = true;
         a.state.colour = {{0.5f, 1.0f, 1.0f, 1.0f}};
     }},
    {"embed=1", "layerfold: embed takes no value", nullptr, true},
    {"embed=", "layerfold: embed takes no value", nullptr, true},

    // view: its three names, repeats (the last wins), escapes, case, empty.
    {"view=grid", "", [](PageAddress& a) { a.state.view = View::grid; }},
    {"view=combine", "", [](PageAddress& a) { a.state.view = View::combine; }},
    {"view=grid&view=combinations", "", [](PageAddress&) {}},
    {"view=grid&view=combine", "", [](PageAddress& a) { a.state.view = View::combine; }},
    {"%76iew=gr%69d", "", [](PageAddress& a) { a.state.view = View::grid; }},
    {"%76iew=grid&color=0.25,1,1,1", "", [](PageAddress& a) {
         // %76 is the letter v, so the key is decoded before it is looked up, just as the value
         // is. The second part shows that color fills the same field as colour.
         a.state.view = View::grid;
         a.state.colour = {{0.25f, 1.0f, 1.0f, 1.0f}};
     }},
    {"view=Grid", "layerfold: view= wants combinations, grid or combine, not 'Grid'", nullptr},
    {"view=", "layerfold: view= wants combinations, grid or combine, not ''", nullptr},
    {"view", "layerfold: view= needs a value (VIEW)", nullptr},
    {"view=grid+", "layerfold: view= wants combinations, grid or combine, not 'grid '", nullptr},
    {"view=%20grid", "layerfold: view= wants combinations, grid or combine, not ' grid'", nullptr},
    {"view=%0agrid", "layerfold: view= wants combinations, grid or combine, not '\\ngrid'", nullptr},
    {"View=grid",
     "layerfold: the address's 'View' is no setting; it takes view, texture0, texture1, colour, color, lighting, "
     "swap, help-overlay, language, inspect, renderer, size and embed",
     nullptr},

    // Percent-encoding: two hex digits of either case, any digit in either place.
    {"view=grid%", "layerfold: the address's 'view=grid%' has a '%' without two hex digits", nullptr},
    {"view=grid%6", "layerfold: the address's 'view=grid%6' has a '%' without two hex digits", nullptr},
    {"view=%G0rid", "layerfold: the address's 'view=%G0rid' has a '%' without two hex digits", nullptr},
    {"size=64%30x48%30", "", [](PageAddress& a) {
         // %30 is the digit 0, so 64%30x48%30 is 640x480. The decoding comes before the numbers
         // are read.
         a.state.width = 640;
         a.state.height = 480;
     }},
    {"texture0=%30", "", [](PageAddress& a) { a.state.textures[0] = catalogue(0); }},
    {"colour=%2b1,0,0,1", "", [](PageAddress& a) { a.state.colour = {{1.0f, 0.0f, 0.0f, 1.0f}}; }},
    {"colour=1%2c0%2C0%2c0", "", [](PageAddress& a) { a.state.colour = {{1.0f, 0.0f, 0.0f, 0.0f}}; }},

    // texture0 and texture1: indices at their bounds, names, signs, paths refused.
    {"texture0=0&texture1=27", "", [](PageAddress& a) {
         // 0 and 27 are the first and last index of the catalogue. The rows below try -1 and 28,
         // one step beyond each end. If the catalogue grows, these numbers and the "0-27" in the
         // messages change together.
         a.state.textures[0] = catalogue(0);
         a.state.textures[1] = catalogue(27);
     }},
    {"texture0=05&texture1=flare", "", [](PageAddress& a) {
         // 05 is read as decimal 5 despite its leading zero. flare, without folder or extension,
         // finds entry 14.
         a.state.textures[0] = catalogue(5);
         a.state.textures[1] = catalogue(14);
     }},
    {"texture0=alpha%2Fflare.jpg&texture1=povala.jpg", "", [](PageAddress& a) {
         // %2F is a slash, yet this value is accepted because alpha/flare.jpg is a catalogue name.
         // It gives the same entry 14 as the bare flare above. A slash in a value that is not in
         // the catalogue gets the refusal of paths further down.
         a.state.textures[0] = catalogue(14);
         a.state.textures[1] = catalogue(0);
     }},
    {"texture0=5&texture0=6", "", [](PageAddress& a) { a.state.textures[0] = catalogue(6); }},
    {"texture0=28", "layerfold: texture0=: no texture '28'; use a catalogue name (povala.jpg) or an index 0-27",
     nullptr},
    {"texture1=28", "layerfold: texture1=: no texture '28'; use a catalogue name (povala.jpg) or an index 0-27",
     nullptr},
    {"texture0=-1", "layerfold: texture0=: no texture '-1'; use a catalogue name (povala.jpg) or an index 0-27",
     nullptr},
    {"texture0=+5", "layerfold: texture0=: no texture ' 5'; use a catalogue name (povala.jpg) or an index 0-27",
     nullptr},
    {"texture1=", "layerfold: texture1=: no texture ''; use a catalogue name (povala.jpg) or an index 0-27",
     nullptr},
    {"texture0=../secret.png",
     "layerfold: texture0= takes only the catalogue's textures, not '../secret.png'", nullptr},
    {"texture1=..%2Fsecret.png",
     "layerfold: texture1= takes only the catalogue's textures, not '../secret.png'", nullptr},
    {"texture1=.%2Fpovala.jpg", "layerfold: texture1= takes only the catalogue's textures, not './povala.jpg'",
     nullptr},
    {"texture1=a%5Cb", "layerfold: texture1= takes only the catalogue's textures, not 'a\\b'", nullptr},

    // colour and color: bounds of each channel, signs, forms, the alias's own name.
    {"colour=1,0.5,0.25,1", "", [](PageAddress& a) { a.state.colour = {{1.0f, 0.5f, 0.25f, 1.0f}}; }},
    {"color=0,0,0,0", "", [](PageAddress& a) { a.state.colour = {{0.0f, 0.0f, 0.0f, 0.0f}}; }},
    {"colour=1,1,1,1&color=.5,-0,0.,1", "", [](PageAddress& a) { a.state.colour = {{0.5f, -0.0f, 0.0f, 1.0f}}; }},
    {"colour=+1,0,0,1", "layerfold: colour= wants R,G,B,A, not ' 1,0,0,1'", nullptr},
    {"colour=1.0000001,0,0,1", "layerfold: colour=: each of R,G,B,A must be 0..1, not '1.0000001'", nullptr},
    {"color=0,-0.5,0,1", "layerfold: color=: each of R,G,B,A must be 0..1, not '-0.5'", nullptr},
    {"colour=1,1,1", "layerfold: colour= wants R,G,B,A, not '1,1,1'", nullptr},
    {"colour=1e0,0,0,0", "layerfold: colour= wants R,G,B,A, not '1e0,0,0,0'", nullptr},
    {"colour=", "layerfold: colour= wants R,G,B,A, not ''", nullptr},
    {"color", "layerfold: color= needs a value (R,G,B,A)", nullptr},

    // The switches: bare, repeated; a value refused, an empty one too.
    {"lighting&swap&help-overlay&lighting", "", [](PageAddress& a) {
         // lighting stands twice in the address and still ends up on: a repeated switch sets the
         // value again and does not toggle it.
         a.state.lighting = true;
         a.state.swap = true;
         a.state.helpOverlay = true;
     }},
    {"lighting=yes", "layerfold: lighting takes no value", nullptr},
    {"swap=", "layerfold: swap takes no value", nullptr},
    {"help+overlay",
     "layerfold: the address's 'help overlay' is no setting; it takes view, texture0, texture1, colour, color, "
     "lighting, swap, help-overlay, language, inspect, renderer, size and embed",
     nullptr},

    // language: both codes, repeats, case.
    {"language=sk", "", [](PageAddress& a) { a.state.language = Language::slovak; }},
    {"language=sk&language=en", "", [](PageAddress& a) { a.state.language = Language::english; }},
    {"language=SK", "layerfold: language= wants en or sk, not 'SK'", nullptr},

    // inspect: the frame's corners at either size, outside them, signs, forms.
    {"inspect=0,0", "", [](PageAddress& a) { a.state.inspectPoint = FramePoint{0, 0}; }},
    {"inspect=799,599", "", [](PageAddress& a) { a.state.inspectPoint = FramePoint{799, 599}; }},
    {"inspect=639,479&size=640x480", "", [](PageAddress& a) {
         // Coordinates count from 0, so the last point of a 640x480 frame is 639,479. The size may
         // follow the point in the address.
         a.state.inspectPoint = FramePoint{639, 479};
         a.state.width = 640;
         a.state.height = 480;
     }},
    {"inspect=800,0", "layerfold: inspect=: '800,0' is outside the 800x600 frame (X 0..799, Y 0..599)", nullptr},
    {"inspect=0,-1", "layerfold: inspect=: '0,-1' is outside the 800x600 frame (X 0..799, Y 0..599)", nullptr},
    {"size=640x480&inspect=640,0", "layerfold: inspect=: '640,0' is outside the 640x480 frame (X 0..639, Y 0..479)",
     nullptr},
    {"inspect=900,10", "layerfold: inspect=: '900,10' is outside the 800x600 frame (X 0..799, Y 0..599)", nullptr},
    {"inspect=+1,2", "layerfold: inspect= wants X,Y, not ' 1,2'", nullptr},
    {"inspect=1", "layerfold: inspect= wants X,Y, not '1'", nullptr},

    // renderer: both names.
    {"renderer=shaders", "", [](PageAddress& a) { a.state.renderer = RendererKind::shaders; }},
    {"renderer=shaders&renderer=fixed", "", [](PageAddress&) {}},
    {"renderer=GLSL", "layerfold: renderer= wants fixed or shaders, not 'GLSL'", nullptr},

    // size: each side at its bounds, forms.
    {"size=16x8192", "", [](PageAddress& a) {
         // The limits themselves are allowed: 16 is the smallest side and 8192 the largest. The
         // refused rows below go one past each, with 15 and 8193.
         a.state.width = 16;
         a.state.height = 8192;
     }},
    {"size=8192x16", "", [](PageAddress& a) {
         // The same two limits with the sides exchanged, so that width and height are each tried
         // at both ends.
         a.state.width = 8192;
         a.state.height = 16;
     }},
    {"size=15x600", "layerfold: size=: each side must be 16..8192, not '15x600'", nullptr},
    {"size=9999x1", "layerfold: size=: each side must be 16..8192, not '9999x1'", nullptr},
    {"size=800x8193", "layerfold: size=: each side must be 16..8192, not '800x8193'", nullptr},
    {"size=640X480", "layerfold: size= wants WxH, not '640X480'", nullptr},
    {"size=+640x480", "layerfold: size= wants WxH, not ' 640x480'", nullptr},
    {"size=-640x480", "layerfold: size= wants WxH, not '-640x480'", nullptr},

    // Not settings: the command line's other options, an empty name.
    {"render=x.png",
     "layerfold: the address's 'render' is no setting; it takes view, texture0, texture1, colour, color, lighting, "
     "swap, help-overlay, language, inspect, renderer, size and embed",
     nullptr},
    {"=5",
     "layerfold: the address's '' is no setting; it takes view, texture0, texture1, colour, color, lighting, "
     "swap, help-overlay, language, inspect, renderer, size and embed",
     nullptr},

    // Several faults: the address's own first, then the first setting's.
    {"view=x&size=1x1", "layerfold: view= wants combinations, grid or combine, not 'x'", nullptr},
    {"view=x&bogus&size=%", "layerfold: the address's 'bogus' is no setting; it takes view, texture0, texture1, "
                            "colour, color, lighting, swap, help-overlay, language, inspect, renderer, size and embed",
     nullptr},
    {"lighting&embed&size=9000x10", "layerfold: size=: each side must be 16..8192, not '9000x10'", nullptr, true},
};

// Each row is read once and checked twice, for its error and for its whole state. The checks are
// EXPECTs, so one failing row does not keep the rest of the table from running.
TEST(PageAddress, EveryKeyAtItsBoundsAndInItsFormsGivesItsStateOrItsLine) {
    for (const Row& row : rows) {
        // Puts the address into the message of a failure, which otherwise would not say which row
        // it came from. The added question mark is only for show; row.query goes to the reader as
        // it stands.
        SCOPED_TRACE(std::string("?") + row.query);
        const PageAddress address = readPageAddress(row.query);
        EXPECT_EQ(address.error, row.error);
        // Starts as a refused row's outcome and is replaced as a whole when the row expects no
        // error, so that nothing of the one default is mixed into the other.
        PageAddress expected = refusedDefault(row.embed);
        // Looks at the first character, so an address that should be accepted has "" as its error.
        // A null pointer here would be dereferenced.
        if (*row.error == '\0') {
            expected = goodDefault();
            row.expect(expected);
        }
        // Comparing the printed forms makes a failure show both states in words, field by field,
        // with no need for an equality operator on the types.
        EXPECT_EQ(described(address), described(expected));
    }
}

// The table mostly tries keys alone or in pairs. Here they stand side by side, so a key that
// disturbs another's value is noticed.
TEST(PageAddress, TakesAllTheStateOptionsAtOnce) {
    const PageAddress address = readPageAddress(
        "?view=grid&texture0=5&texture1=flare&colour=1,0.5,0.25,1&lighting&swap&help-overlay&language=sk"
        "&inspect=10,20&renderer=shaders&size=640x480");
    PageAddress expected = goodDefault();
    // A reference into expected, so the assignments below change what described() prints at the
    // end. A copy would leave expected at the default.
    CommandLine& state = expected.state;
    state.view = View::grid;
    state.textures[0] = catalogue(5);
    // flare is entry 14 of the catalogue, as in the table above.
    state.textures[1] = catalogue(14);
    state.colour = {{1.0f, 0.5f, 0.25f, 1.0f}};
    state.lighting = state.swap = state.helpOverlay = true;
    state.language = Language::slovak;
    // The point lies inside the 640x480 frame that the same address asks for; one outside it would
    // turn the whole address into a refusal.
    state.inspectPoint = FramePoint{10, 20};
    state.renderer = RendererKind::shaders;
    state.width = 640;
    state.height = 480;
    // Checked beside the state so that an unexpected refusal shows its reason and not just a state
    // full of defaults.
    EXPECT_EQ(address.error, "");
    EXPECT_EQ(described(address), described(expected));
}

}  // namespace
