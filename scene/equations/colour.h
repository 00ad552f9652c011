// The colours the equations work on: a colour with its alpha, and a texel,
// which knows whether its texture had an alpha of its own.
#pragma once

struct Colour {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 1.0f;
};

// A texel. One of an RGB texture has no alpha of its own: the equations
// take At as 1, and GL_REPLACE keeps the fragment's alpha.
struct Texel {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 1.0f;
    bool hasAlpha = false;  // of an RGBA texture
};
