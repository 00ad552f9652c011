// The combination views: the two slot previews, the combined squares in the
// grid or the three chosen combinations, and the cursor cross.
#include "scene/extension_probe.h"
#include "scene/scene.h"
#include "scene/texture_env.h"

namespace {

constexpr int gridPreviewSide = 60;
constexpr int gridSquareSide = 100;
constexpr int combinationPreviewSide = 160;
constexpr int combinationSquareSide = 256;

// Multiplication, addition and subtraction: the unit-0 and unit-1 modes, as
// rows of the mode table.
struct Combination {
    int unit0Mode;
    int unit1Mode;
};
constexpr Combination chosenCombinations[] = {
    {textureModeIndex(GL_MODULATE), textureModeIndex(GL_MODULATE)},
    {textureModeIndex(GL_MODULATE), textureModeIndex(GL_ADD)},
    {textureModeIndex(GL_REPLACE), textureModeIndex(GL_BLEND)},
};

// Sets the active unit's texture environment mode to the mode of that row of
// the table; an index outside the table sets nothing.
void setTextureMode(int index) {
    if (index >= 0 && index < textureModeCount) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, textureModeTable[index].value);
    }
}

// A textured square of the given side from the origin, on the active unit only.
void drawPreviewSquare(int side) {
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(0, 0);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2i(side, 0);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2i(side, side);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2i(0, side);
    glEnd();
}

void prepareUnits(GLuint destination, int unit0Mode, GLuint source, int unit1Mode) {
    arb::glActiveTextureARB(GL_TEXTURE0_ARB);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, destination);
    setTextureMode(unit0Mode);
    arb::glActiveTextureARB(GL_TEXTURE1_ARB);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, source);
    setTextureMode(unit1Mode);
}

void drawPreviewAt(GLuint texture, float x, float y, int side) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glLoadIdentity();
    glTranslatef(x, y, 0.0f);
    drawPreviewSquare(side);
}

}  // namespace

void Scene::drawCombinedSquare(int side) {
    struct Corner {
        int x, y;
        float s, t, nx, ny;
    };
    const Corner corners[4] = {{0, 0, 0.0f, 0.0f, -1.0f, -1.0f},
                               {side, 0, 1.0f, 0.0f, 1.0f, -1.0f},
                               {side, side, 1.0f, 1.0f, 1.0f, 1.0f},
                               {0, side, 0.0f, 1.0f, -1.0f, 1.0f}};
    if (lightingOn) {
        glEnable(GL_LIGHTING);
    }
    glBegin(GL_QUADS);
    for (const Corner& corner : corners) {
        arb::glMultiTexCoord2fARB(GL_TEXTURE0_ARB, corner.s, corner.t);
        arb::glMultiTexCoord2fARB(GL_TEXTURE1_ARB, corner.s, corner.t);
        glNormal3f(corner.nx, corner.ny, 0.0f);
        glVertex2i(corner.x, corner.y);
    }
    glEnd();
    glDisable(GL_LIGHTING);
    arb::glActiveTextureARB(GL_TEXTURE1_ARB);
    glDisable(GL_TEXTURE_2D);
    arb::glActiveTextureARB(GL_TEXTURE0_ARB);
}

void Scene::drawViews() {
    // While S is held the slots' textures trade places; slot 0's colour stays.
    const GLuint destination = textures[slotTexture[texturesSwapped ? 1 : 0]];
    const GLuint source = textures[slotTexture[texturesSwapped ? 0 : 1]];
    glColor4f(slotRed[0], slotGreen[0], slotBlue[0], slotAlpha[0]);
    if (showAllCombinations) {
        drawGridView(destination, source);
    } else {
        drawThreeCombinations(destination, source);
    }
}

void Scene::drawGridView(GLuint destination, GLuint source) {
    drawPreviewAt(destination, 125.0f, 450.0f, gridPreviewSide);
    drawPreviewAt(source, 190.0f, 538.0f, gridPreviewSide);
    for (int row = 0; row < textureModeCount; ++row) {
        glLoadIdentity();
        glTranslatef(190.0f, static_cast<float>(420 - gridSquareSide * row), 0.0f);
        for (int column = 0; column < textureModeCount; ++column) {
            prepareUnits(destination, row, source, column);
            drawCombinedSquare(gridSquareSide);
            glTranslatef(static_cast<float>(gridSquareSide), 0.0f, 0.0f);
        }
    }
}

void Scene::drawThreeCombinations(GLuint destination, GLuint source) {
    drawPreviewAt(destination, 300.0f, 400.0f, combinationPreviewSide);
    drawPreviewAt(source, 550.0f, 400.0f, combinationPreviewSide);
    float left = 10.0f;
    for (const Combination& combination : chosenCombinations) {
        glLoadIdentity();
        glTranslatef(left, 50.0f, 0.0f);
        left += 265.0f;
        prepareUnits(destination, combination.unit0Mode, source, combination.unit1Mode);
        drawCombinedSquare(combinationSquareSide);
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
