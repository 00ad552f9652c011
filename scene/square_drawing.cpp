/*
 * Sets up the two texture units and draws the squares in immediate mode. A combined square needs
 * prepareUnits before each draw, because drawCombinedSquare turns unit 1 off again when it ends.
 * That leaves unit 0 as the only one texturing the preview squares drawn afterwards.
 */
#include "scene/square_drawing.h"

#include "scene/extension_probe.h"
#include "scene/equations/texture_env.h"

namespace {

// Sets the active unit's mode to the mode of that row of the mode table.
void setTextureMode(int index) {
    if (index >= 0 && index < textureModeCount) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, textureModeTable[index].value);
    }
}

}  // namespace

// The enable, the binding and the mode all apply to the active unit, so each unit is selected
// before its three calls. Unit 1 is left active.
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

// glLoadIdentity replaces whichever matrix is current, so the matrix mode must be modelview. With
// x = 10 and side = 64 the square spans 10 to 74 across.
void drawPreviewAt(GLuint texture, float x, float y, int side) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glLoadIdentity();
    glTranslatef(x, y, 0.0f);
    drawPreviewSquare(side);
}

void drawCombinedSquare(int side, bool lit) {
    struct Corner {
        int x, y;
        float s, t, nx, ny;
    };
    // Each normal points outward from the centre in the square's plane, so lighting differs from
    // corner to corner.
    const Corner corners[4] = {{0, 0, 0.0f, 0.0f, -1.0f, -1.0f},
                               {side, 0, 1.0f, 0.0f, 1.0f, -1.0f},
                               {side, side, 1.0f, 1.0f, 1.0f, 1.0f},
                               {0, side, 0.0f, 1.0f, -1.0f, 1.0f}};
    if (lit) {
        glEnable(GL_LIGHTING);
    }
    glBegin(GL_QUADS);
    for (const Corner& corner : corners) {
        // glVertex2i emits the corner with the coordinates and normal current at that moment, so
        // it comes last. The multitexture calls name their unit, whichever one is active.
        arb::glMultiTexCoord2fARB(GL_TEXTURE0_ARB, corner.s, corner.t);
        arb::glMultiTexCoord2fARB(GL_TEXTURE1_ARB, corner.s, corner.t);
        glNormal3f(corner.nx, corner.ny, 0.0f);
        glVertex2i(corner.x, corner.y);
    }
    glEnd();
    // Done for unlit squares too, so lighting is off after every call.
    glDisable(GL_LIGHTING);
    arb::glActiveTextureARB(GL_TEXTURE1_ARB);
    glDisable(GL_TEXTURE_2D);
    arb::glActiveTextureARB(GL_TEXTURE0_ARB);
}
