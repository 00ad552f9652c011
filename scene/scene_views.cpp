// The frame's view: its squares made from the scene's state and drawn, and
// the cursor cross.
#include "scene/scene.h"

#include "text/bitmap_font.h"
#include "text/drawing_2d.h"

#include <algorithm>

namespace {

void drawCrossWithProgram(Drawing2D& drawing, std::int32_t cursorX, std::int32_t cursorY) {
    // White, as the frame sets the colour before the cross.
    constexpr float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const float ends[4][2] = {{static_cast<float>(cursorX + 6), static_cast<float>(cursorY)},
                              {static_cast<float>(cursorX - 4), static_cast<float>(cursorY)},
                              {static_cast<float>(cursorX + 1), static_cast<float>(cursorY + 5)},
                              {static_cast<float>(cursorX + 1), static_cast<float>(cursorY - 5)}};
    float vertices[4 * flatVertexFloats] = {};
    for (int end = 0; end < 4; ++end) {
        float* vertex = vertices + end * flatVertexFloats;
        vertex[0] = clipX(ends[end][0]);
        vertex[1] = clipY(ends[end][1]);
        std::copy(white, white + 4, vertex + 4);
    }
    drawing.drawPlain(GL_LINES, vertices, 4);
}

}  // namespace

ViewInputs Scene::viewInputs() const {
    ViewInputs inputs;
    // While S is held the slots' textures trade places; the colours stay.
    inputs.unitTexture[0] = slotTexture[texturesSwapped ? 1 : 0];
    inputs.unitTexture[1] = slotTexture[texturesSwapped ? 0 : 1];
    for (int slot = 0; slot < 2; ++slot) {
        inputs.slotColour[slot] = {slotRed[slot], slotGreen[slot], slotBlue[slot], slotAlpha[slot]};
    }
    inputs.lit = lightingOn;
    return inputs;
}

void Scene::drawViews() { renderer->drawSquares(viewSquares, viewRow(view).placing); }

void Scene::drawCursorCross() {
    if (Drawing2D* drawing = font->programDrawing()) {
        drawCrossWithProgram(*drawing, cursorX, cursorY);
        return;
    }
    glBegin(GL_LINES);
    glVertex2i(cursorX + 6, cursorY);
    glVertex2i(cursorX - 4, cursorY);
    glVertex2i(cursorX + 1, cursorY + 5);
    glVertex2i(cursorX + 1, cursorY - 5);
    glEnd();
}
