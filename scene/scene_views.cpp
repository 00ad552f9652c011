// The frame's view: its squares made from the scene's state and drawn, and
// the cursor cross.
#include "scene/scene.h"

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
    glBegin(GL_LINES);
    glVertex2i(cursorX + 6, cursorY);
    glVertex2i(cursorX - 4, cursorY);
    glVertex2i(cursorX + 1, cursorY + 5);
    glVertex2i(cursorX + 1, cursorY - 5);
    glEnd();
}
