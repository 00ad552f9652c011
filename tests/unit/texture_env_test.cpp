// The texture environment's equations and the tests' lighting model against
// values worked out by hand.
#include "scene/extension_probe.h"
#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"
#include "support/lighting_model.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

void expectColour(const Colour& actual, const Colour& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.red, expected.red, tolerance) << actual;
    EXPECT_NEAR(actual.green, expected.green, tolerance) << actual;
    EXPECT_NEAR(actual.blue, expected.blue, tolerance) << actual;
    EXPECT_NEAR(actual.alpha, expected.alpha, tolerance) << actual;
}

const Colour fragment{0.5f, 0.25f, 1.0f, 0.75f};
const Texel texel{0.5f, 1.0f, 0.8f};

TEST(TextureEnv, EachModeOnAnRgbTexelKeepsTheFragmentAlpha) {
    struct Row {
        GLenum mode;
        Texel environment;
        Colour expected;
    } rows[] = {
        {GL_REPLACE, {}, {0.5f, 1.0f, 0.8f, 0.75f}},
        {GL_DECAL, {}, {0.5f, 1.0f, 0.8f, 0.75f}},
        {GL_MODULATE, {}, {0.25f, 0.25f, 0.8f, 0.75f}},
        {GL_BLEND, {}, {0.25f, 0.0f, 0.2f, 0.75f}},
        {GL_BLEND, {1.0f, 0.5f, 0.0f}, {0.75f, 0.5f, 0.2f, 0.75f}},
        {GL_ADD, {}, {1.0f, 1.0f, 1.0f, 0.75f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "mode 0x" << std::hex << row.mode << " environment " << row.environment);
        expectColour(applyTextureMode(row.mode, fragment, texel, row.environment), row.expected);
    }
}

TEST(TextureEnv, EachModeOnAnRgbaTexelUsesItsAlpha) {
    const Texel seeThrough{0.5f, 1.0f, 0.8f, 0.25f, true};
    struct Row {
        GLenum mode;
        Colour expected;
    } rows[] = {
        {GL_REPLACE, {0.5f, 1.0f, 0.8f, 0.25f}},
        // The texel's colour over the fragment's by the texel's alpha; the fragment's alpha stays.
        {GL_DECAL, {0.5f, 0.4375f, 0.95f, 0.75f}},
        {GL_MODULATE, {0.25f, 0.25f, 0.8f, 0.1875f}},
        {GL_BLEND, {0.25f, 0.0f, 0.2f, 0.1875f}},
        {GL_ADD, {1.0f, 1.0f, 1.0f, 0.1875f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "mode 0x" << std::hex << row.mode);
        expectColour(applyTextureMode(row.mode, fragment, seeThrough), row.expected);
    }
}

TEST(TextureEnv, AddSaturatesEachChannelOnItsOwn) {
    expectColour(applyTextureMode(GL_ADD, {0.25f, 0.5f, 0.0f, 1.0f}, {0.5f, 0.75f, 0.125f}),
                 {0.75f, 1.0f, 0.125f, 1.0f});
}

TEST(TextureEnv, UnitOneWorksOnUnitZerosResult) {
    const Texel second{0.25f, 0.5f, 0.5f};
    // Modulate gives (0.25, 0.25, 0.8); adding the second texel saturates only blue.
    expectColour(combineUnits(fragment, GL_MODULATE, texel, GL_ADD, second), {0.5f, 0.75f, 1.0f, 0.75f});
    // Replace gives the first texel; blend with black takes away the second.
    expectColour(combineUnits(fragment, GL_REPLACE, texel, GL_BLEND, second), {0.375f, 0.5f, 0.4f, 0.75f});
}

TEST(LightingModel, LightingOfTheNormalsTheSquaresUse) {
    struct Row {
        float x, y, z;
        float grey;
    } rows[] = {
        // Facing the light at |n| = sqrt 2: 0.3 + 1.5 * sqrt 2 + 0.9 saturates.
        {1.0f, 1.0f, 0.0f, 1.0f},
        // Perpendicular to the light and facing away: the ambient term alone.
        {1.0f, -1.0f, 0.0f, 0.3f},
        {-1.0f, 1.0f, 0.0f, 0.3f},
        {-1.0f, -1.0f, 0.0f, 0.3f},
        // A short normal: 0.3 + 1.5 * 0.1 / sqrt 2, the highlight 0.9 * 0.05^128 vanishes.
        {0.1f, 0.0f, 0.0f, 0.3f + 0.15f / 1.41421356f},
        // Perpendicular to the light: no highlight, however far it leans toward the halfway vector.
        {0.0f, 0.0f, 2.0f, 0.3f},
        // Diffuse 1.5 * 0.099 plus a highlight of 0.9 * 0.99458^128 = 0.449.
        {0.07f, 0.07f, 1.30756f, 0.89763f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "normal " << row.x << ", " << row.y << ", " << row.z);
        // The 128th power magnifies float rounding, hence the looser bound.
        expectColour(litVertexColour(row.x, row.y, row.z), {row.grey, row.grey, row.grey, 1.0f}, 1e-4f);
    }
}

}  // namespace

namespace {

// Unit 1 as the combine view sets it up; the primary colour is not among its sources.
Colour combineView(int function, float scale, const Colour& previous, const Texel& texel, const Colour& constant) {
    const Colour texture{texel.red, texel.green, texel.blue, texel.hasAlpha ? texel.alpha : 1.0f};
    const Colour unreadPrimary{0.9f, 0.9f, 0.9f, 0.9f};
    return applyCombiner(combineViewSetting(function, scale), {texture, constant, unreadPrimary, previous});
}

TEST(TextureCombine, EachFunctionScaledAndClamped) {
    const Colour previous{0.75f, 0.25f, 0.5f, 0.5f};
    const Texel texel{0.5f, 0.5f, 1.0f};
    const Colour constant{0.1f, 0.2f, 0.3f, 0.25f};
    // 4 * ((0.25 * 0) + (-0.25 * 0) + (0 * 0.5)) = 0 for this pair; the second pair below is not.
    struct Row {
        GLint function;
        float scale;
        Colour expected;
    } rows[] = {
        {GL_REPLACE, 1.0f, {0.75f, 0.25f, 0.5f, 0.5f}},
        {GL_REPLACE, 2.0f, {1.0f, 0.5f, 1.0f, 0.5f}},
        {GL_MODULATE, 1.0f, {0.375f, 0.125f, 0.5f, 0.5f}},
        {GL_ADD, 1.0f, {1.0f, 0.75f, 1.0f, 0.5f}},
        {GL_ADD_SIGNED_ARB, 1.0f, {0.75f, 0.25f, 1.0f, 0.5f}},
        {GL_ADD_SIGNED_ARB, 4.0f, {1.0f, 1.0f, 1.0f, 0.5f}},
        // C0 * Ac + Ct1 * (1 - Ac), Ac = 0.25.
        {GL_INTERPOLATE_ARB, 1.0f, {0.5625f, 0.4375f, 0.875f, 0.5f}},
        {GL_SUBTRACT_ARB, 1.0f, {0.25f, 0.0f, 0.0f, 0.5f}},
        {GL_SUBTRACT_ARB, 2.0f, {0.5f, 0.0f, 0.0f, 0.5f}},
        {GL_DOT3_RGB_ARB, 1.0f, {0.0f, 0.0f, 0.0f, 0.5f}},
        {GL_DOT3_RGBA_ARB, 1.0f, {0.0f, 0.0f, 0.0f, 0.0f}},
    };
    for (const Row& row : rows) {
        int function = -1;
        for (int index = 0; index < combineFunctionCount; ++index) {
            function = combineFunctionTable[index].value == row.function ? index : function;
        }
        SCOPED_TRACE(::testing::Message() << combineFunctionTable[function].name << " x" << row.scale);
        expectColour(combineView(function, row.scale, previous, texel, constant), row.expected);
    }
    // A dot product that is not 0: 4 * (0.5 * 0.5 * 3) = 3, held at 1, into alpha too for DOT3_RGBA.
    const int dot3Rgba = combineFunctionCount - 1;
    expectColour(combineView(dot3Rgba, 1.0f, {1.0f, 1.0f, 1.0f, 0.5f}, {1.0f, 1.0f, 1.0f}, constant),
                 {1.0f, 1.0f, 1.0f, 1.0f});
    // 4 * (0.25 * 0.1 * 3) = 0.3: RGB scaled by 4 and held at 1, alpha by GL_ALPHA_SCALE, 1.
    for (const float scale : combineScales) {
        SCOPED_TRACE(::testing::Message() << "GL_DOT3_RGBA x" << scale);
        expectColour(combineView(dot3Rgba, scale, {0.75f, 0.75f, 0.75f, 0.5f}, {0.6f, 0.6f, 0.6f}, constant),
                     {std::min(1.0f, 0.3f * scale), std::min(1.0f, 0.3f * scale), std::min(1.0f, 0.3f * scale), 0.3f});
    }
    // 4 * (0.25 * -0.5 * 3) = -1.5, held at 0.
    expectColour(combineView(dot3Rgba - 1, 1.0f, {0.75f, 0.75f, 0.75f, 0.5f}, {0.0f, 0.0f, 0.0f}, constant),
                 {0.0f, 0.0f, 0.0f, 0.5f});
}

TEST(TextureCombine, TheCombinerIsThereFromOpenGl13OrWithBothExtensions) {
    const struct {
        const char* version;
        const char* list;
        const char* missing;
    } rows[] = {
        {"4.5 (Compatibility Profile) Mesa 22.3.6", "", nullptr},
        {"1.3", "", nullptr},
        {"1.2.1 Mesa", "GL_ARB_texture_env_combine\nGL_ARB_texture_env_dot3", nullptr},
        {"1.2.1 Mesa", "GL_ARB_texture_env_combine", "GL_ARB_texture_env_dot3"},
        {"1.2", "GL_ARB_texture_env_dot3", "GL_ARB_texture_env_combine"},
        {nullptr, nullptr, "GL_ARB_texture_env_combine"},
        {"garbage", "GL_ARB_texture_env_combine\nGL_ARB_texture_env_dot3", nullptr},
    };
    for (const auto& row : rows) {
        const char* missing = missingCombinerExtension(row.version, row.list);
        EXPECT_STREQ(missing, row.missing) << (row.version ? row.version : "(no version)");
    }
}

}  // namespace
