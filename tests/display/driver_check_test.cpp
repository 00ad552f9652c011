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

// The shaders' read-back of the texels, GL_REPLACE's program on unit 0 alone,
// made to show half of each texel.
void halveTexelsAlone(const ShaderState& state, GlslProgram& program) {
    const UnitSetting& first = state.value.unit[0];
    if (!first.on || first.combine || state.value.unit[1].on || textureModeTable[first.mode].value != GL_REPLACE) {
        return;
    }
    const std::string shown = "    gl_FragColor = C;\n";
    const std::size_t at = program.fragment.find(shown);
    ASSERT_NE(at, std::string::npos) << program.fragment;
    program.fragment.replace(at, shown.size(), "    gl_FragColor = vec4(C.rgb * 0.5, C.a);\n");
}

// Each read-back of `checks` with its verdict; all compared some pixels.
void expectReadBacks(const ReadBackChecks& checks, const CheckVerdict (&verdicts)[readBackPathCount]) {
    for (const ReadBackPath path : everyReadBackPath) {
        const ReadBackRow& row = checks.row(path);
        SCOPED_TRACE(std::string(rendererRow(checks.renderer).name) + "'s read-back through " +
                     readBackPathName(path));
        EXPECT_EQ(row.verdict, verdicts[static_cast<int>(path)]) << row.off << " of " << row.pixels << " pixels off";
        if (row.verdict != CheckVerdict::notChecked) {
            EXPECT_GT(row.pixels, 0);
        }
    }
}

constexpr CheckVerdict allAgree[readBackPathCount] = {CheckVerdict::agrees, CheckVerdict::agrees,
                                                      CheckVerdict::agrees};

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
            // The drawing renderer's own read-backs, right, read every input.
            ASSERT_EQ(report.readBacks.tried.size(), 1u);
            EXPECT_EQ(report.readBacks.tried[0].renderer, kind);
            expectReadBacks(report.readBacks.tried[0], allAgree);
            for (const int by : report.readBacks.readBy) {
                EXPECT_EQ(by, 0);
            }
            EXPECT_TRUE(report.allAgree());
        }
    }
}

TEST_F(DriverCheck, AReadBackThatReadsWronglyIsARowOfItsOwnAndTheOtherRenderersReadBackReadsThatInput) {
    for (const Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        const CheckReport report = checkAt(size, RendererKind::shaders, false, [](Scene& scene) {
            SceneTestAccess::shaderRenderer(scene)->setSourceRewrite(halveTexelsAlone);
        });
        ASSERT_EQ(report.readBacks.tried.size(), 2u);
        const ReadBackChecks& own = report.readBacks.tried[0];
        EXPECT_EQ(own.renderer, RendererKind::shaders);
        expectReadBacks(own, {CheckVerdict::agrees, CheckVerdict::wrong, CheckVerdict::agrees});
        // Every texel was halved: every pixel is off.
        EXPECT_EQ(own.row(ReadBackPath::texel).off, own.row(ReadBackPath::texel).pixels);
        EXPECT_EQ(report.readBacks.tried[1].renderer, RendererKind::fixedFunction);
        expectReadBacks(report.readBacks.tried[1], allAgree);
        EXPECT_EQ(report.readBacks.readBy[static_cast<int>(ReadBackPath::primaryColour)], 0);
        EXPECT_EQ(report.readBacks.readBy[static_cast<int>(ReadBackPath::texel)], 1);
        EXPECT_EQ(report.readBacks.readBy[static_cast<int>(ReadBackPath::texelAlpha)], 0);
        // The squares, drawn right and their texels read by fixed function, agree.
        for (const CheckRow& row : report.rows) {
            SCOPED_TRACE(rowName(row));
            EXPECT_EQ(row.check.verdict, CheckVerdict::agrees) << row.check.off << " pixels off";
        }
        EXPECT_FALSE(report.allAgree());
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
    // No texel's alpha is shown, so no other renderer is asked to read it.
    ASSERT_EQ(report.readBacks.tried.size(), 1u);
    expectReadBacks(report.readBacks.tried[0], {CheckVerdict::agrees, CheckVerdict::agrees, CheckVerdict::notChecked});
    EXPECT_EQ(report.readBacks.readBy[static_cast<int>(ReadBackPath::texelAlpha)], -1);
    EXPECT_TRUE(report.allAgree());
}
