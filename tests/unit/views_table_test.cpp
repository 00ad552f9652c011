// The views table without a window: each view's squares as values, where
// they are, and what a point of the view is on.
#include "scene/views/views.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The textures differ and so do the colours' alphas, 0.4 in slot 0 and 0.6 in slot 1, so a single
// value tells which slot a square took it from. The inputs are lit, so an unlit preview can only
// come from makeViewSquares itself.
ViewInputs someInputs() {
    ViewInputs inputs;
    inputs.unitTexture[0] = 7;
    inputs.unitTexture[1] = 19;
    inputs.slotColour[0] = {0.25f, 0.5f, 0.75f, 0.4f};
    inputs.slotColour[1] = {0.9f, 0.8f, 0.7f, 0.6f};
    inputs.lit = true;
    return inputs;
}

TEST(ViewsTable, EveryViewIsFoundByItsNameAndNoOtherName) {
    for (int row = 0; row < viewCount; ++row) {
        const ViewRow* named = viewNamed(viewTable[row].name);
        ASSERT_NE(named, nullptr) << viewTable[row].name;
        // Addresses are compared, so the lookup by name and the lookup by view have to reach the
        // same row of the table, not two equal ones.
        EXPECT_EQ(named, &viewRow(viewTable[row].view)) << viewTable[row].name;
    }
    // The near misses are an empty text, a capital, a missing last letter and a trailing space:
    // only the exact name may match.
    for (const char* other : {"", "Grid", "combination", "combine "}) {
        EXPECT_EQ(viewNamed(other), nullptr) << "'" << other << "'";
    }
}

// P goes round the views that do not last; the combine view, which C shows
// over them, is never P's.
TEST(ViewsTable, PGoesRoundTheViewsThatDoNotLast) {
    const struct {
        View from, next;
    } rows[] = {
        {View::combinations, View::grid},
        {View::grid, View::combinations},
        {View::combine, View::combinations},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(nextViewBeneath(row.from), row.next) << viewRow(row.from).name;
    }
}

TEST(ViewsTable, EachViewHasItsPreviewsThenASquareForEveryRowOfItsTables) {
    const struct {
        View view;
        int squares;  // after the two previews
        ViewSquare::Kind kind;
    } cases[] = {
        {View::combinations, combinationCount, ViewSquare::Kind::combination},
        {View::grid, textureModeCount * textureModeCount, ViewSquare::Kind::gridSquare},
        {View::combine, combineFunctionCount * combineScaleCount, ViewSquare::Kind::combineSquare},
    };
    // One object is refilled for each view, so a count or square left over from the view before
    // would show up in the checks below.
    static ViewSquares squares;
    for (const auto& row : cases) {
        SCOPED_TRACE(viewRow(row.view).name);
        makeViewSquares(row.view, someInputs(), squares);
        // An assertion, since the loops below index by this count; when it fails the test ends,
        // and the views after this one are not checked.
        ASSERT_EQ(squares.count, 2 + row.squares);
        for (int slot = 0; slot < 2; ++slot) {
            const Square& preview = squares.squares[slot];
            EXPECT_EQ(preview.identity.kind, ViewSquare::Kind::preview);
            EXPECT_EQ(preview.identity.slot, slot);
            EXPECT_TRUE(preview.value.unit[0].on);
            EXPECT_FALSE(preview.value.unit[1].on) << "a preview is unit 0 alone";
            EXPECT_EQ(preview.value.unit[0].texture, someInputs().unitTexture[slot]);
            EXPECT_FALSE(preview.value.lit) << "previews are drawn unlit";
        }
        for (int index = 2; index < squares.count; ++index) {
            const Square& square = squares.squares[index];
            EXPECT_EQ(square.identity.kind, row.kind) << index;
            EXPECT_TRUE(square.value.unit[0].on && square.value.unit[1].on) << index;
            EXPECT_EQ(square.value.unit[0].texture, 7u) << index;
            EXPECT_EQ(square.value.unit[1].texture, 19u) << index;
            EXPECT_TRUE(square.value.lit) << index;
            // The message counts slots from 1: 0.4 is the alpha of slotColour[0], while
            // slotColour[1] has 0.6.
            EXPECT_FLOAT_EQ(square.value.primary.alpha, 0.4f) << "slot 1's colour: " << index;
        }
    }
}

