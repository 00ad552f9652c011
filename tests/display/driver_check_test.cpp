// The check in a real scene on this driver: every square agrees, drawn by
// either renderer, at more than one size, and the two renderers' frames are
// the same; a shader made wrong on purpose is named square by square with
// its pictures, and sets the renderers apart; without the combiner what
// cannot be drawn or read is listed as not checked, and nothing is called
// wrong.
#include "scene/check/check_runs.h"
#include "scene/equations/texture_env.h"
#include "scene/render/shader_renderer.h"
#include "scene/scene.h"
#include "shell/shell.h"
#include "support/scene_access.h"
#include "support/shell_fixture.h"

#include <string>

namespace {

struct Size {
    int width, height;
};
constexpr Size sizes[] = {{800, 600}, {640, 480}};

std::string rowName(const CheckRow& row) {
    return std::string(viewRow(row.view).name) + " " + squareName(row.check.square.identity) +
           (row.lit ? ", lit, " : ", unlit, ") + row.textures;
}

bool inMode(const UnitSetting& unit, GLint mode) {
    return unit.on && !unit.combine && textureModeTable[unit.mode].value == mode;
}

// Whether a wrong GL_BLEND shows in the square's pixels: on unit 1 always; on
// unit 0 where unit 1 lets C0's colour through, which GL_REPLACE does not,
// nor GL_DECAL with a texture without alpha.
bool showsBlend(const SquareValue& value, bool rgbaTextures) {
    const UnitSetting& second = value.unit[1];
    const bool passesPrevious = !(second.on && !second.combine) || !(inMode(second, GL_REPLACE) ||
                                                                     (inMode(second, GL_DECAL) && !rgbaTextures));
    return inMode(second, GL_BLEND) || (inMode(value.unit[0], GL_BLEND) && passesPrevious);
}

// GL_BLEND's Cf*(1 - Ct) made Cf*Ct on each unit in GL_BLEND.
void blendWrongly(const ShaderState& state, GlslProgram& program) {
    for (int unit = 0; unit < 2; ++unit) {
        const UnitSetting& setting = state.value.unit[unit];
        if (!setting.on || setting.combine || textureModeTable[setting.mode].value != GL_BLEND) {
            continue;
        }
        const std::string complement = "(1.0 - Ct" + std::to_string(unit) + ")";
        const std::size_t at = program.fragment.find(complement);
        ASSERT_NE(at, std::string::npos) << program.fragment;
        program.fragment.replace(at, complement.size(), "Ct" + std::to_string(unit));
    }
}

class DriverCheck : public ShellTest {
protected:
    CheckReport checkAt(Size size, RendererKind kind, bool withPictures,
                        void (*prepare)(Scene& scene) = [](Scene&) {}) {
        openWindow(false, size.width, size.height);
        Scene& scene = *shell().currentScene;
        scene.resize(size.width, size.height);
        EXPECT_EQ(scene.chooseRenderer(kind, shell().settings.lasting), nullptr);
        prepare(scene);
        CheckReport report;
        scene.check(kind, withPictures, report);
        closeWindow();
        // Every square of every view, once per run.
        std::size_t squares = 0;
        for (int view = 0; view < viewCount; ++view) {
            ViewSquares made;
            makeViewSquares(viewTable[view].view, checkRunInputs(checkRuns[0], textureCount), made);
            squares += static_cast<std::size_t>(made.count * checkRunCount);
        }
        EXPECT_EQ(report.rows.size(), squares);
        return report;
    }
};

}  // namespace

