// The combination views: the two slot previews, the combined squares in the
// grid or the three chosen combinations, and the cursor cross.
#include "scene/scene.h"
#include "scene/square_drawing.h"
#include "scene/extension_probe.h"
#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"
#include "scene/view_layout.h"

namespace {

void drawPreviews(const PreviewPlaces& previews, GLuint destination, GLuint source) {
    const GLuint textureOf[2] = {destination, source};
    for (int slot = 0; slot < 2; ++slot) {
        const SquarePlace& place = previews.slot[slot];
        drawPreviewAt(textureOf[slot], static_cast<float>(place.x), static_cast<float>(place.y), place.side);
    }
}

// Unit 1, active, in GL_COMBINE: Arg0 the previous unit's result, Arg1 its
// texture, Arg2 the constant colour's alpha; alpha the product of the same.
// The same for every square of the view, so set once.
void setCombineSources(const GLfloat* constant) {
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB_ARB, GL_PREVIOUS_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB_ARB, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE2_RGB_ARB, GL_CONSTANT_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND2_RGB_ARB, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA_ARB, GL_MODULATE);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, constant);
}

}  // namespace

View Scene::currentView() const {
    if (combineViewShown) {
        return View::combine;
    }
    return showAllCombinations ? View::grid : View::combinations;
}

void Scene::drawViews() {
    // While S is held the slots' textures trade places; slot 0's colour stays.
    const GLuint destination = textureList.textureAt(slotTexture[texturesSwapped ? 1 : 0]);
    const GLuint source = textureList.textureAt(slotTexture[texturesSwapped ? 0 : 1]);
    glColor4f(slotRed[0], slotGreen[0], slotBlue[0], slotAlpha[0]);
    if (combineViewShown) {
        drawCombineView(destination, source);
    } else if (showAllCombinations) {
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

void Scene::drawCombineView(GLuint destination, GLuint source) {
    drawPreviews(combinePreviews, destination, source);
    const GLfloat constant[4] = {slotRed[1], slotGreen[1], slotBlue[1], slotAlpha[1]};
    arb::glActiveTextureARB(GL_TEXTURE1_ARB);
    setCombineSources(constant);
    for (int row = 0; row < combineScaleCount; ++row) {
        for (int column = 0; column < combineFunctionCount; ++column) {
            const SquarePlace place = combineSquarePlace(row, column);
            glLoadIdentity();
            glTranslatef(static_cast<float>(place.x), static_cast<float>(place.y), 0.0f);
            // Unit 1 keeps GL_COMBINE and its sources; the function changes
            // with each square, the scale with each row.
            prepareUnits(destination, textureModeIndex(GL_MODULATE), source, -1);
            glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, combineFunctionTable[column].value);
            if (column == 0) {
                glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE_ARB, combineScales[row]);
            }
            drawCombinedSquare(place.side, lightingOn);
        }
    }
    // The other views' GL_BLEND squares take unit 1's environment colour as
    // black, and no other view scales.
    const GLfloat black[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    arb::glActiveTextureARB(GL_TEXTURE1_ARB);
    glTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, black);
    glTexEnvf(GL_TEXTURE_ENV, GL_RGB_SCALE_ARB, 1.0f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    arb::glActiveTextureARB(GL_TEXTURE0_ARB);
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