TEST(ViewsTable, TheGridsSquaresPairEveryModeWithEveryMode) {
    static ViewSquares squares;
    makeViewSquares(View::grid, someInputs(), squares);
    // The test above holds the grid to as many squares as there are pairs, so when each entry here
    // is marked, no pair came twice.
    bool seen[textureModeCount][textureModeCount] = {};
    for (int index = 2; index < squares.count; ++index) {
        const SquareValue& value = squares.squares[index].value;
        EXPECT_FALSE(value.unit[1].combine);
        seen[value.unit[0].mode][value.unit[1].mode] = true;
        EXPECT_EQ(value.unit[0].mode, squares.squares[index].identity.unit0Mode);
        EXPECT_EQ(value.unit[1].mode, squares.squares[index].identity.unit1Mode);
    }
    for (int row = 0; row < textureModeCount; ++row) {
        for (int column = 0; column < textureModeCount; ++column) {
            EXPECT_TRUE(seen[row][column]) << textureModeTable[row].name << " with " << textureModeTable[column].name;
        }
    }
}

TEST(ViewsTable, TheCombineSquaresAreUnitOneInEachFunctionAtEachScaleOnSlotTwosColour) {
    static ViewSquares squares;
    makeViewSquares(View::combine, someInputs(), squares);
    for (int index = 2; index < squares.count; ++index) {
        const ViewSquare& identity = squares.squares[index].identity;
        const UnitSetting& unit = squares.squares[index].value.unit[1];
        SCOPED_TRACE(combineFunctionTable[identity.combineFunction].name);
        EXPECT_TRUE(unit.combine);
        // The identity holds indices: the function is compared as an index, while the scale is
        // first looked up in combineScales because the combiner holds the factor itself.
        EXPECT_EQ(unit.combiner.rgbFunction, identity.combineFunction);
        EXPECT_FLOAT_EQ(unit.combiner.rgbScale, combineScales[identity.combineScale]);
        EXPECT_EQ(unit.combiner.rgbSource[0], CombineSource::previous);
        EXPECT_EQ(unit.combiner.rgbSource[1], CombineSource::texture);
        EXPECT_EQ(unit.combiner.rgbSource[2], CombineSource::constant);
        // OpenGL's interpolate function takes its third argument as the weight, so with the
        // constant's alpha of 0.6 it gives 0.6 of the previous colour and 0.4 of the texture.
        EXPECT_EQ(unit.combiner.rgbOperand[2], CombineOperand::alpha);
        // Alpha is modulated whatever the RGB function of the square is; alphaFunction is an index
        // too, so it goes through the table to reach the OpenGL value.
        EXPECT_EQ(combineFunctionTable[unit.combiner.alphaFunction].value, GL_MODULATE);
        EXPECT_FLOAT_EQ(unit.environment.alpha, 0.6f) << "the constant is slot 2's colour";
    }
}

TEST(ViewsTable, APointIsOnTheSquareAroundItAndAnEdgeIsOnNone) {
    static ViewSquares squares;
    for (int row = 0; row < viewCount; ++row) {
        SCOPED_TRACE(viewTable[row].name);
        makeViewSquares(viewTable[row].view, someInputs(), squares);
        for (int index = 0; index < squares.count; ++index) {
            const SquarePlace& place = squares.squares[index].identity.place;
            // Halved as a float, so that an odd side keeps its half: 25 gives 12.5.
            const float half = static_cast<float>(place.side) / 2.0f;
            EXPECT_EQ(squareAt(squares, static_cast<float>(place.x) + half, static_cast<float>(place.y) + half),
                      &squares.squares[index])
                << "the centre of square " << index;
            // The comparison with the edge has to be strict, and no neighbouring square may reach
            // over this point either.
            EXPECT_EQ(squareAt(squares, static_cast<float>(place.x), static_cast<float>(place.y) + half), nullptr)
                << "the left edge of square " << index;
        }
        // y counts upwards from the bottom of the drawing space, so the low y of 0.5 is at the
        // bottom.
        EXPECT_EQ(squareAt(squares, 799.5f, 0.5f), nullptr) << "the bottom right corner";
    }
}

}  // namespace
