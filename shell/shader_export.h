// --export-glsl: the inspected square's generated shaders written into a
// folder, in both languages, for the user to read or take elsewhere.
#pragma once

#include "scene/shaders/glsl_inputs.h"

#include <string>

// The files written, in the order they are written.
struct ExportedShader {
    const char* fileName;
    GlslDialect dialect;
    bool fragment;  // else the vertex shader
};
inline constexpr ExportedShader exportedShaders[] = {
    {"layerfold.vert", GlslDialect::desktop110, false},
    {"layerfold.frag", GlslDialect::desktop110, true},
    {"layerfold-es.vert", GlslDialect::es100, false},
    {"layerfold-es.frag", GlslDialect::es100, true},
};

// Writes each file whole into `folder` (UTF-8), exactly as exportedGlsl
// gives it (the generator's text with its inputs and their values said),
// the folder made first with its missing parents. Empty when all are
// written, else one line without its newline, starting "layerfold: ",
// that names the folder or file and what failed; the files before it stay
// written.
std::string exportShaders(const ShaderState& state, const std::string& folder);
