// The combination views: the two slot previews, the combined squares in the
// grid or the three chosen combinations, and the cursor cross.
#include "scene/scene.h"
#include "scene/square_drawing.h"
#include "scene/texture_env.h"
#include "scene/view_layout.h"

namespace {

void drawPreviews(const PreviewPlaces& previews, GLuint destination, GLuint source) {
    const GLuint textureOf[2] = {destination, source};
    for (int slot = 0; slot < 2; ++slot) {
        const SquarePlace& place = previews.slot[slot];
        drawPreviewAt(textureOf[slot], static_cast<float>(place.x), static_cast<float>(place.y), place.side);
    }
}

}  // namespace

void Scene::drawViews() {
    // While S is held the slots' textures trade places; slot 0's colour stays.
    const GLuint destination = textureAt(slotTexture[texturesSwapped ? 1 : 0]);
    const GLuint source = textureAt(slotTexture[texturesSwapped ? 0 : 1]);
    glColor4f(slotRed[0], slotGreen[0], slotBlue[0], slotAlpha[0]);
    if (showAllCombinations) {
        drawGridView(destination, source);
    } else {
        drawThreeCombinations(destination, source);
    }
}

void Scene::drawGridView(GLuint destination, GLuint source) {
    drawPreviews(gridPreviews, destination, source);
    // Each row from its first square, the squares after it one side further on.
    for (int row = 0; row < textureModeCount; ++row) {
        const SquarePlace first = gridSquarePlace(row, 0);
        glLoadIdentity();
        glTranslatef(static_cast<float>(first.x), static_cast<float>(first.y), 0.0f);
        for (int column = 0; column < textureModeCount; ++column) {
            prepareUnits(destination, row, source, column);
            drawCombinedSquare(first.side, lightingOn);
            glTranslatef(static_cast<float>(first.side), 0.0f, 0.0f);
        }
    }
}

void Scene::drawThreeCombinations(GLuint destination, GLuint source) {
    drawPreviews(combinationPreviews, destination, source);
    for (int index = 0; index < combinationCount; ++index) {
        const SquarePlace place = combinationPlace(index);
        glLoadIdentity();
        glTranslatef(static_cast<float>(place.x), static_cast<float>(place.y), 0.0f);
        prepareUnits(destination, chosenCombinations[index].unit0Mode, source, chosenCombinations[index].unit1Mode);
        drawCombinedSquare(place.side, lightingOn);
    }
}

void Scene::drawCursorCross() {
    glBegin(GL_LINES);
    glVertex2i(cursorX + 6, cursorY);
    glVertex2i(cursorX - 4, cursorY);
    glVertex2i(cursorX + 1, cursorY + 5);
    glVertex2i(cursorX + 1, cursorY - 5);
    glEnd();
}
