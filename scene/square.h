// A square as a value: everything it asks of the pipeline. The views make
// their squares as these, the renderers draw them, the equations predict
// their pixels, and the inspector describes them.
#pragma once

#include "platform/opengl.h"
#include "scene/equations/colour.h"

#include <cstdint>

// Where a combiner argument comes from (GL_SOURCEn_RGB / GL_SOURCEn_ALPHA).
enum class CombineSource { texture, constant, primaryColour, previous };
// What of it is used (GL_OPERANDn_RGB / GL_OPERANDn_ALPHA).
enum class CombineOperand { colour, oneMinusColour, alpha, oneMinusAlpha };

// A source's or an operand's OpenGL value and its name in a program.
struct CombineArgumentName {
    GLint value;
    const char* name;
};
// In the order of CombineSource.
inline constexpr CombineArgumentName combineSourceNames[] = {
    {GL_TEXTURE, "GL_TEXTURE"},
    {GL_CONSTANT_ARB, "GL_CONSTANT"},
    {GL_PRIMARY_COLOR_ARB, "GL_PRIMARY_COLOR"},
    {GL_PREVIOUS_ARB, "GL_PREVIOUS"},
};
// In the order of CombineOperand.
inline constexpr CombineArgumentName combineOperandNames[] = {
    {GL_SRC_COLOR, "GL_SRC_COLOR"},
    {GL_ONE_MINUS_SRC_COLOR, "GL_ONE_MINUS_SRC_COLOR"},
    {GL_SRC_ALPHA, "GL_SRC_ALPHA"},
    {GL_ONE_MINUS_SRC_ALPHA, "GL_ONE_MINUS_SRC_ALPHA"},
};
constexpr const CombineArgumentName& argumentName(CombineSource source) {
    return combineSourceNames[static_cast<int>(source)];
}
constexpr const CombineArgumentName& argumentName(CombineOperand operand) {
    return combineOperandNames[static_cast<int>(operand)];
}

// A unit in GL_COMBINE. The defaults are OpenGL's: Arg0 the texture, Arg1 the
// previous unit's result, Arg2 the constant's alpha; alpha from the alphas.
struct CombinerSetting {
    int rgbFunction = -1;    // a row of the combine function table
    int alphaFunction = -1;  // a row of the same table (GL_REPLACE … GL_SUBTRACT)
    CombineSource rgbSource[3] = {CombineSource::texture, CombineSource::previous, CombineSource::constant};
    CombineOperand rgbOperand[3] = {CombineOperand::colour, CombineOperand::colour, CombineOperand::alpha};
    CombineSource alphaSource[3] = {CombineSource::texture, CombineSource::previous, CombineSource::constant};
    CombineOperand alphaOperand[3] = {CombineOperand::alpha, CombineOperand::alpha, CombineOperand::alpha};
    float rgbScale = 1.0f;    // GL_RGB_SCALE
    float alphaScale = 1.0f;  // GL_ALPHA_SCALE
};

// One texture unit.
struct UnitSetting {
    bool on = false;
    std::uint32_t texture = 0;  // a row of the texture list (the catalogue's, then the added pictures')
    bool combine = false;       // GL_COMBINE with `combiner`; else the environment mode `mode`
    int mode = -1;              // a row of the mode table
    CombinerSetting combiner;
    Colour environment{0.0f, 0.0f, 0.0f, 0.0f};  // GL_TEXTURE_ENV_COLOR (Cc)
};

struct SquareValue {
    UnitSetting unit[2];
    Colour primary;     // the colour given to glColor4f (Cf unlit)
    bool lit = false;   // drawn with GL_LIGHTING (the program's light and material)
};
