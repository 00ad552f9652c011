// The quad diagonal's decisions without a driver: the cut a middle pixel
// reads, the row chosen from each row's difference, and the table's rows
// each two triangles that make the quad on their own cut.
#include "scene/render/quad_diagonal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <utility>

namespace {

TEST(QuadDiagonal, TheMiddlePixelReadsTheCut) {
    const struct {
        int middle, on02, on13;
        QuadCut cut;
    } cases[] = {
        {200, 200, 40, QuadCut::corners02},  // on the diagonal 0-2
        {197, 200, 40, QuadCut::corners02},  // half a pixel beside it
        {40, 200, 40, QuadCut::corners13},
        {44, 200, 40, QuadCut::corners13},
        {120, 200, 40, QuadCut::neither},    // the mean: a driver that blends all four corners
        {155, 200, 40, QuadCut::neither},    // closer to 0-2, but not near it
        {40, 40, 200, QuadCut::corners02},   // the darker corners on 0-2
        {199, 40, 200, QuadCut::corners13},
        {100, 100, 100, QuadCut::neither},   // corners that tell nothing apart
    };
    for (const auto& row : cases) {
        EXPECT_EQ(cutOfMiddle(row.middle, row.on02, row.on13), row.cut)
            << row.middle << " between " << row.on02 << " on 0-2 and " << row.on13 << " on 1-3";
    }
}

TEST(QuadDiagonal, ChoosesTheFirstExactRowOfTheDriversCut) {
    const struct {
        const char* driver;
        QuadCut cut;
        int differences[quadTrianglesCount];
        int row;
        bool reproduced;
        int largest;
    } cases[] = {
        {"llvmpipe", QuadCut::corners02, {0, 89, 89, 1}, 0, true, 0},
        {"softpipe", QuadCut::corners13, {89, 0, 0, 89}, 1, true, 0},
        {"zink", QuadCut::corners13, {89, 0, 1, 89}, 1, true, 0},
        {"the cut's last order exact", QuadCut::corners13, {89, 1, 0, 89}, 2, true, 0},
        {"a row of the other cut exact is not taken", QuadCut::corners13, {0, 3, 2, 0}, 2, false, 2},
        {"only the other fan of 0-2 exact", QuadCut::corners02, {2, 89, 89, 0}, 3, true, 0},
        {"no order of 0-2 exact: the nearest", QuadCut::corners02, {4, 89, 89, 3}, 3, false, 3},
        {"ties go to the earlier row", QuadCut::corners13, {89, 2, 2, 89}, 1, false, 2},
        {"no two triangles: the first row", QuadCut::neither, {40, 41, 41, 40}, 0, false, 40},
    };
    for (const auto& row : cases) {
        const QuadDiagonal chosen = chooseQuadTriangles(row.cut, row.differences);
        EXPECT_EQ(chosen.row, row.row) << row.driver;
        EXPECT_EQ(chosen.cut, row.cut) << row.driver;
        EXPECT_TRUE(chosen.probed) << row.driver;
        EXPECT_EQ(chosen.reproduced, row.reproduced) << row.driver;
        EXPECT_EQ(chosen.largestDifference, row.largest) << row.driver;
    }
}

TEST(QuadDiagonal, WithoutAProbeTheFirstRowDraws) {
    const QuadDiagonal unprobed;
    EXPECT_FALSE(unprobed.probed);
    EXPECT_EQ(unprobed.row, 0);
    EXPECT_EQ(quadTrianglesTable[0].cut, QuadCut::corners02);
}

// An edge as its two corners, the lower first.
std::pair<int, int> edge(int a, int b) { return {std::min(a, b), std::max(a, b)}; }

TEST(QuadDiagonal, EveryRowIsTwoTrianglesMeetingOnItsCut) {
    std::set<std::string> names;
    for (const QuadTriangles& row : quadTrianglesTable) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(names.insert(row.name).second) << "a row given twice";
        std::set<int> corners[2];
        for (int triangle = 0; triangle < 2; ++triangle) {
            for (int vertex = 0; vertex < 3; ++vertex) {
                const int corner = row.corner[triangle * 3 + vertex];
                ASSERT_GE(corner, 0);
                ASSERT_LT(corner, 4);
                corners[triangle].insert(corner);
            }
            EXPECT_EQ(corners[triangle].size(), 3u) << "a triangle with a corner twice";
        }
        std::set<int> shared;
        std::set_intersection(corners[0].begin(), corners[0].end(), corners[1].begin(), corners[1].end(),
                              std::inserter(shared, shared.begin()));
        ASSERT_EQ(shared.size(), 2u) << "the two triangles do not meet on an edge";
        const std::pair<int, int> met = edge(*shared.begin(), *shared.rbegin());
        EXPECT_EQ(met, row.cut == QuadCut::corners02 ? edge(0, 2) : edge(1, 3)) << "they meet off the row's cut";
        // The name gives the corners in their order.
        std::string written;
        for (int vertex = 0; vertex < 6; ++vertex) {
            written += std::to_string(row.corner[vertex]) + (vertex == 2 ? " " : vertex == 5 ? "" : ",");
        }
        EXPECT_EQ(written, row.name);
    }
}

}  // namespace
