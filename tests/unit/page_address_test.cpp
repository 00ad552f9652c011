// The page's address read as the command line's state options: what it
// takes, what it refuses with the command line's own words, and that a
// refused address leaves the default state.
#include "shell/page_address.h"

#include <gtest/gtest.h>

#include <string>

// One address sets many options at once, so a part that disturbed its neighbours would show. The
// two string literals join into a single query at "&inspect".
TEST(PageAddress, TakesTheStateOptions) {
    const PageAddress address = readPageAddress(
        "?view=grid&texture0=5&texture1=flare&colour=1,0.5,0.25,1&lighting&swap&help-overlay&language=sk"
        "&inspect=10,20&renderer=shaders&size=640x480");
    // Stops on a refusal, which would leave the default state and make the checks below fail for a
    // misleading reason.
    ASSERT_EQ(address.error, "");
    const CommandLine& state = address.state;
    EXPECT_EQ(state.mode, RunMode::render);
    EXPECT_EQ(state.view, View::grid);
    // Both must be set before the lines below dereference them.
    ASSERT_TRUE(state.textures[0] && state.textures[1]);
    EXPECT_EQ(state.textures[0]->catalogueIndex, 5);
    // A texture may be given by number or by name; either way the state holds a catalogue index,
    // and "flare" is entry 14.
    EXPECT_EQ(state.textures[1]->catalogueIndex, 14);
    ASSERT_TRUE(state.colour);
    // The third component of 1,0.5,0.25,1. A quarter is exact in binary, so plain equality holds.
    EXPECT_EQ((*state.colour)[2], 0.25f);
    EXPECT_TRUE(state.lighting && state.swap && state.helpOverlay);
    EXPECT_EQ(state.language, Language::slovak);
    ASSERT_TRUE(state.inspectPoint);
    EXPECT_EQ(state.inspectPoint->x, 10);
    EXPECT_EQ(state.inspectPoint->y, 20);
    EXPECT_EQ(state.renderer, RendererKind::shaders);
    EXPECT_EQ(state.width, 640);
    EXPECT_EQ(state.height, 480);
    EXPECT_FALSE(address.embed);
}

TEST(PageAddress, ReadsEscapesEmptyPartsRepeatsAndEmbed) {
    const struct {
        const char* query;
        bool embed;
        View view;
        // The expected first colour component, with -1 standing for no colour set.
        float red;
    } cases[] = {
        {"", false, View::combinations, -1.0f},
        {"?", false, View::combinations, -1.0f},
        {"embed", true, View::combinations, -1.0f},
        {"colour=0.5%2C1%2C1%2C1&&embed&", true, View::combinations, 0.5f},
        {"view=grid&view=combine", false, View::combine, -1.0f},
        {"%76iew=grid&color=0.25,1,1,1", false, View::grid, 0.25f},
    };
    // The rows show that the leading '?' is optional, empty parts between '&' are skipped, and the
    // last of two equal options counts. Escapes are decoded in names as well as values: %2C is a
    // comma, and %76 is the 'v' of view.
    for (const auto& row : cases) {
        const PageAddress address = readPageAddress(row.query);
        EXPECT_EQ(address.error, "") << row.query;
        EXPECT_EQ(address.embed, row.embed) << row.query;
        EXPECT_EQ(address.state.view, row.view) << row.query;
        EXPECT_EQ(address.state.colour ? (*address.state.colour)[0] : -1.0f, row.red) << row.query;
    }
}

TEST(PageAddress, RefusesAsTheCommandLineDoesAndKeepsTheDefaultState) {
    // The whole message is compared, so a change of wording has to be made here too.
    const struct {
        const char* query;
        const char* error;
    } cases[] = {
        {"view=Grid", "layerfold: --view wants combinations, grid or combine, not 'Grid'"},
        {"lighting&size=9000x10", "layerfold: --size: each side must be 16..8192, not '9000x10'"},
        {"inspect=900,10", "layerfold: --inspect: '900,10' is outside the 800x600 frame (X 0..799, Y 0..599)"},
        {"lighting=yes", "layerfold: --lighting takes no value"},
        {"texture0=../secret.png",
         "layerfold: texture0: the page has only the catalogue's textures, not '../secret.png'"},
        {"render=x.png",
         "layerfold: the address's 'render' is no setting; it takes view, texture0, texture1, colour, color, "
         "lighting, swap, help-overlay, language, inspect, renderer, size and embed"},
        {"view=grid%", "layerfold: the address's 'view=grid%' has a '%' without two hex digits"},
        {"view=%0agrid", "layerfold: --view wants combinations, grid or combine, not '\\ngrid'"},
    };
    for (const auto& row : cases) {
        // embed comes after the refused part and must still be read, so a refusal does not end the
        // reading of the address.
        const PageAddress address = readPageAddress(std::string("?") + row.query + "&embed");
        EXPECT_EQ(address.error, row.error) << row.query;
        EXPECT_TRUE(address.embed) << row.query;
        EXPECT_EQ(address.state.view, View::combinations) << row.query;
        // Two rows have a valid lighting before the part that is refused. It must not survive, as
        // a refused address applies none of its options.
        EXPECT_FALSE(address.state.lighting) << row.query;
        EXPECT_EQ(address.state.width, defaultFrameWidth) << row.query;
    }
}