TEST_F(DriverCheck, EverySquareAgreesDrawnByEitherRendererAtTwoSizes) {
    for (const Size size : sizes) {
        for (const RendererKind kind : {RendererKind::fixedFunction, RendererKind::shaders}) {
            const CheckReport report = checkAt(size, kind, true);
            for (const CheckRow& row : report.rows) {
                const PixelBlock block = pixelsInside(row.check.square.identity.place, size.width, size.height);
                SCOPED_TRACE(rowName(row) + " at " + std::to_string(size.width) + "x" + std::to_string(size.height) +
                             (kind == RendererKind::shaders ? ", shaders" : ", fixed function"));
                EXPECT_EQ(row.check.verdict, CheckVerdict::agrees)
                    << row.check.off << " pixels off, the largest by " << row.check.largest[0] << ","
                    << row.check.largest[1] << "," << row.check.largest[2];
                EXPECT_EQ(row.check.pixels, static_cast<std::int64_t>(block.width) * block.height);
                EXPECT_GT(row.check.pixels, 0);
                EXPECT_EQ(row.picture, nullptr);
            }
            ASSERT_TRUE(report.rendererComparison) << "both renderers, and no row of their own";
            const RendererComparison& both = *report.rendererComparison;
            EXPECT_EQ(both.differing, 0) << "the renderers' frames differ, the largest by " << both.largest[0] << ","
                                         << both.largest[1] << "," << both.largest[2] << "," << both.largest[3];
            // Every view of every run, each the whole frame.
            EXPECT_EQ(both.frames, viewCount * checkRunCount);
            EXPECT_EQ(both.pixels, static_cast<std::int64_t>(both.frames) * size.width * size.height);
            EXPECT_TRUE(both.diagonal.probed);
            EXPECT_TRUE(report.allAgree());
        }
    }
}

TEST_F(DriverCheck, AShaderThatBlendsWronglyIsNamedSquareBySquare) {
    for (const Size size : sizes) {
        const CheckReport report = checkAt(size, RendererKind::shaders, true, [](Scene& scene) {
            SceneTestAccess::shaderRenderer(scene)->setSourceRewrite(blendWrongly);
        });
        int wrong = 0;
        for (const CheckRow& row : report.rows) {
            SCOPED_TRACE(rowName(row) + " at " + std::to_string(size.width) + "x" + std::to_string(size.height));
            const bool blends = showsBlend(row.check.square.value, std::string(row.textures) == "RGBA");
            EXPECT_EQ(row.check.verdict, blends ? CheckVerdict::wrong : CheckVerdict::agrees);
            EXPECT_EQ(row.picture != nullptr, blends);
            if (blends) {
                // Most of the square, not a stray pixel.
                EXPECT_GT(row.check.off, row.check.pixels / 2);
                ++wrong;
            }
        }
        // Per run: the grid's column of GL_BLEND (5); of its row, GL_MODULATE and
        // GL_ADD, and GL_DECAL on RGBA; and the subtraction. Two runs of each kind.
        EXPECT_EQ(wrong, (5 + 2 + 1) * 2 + (5 + 3 + 1) * 2);
        ASSERT_TRUE(report.rendererComparison);
        EXPECT_GT(report.rendererComparison->differing, 0) << "the wrong shader draws what fixed function draws";
        EXPECT_FALSE(report.allAgree());
    }
}

TEST_F(DriverCheck, WithoutTheCombinerWhatItWouldDrawOrReadIsNotChecked) {
    static const char* const missing = "GL_ARB_texture_env_combine";
    const CheckReport report = checkAt(sizes[1], RendererKind::fixedFunction, false,
                                       [](Scene& scene) { SceneTestAccess::hideCombiner(scene, missing); });
    for (const CheckRow& row : report.rows) {
        SCOPED_TRACE(rowName(row));
        const bool rgba = std::string(row.textures) == "RGBA";
        const bool unchecked = row.view == View::combine || rgba;
        EXPECT_EQ(row.check.verdict, unchecked ? CheckVerdict::notChecked : CheckVerdict::agrees);
        if (row.view == View::combine) {
            EXPECT_STREQ(row.check.notCheckedBecause, missing);
        } else if (rgba) {
            EXPECT_NE(std::string(row.check.notCheckedBecause).find("alpha"), std::string::npos);
        }
    }
    // The renderers are compared on every view the driver can draw.
    int drawable = 0;
    for (int view = 0; view < viewCount; ++view) {
        drawable += viewTable[view].needsCombiner ? 0 : 1;
    }
    ASSERT_TRUE(report.rendererComparison);
    EXPECT_EQ(report.rendererComparison->frames, drawable * checkRunCount);
    EXPECT_TRUE(report.allAgree());
}
