// The renderers' table: each row found by its --renderer name and its kind,
// X going round every row, and the fixed-function row adding nothing to a
// frame, as the frames it draws must stay as they were.
#include "scene/render/renderer_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

namespace {

TEST(RendererTable, EachRowByItsNameAndKind) {
    for (const RendererRow& row : rendererTable) {
        EXPECT_EQ(rendererNamed(row.name), &row) << row.name;
        EXPECT_EQ(&rendererRow(row.kind), &row) << row.name;
    }
    for (const char* unknown : {"", "Shaders", "shader", "fixed ", "glsl", "fixed-function"}) {
        EXPECT_EQ(rendererNamed(unknown), nullptr) << "'" << unknown << "'";
    }
    EXPECT_STREQ(rendererRow(RendererKind::fixedFunction).name, "fixed");
    EXPECT_STREQ(rendererRow(RendererKind::shaders).name, "shaders");
}

TEST(RendererTable, XGoesRoundEveryRow) {
    std::set<std::string> seen;
    RendererKind kind = RendererKind::fixedFunction;
    for (int press = 0; press < rendererCount; ++press) {
        seen.insert(rendererRow(kind).name);
        kind = nextRenderer(kind);
    }
    EXPECT_EQ(kind, RendererKind::fixedFunction) << "back at the start after one press per row";
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(rendererCount));
    EXPECT_EQ(nextRenderer(RendererKind::fixedFunction), RendererKind::shaders);
}

// The fixed-function row is the scene's own renderer and marks nothing; a
// row the scene makes has a mark; a row some drivers lack names what such a
// driver lacks, in a notice of every language with one place for it.
TEST(RendererTable, WhatEachRowNeedsAndShows) {
    const RendererRow& fixed = rendererRow(RendererKind::fixedFunction);
    EXPECT_EQ(fixed.hudMark, nullptr);
    EXPECT_EQ(fixed.make, nullptr);
    for (const RendererRow& row : rendererTable) {
        SCOPED_TRACE(row.name);
        if (row.make) {
            ASSERT_NE(row.hudMark, nullptr);
            EXPECT_GT(std::strlen(row.hudMark), 0u);
            EXPECT_LE(std::strlen(row.hudMark), 6u) << "the mark fits the corner left free";
            ASSERT_NE(row.entryPoints, nullptr);
        }
        if (!row.driverHas) {
            continue;
        }
        ASSERT_NE(row.requirement, nullptr);
        for (const char* notice : row.unsupported.values) {
            const char* place = std::strstr(notice, "%s");
            ASSERT_NE(place, nullptr) << notice;
            EXPECT_EQ(std::strchr(place + 2, '%'), nullptr) << notice;
        }
    }
    EXPECT_STREQ(rendererRow(RendererKind::shaders).requirement, "OpenGL 2.0 or GL_ARB_shading_language_100");
}

}  // namespace
