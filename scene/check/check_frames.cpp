/*
 * Draws one view several times into the same frame and reads each drawing back into its own buffer
 * in CheckFrames: first the squares as the renderer shows them, then the primary colour, then each
 * unit's texels and, where that can be shown, their alpha. Each pass clears, draws and reads in
 * that order, so a buffer holds nothing of the pass before it. The buffers that are filled share
 * one size and row order, so the same offset finds the same point in each.
 */
#include "scene/check/check_frames.h"

namespace {

void readFrame(const CheckFrames& frames, std::vector<std::uint8_t>& into) {
    // Four bytes a pixel, so a 3 x 2 frame takes 24. Each row is a multiple of four bytes, which
    // leaves glReadPixels no padding to add at its default alignment.
    into.resize(static_cast<std::size_t>(frames.width) * static_cast<std::size_t>(frames.height) * 4);
    glReadPixels(0, 0, frames.width, frames.height, GL_RGBA, GL_UNSIGNED_BYTE, into.data());
}

void clearFrame() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

}  // namespace

void drawCheckFrames(Renderer& drawing, const InputReaders& readers, SquarePlacing placing,
                     const TextureNames& textures, bool alphaShown, CheckFrames& frames) {
    const ViewSquares& squares = frames.squares;
    clearFrame();
    drawing.drawSquares(squares, placing);
    readFrame(frames, frames.drawn);

    clearFrame();
    for (int index = 0; index < squares.count; ++index) {
        const Square& square = squares.squares[index];
        readers.primary->drawPrimaryAlone(square, square.value.lit);
    }
    readFrame(frames, frames.primary);

    for (int unit = 0; unit < 2; ++unit) {
        clearFrame();
        readers.texel->beginTexelsAlone();
        for (int index = 0; index < squares.count; ++index) {
            const Square& square = squares.squares[index];
            // A square whose unit is off keeps the cleared colour in this buffer.
            if (square.value.unit[unit].on) {
                readers.texel->drawTexelAlone(square, unit);
            }
        }
        readFrame(frames, frames.texel[unit]);

        // Emptied before the test below, so that a frame from an earlier call cannot pass for this
        // one's alpha.
        frames.texelAlpha[unit].clear();
        if (!alphaShown) {
            continue;
        }
        clearFrame();
        readers.texelAlpha->beginTexelsAlone();
        bool anyAlpha = false;
        for (int index = 0; index < squares.count; ++index) {
            const Square& square = squares.squares[index];
            if (square.value.unit[unit].on && textures.hasAlpha(square.value.unit[unit].texture)) {
                readers.texelAlpha->drawTexelAlone(square, unit);
                readers.texelAlpha->drawTexelAlphaAlone(square);
                readers.texelAlpha->endTexelAlphaAlone();
                anyAlpha = true;
            }
        }
        if (anyAlpha) {
            readFrame(frames, frames.texelAlpha[unit]);
        }
    }
    // `drawing` comes after the readers, so its plain mode is the last one set.
    for (Renderer* reader : {readers.primary, readers.texel, readers.texelAlpha}) {
        reader->setPlainMode();
    }
    drawing.setPlainMode();
    clearFrame();
}
