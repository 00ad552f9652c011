// Every program the three views and the inspector's read-backs can ask for,
// in both dialects, passes the reference GLSL compiler (glslangValidator):
// the states of every square of every view, lit and unlit, with RGB and RGBA
// textures on each unit. Not a driver's compiler, so it holds the text to the
// languages themselves.
#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"
#include "scene/shaders/glsl_program.h"
#include "scene/views/views.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The validator's output and whether it accepted the file.
struct Verdict {
    bool accepted;
    std::string output;
};

Verdict validate(const std::string& path) {
    const std::string command = "glslangValidator '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {false, "popen failed"};
    }
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    const int status = pclose(pipe);
    return {status == 0, output};
}

bool validatorInstalled() { return std::system("glslangValidator --version > /dev/null 2>&1") == 0; }

// One state for each distinct program of the views' squares and the
// read-backs.
std::vector<ShaderState> everyState() {
    std::vector<ShaderState> states;
    const auto add = [&states](const ShaderState& state) {
        for (const ShaderState& known : states) {
            if (sameProgram(known, state)) {
                return;
            }
        }
        states.push_back(state);
    };
    ViewSquares squares;
    for (int view = 0; view < viewCount; ++view) {
        for (const bool lit : {false, true}) {
            ViewInputs inputs;
            inputs.lit = lit;
            makeViewSquares(viewTable[view].view, inputs, squares);
            for (int index = 0; index < squares.count; ++index) {
                for (int kinds = 0; kinds < 4; ++kinds) {
                    ShaderState state;
                    state.value = squares.squares[index].value;
                    state.rgbaTexture[0] = (kinds & 1) != 0;
                    state.rgbaTexture[1] = (kinds & 2) != 0;
                    add(state);
                }
            }
        }
    }
    // The read-backs: the primary colour alone, a texel alone, a texel's
    // alpha as its colour.
    for (const bool lit : {false, true}) {
        for (const bool rgba : {false, true}) {
            ShaderState state;
            state.value.lit = lit;
            state.rgbaTexture[0] = rgba;
            add(state);
            state.value.unit[0].on = true;
            state.value.unit[0].mode = textureModeIndex(GL_REPLACE);
            add(state);
            state.value.unit[0].combine = true;
            state.value.unit[0].combiner.rgbFunction = combineFunctionIndex(GL_REPLACE);
            state.value.unit[0].combiner.alphaFunction = combineFunctionIndex(GL_MODULATE);
            state.value.unit[0].combiner.rgbOperand[0] = CombineOperand::alpha;
            add(state);
        }
    }
    return states;
}

TEST(GlslValidator, EveryProgramOfTheViewsAndReadBacksPassesInBothDialects) {
    if (!validatorInstalled()) {
        GTEST_SKIP() << "glslangValidator is not installed (the package glslang-tools)";
    }
    const std::vector<ShaderState> states = everyState();
    // Every mode pair and combine square at least, over the texture kinds.
    EXPECT_GE(states.size(), static_cast<std::size_t>((textureModeCount * textureModeCount +
                                                       combineFunctionCount * combineScaleCount) * 4));
    TempDir folder;
    int validated = 0;
    for (std::size_t index = 0; index < states.size(); ++index) {
        for (const GlslDialect dialect : {GlslDialect::desktop110, GlslDialect::es100}) {
            const GlslProgram program = generateGlsl(states[index], dialect);
            const std::string name =
                std::to_string(index) + (dialect == GlslDialect::desktop110 ? "-110" : "-es100");
            const std::pair<const char*, const std::string*> files[] = {{".vert", &program.vertex},
                                                                        {".frag", &program.fragment}};
            for (const auto& file : files) {
                const std::string path = folder.write(name + file.first, *file.second);
                const Verdict verdict = validate(path);
                ++validated;
                EXPECT_TRUE(verdict.accepted) << path << ":\n" << *file.second << "\nglslangValidator:\n"
                                              << verdict.output;
            }
        }
    }
    EXPECT_EQ(validated, static_cast<int>(states.size()) * 4);
}

}  // namespace
