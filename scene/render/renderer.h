// The seam the views are drawn through: a renderer draws a view's squares,
// and the inspector's read-backs of one square's inputs, from the squares'
// values. All setting of texture units stays behind it.
#pragma once

#include "platform/opengl.h"
#include "scene/views/views.h"

#include <cstdint>

// The GL texture of a row of the texture list, and whether it has alpha of
// its own.
class TextureNames {
public:
    virtual GLuint textureName(std::uint32_t row) const = 0;
    virtual bool hasAlpha(std::uint32_t row) const = 0;

protected:
    ~TextureNames() = default;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // A view's squares in their order, previews first, laid out as `placing`.
    virtual void drawSquares(const ViewSquares& squares, SquarePlacing placing) = 0;

    // The inspector's read-backs, each of `square` drawn again where it is:
    // its primary colour alone (lit when asked), textures off.
    virtual void drawPrimaryAlone(const Square& square, bool lit) = 0;
    // Then each unit's texel alone on unit 0, until setPlainMode.
    virtual void beginTexelsAlone() = 0;
    virtual void drawTexelAlone(const Square& square, int unit) = 0;
    // The texel last drawn alone, its alpha shown as the colour.
    virtual void drawTexelAlphaAlone(const Square& square) = 0;
    virtual void endTexelAlphaAlone() = 0;

    // Unit 0 in its plain mode: after the read-backs, and for the text and
    // the cross.
    virtual void setPlainMode() = 0;
};
