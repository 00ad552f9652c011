// The renderer of OpenGL 1.3's fixed-function pipeline: the units set with
// glTexEnv, the squares drawn in immediate mode.
#pragma once

#include "scene/render/renderer.h"

class FixedFunctionRenderer final : public Renderer {
public:
    explicit FixedFunctionRenderer(const TextureNames& textures) : textures(textures) {}

    void drawSquares(const ViewSquares& squares, SquarePlacing placing) override;
    void drawPrimaryAlone(const Square& square, bool lit) override;
    void beginTexelsAlone() override;
    void drawTexelAlone(const Square& square, int unit) override;
    void drawTexelAlphaAlone(const Square& square) override;
    void endTexelAlphaAlone() override;
    void setPlainMode() override;

private:
    const TextureNames& textures;
};
