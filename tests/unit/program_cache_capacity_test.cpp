// The program cache's size against what the views draw: every state of every
// view, lit and unlit, with or without alpha in each unit's texture, is kept
// at once, so cycling views, the lighting or the pictures links nothing again.
#include "scene/render/program_cache.h"
#include "scene/render/shader_renderer.h"
#include "scene/views/views.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Row 0 has no alpha of its own, row 1 has.
class AlphaByRow final : public TextureNames {
public:
    GLuint textureName(std::uint32_t row) const override { return row + 1; }
    bool hasAlpha(std::uint32_t row) const override { return row == 1; }
};

// Primary colour alone (lit and unlit), a texel alone from a texture with
// and without alpha, and its alpha shown as colour from either.
constexpr int readBackStates = 6;

TEST(ProgramCacheCapacity, HoldsEveryStateTheViewsDrawAndTheReadBacks) {
    const AlphaByRow textures;
    std::vector<ShaderState> states;
    ViewSquares squares;
    for (int row = 0; row < viewCount; ++row) {
        for (const bool lit : {false, true}) {
            for (const std::uint32_t first : {0u, 1u}) {
                for (const std::uint32_t second : {0u, 1u}) {
                    ViewInputs inputs;
                    inputs.unitTexture[0] = first;
                    inputs.unitTexture[1] = second;
                    inputs.lit = lit;
                    makeViewSquares(viewTable[row].view, inputs, squares);
                    for (int index = 0; index < squares.count; ++index) {
                        const ShaderState state = shaderStateOf(squares.squares[index].value, textures);
                        bool known = false;
                        for (const ShaderState& other : states) {
                            known = known || sameProgram(state, other);
                        }
                        if (!known) {
                            states.push_back(state);
                        }
                    }
                }
            }
        }
    }
    const int needed = static_cast<int>(states.size()) + readBackStates;
    EXPECT_LE(needed, ProgramCache::defaultCapacity) << states.size() << " states of the views";
    // Nor kept much larger than that: each program holds the driver's code.
    EXPECT_GT(needed, ProgramCache::defaultCapacity / 2) << states.size() << " states of the views";
}

}  // namespace
