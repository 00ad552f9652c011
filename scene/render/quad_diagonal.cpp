#include "scene/render/quad_diagonal.h"

#include "platform/shading_functions.h"
#include "scene/equations/texture_env.h"
#include "scene/extension_probe.h"
#include "scene/render/renderer.h"
#include "scene/render/square_shapes.h"
#include "text/drawing_space.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// The fan from corner 0, as every square was drawn before the probe; the cut
// on 1-3 as its two triangles come in the quad's order, and again from its
// last corner; the fan from corner 2.
const QuadTriangles quadTrianglesTable[quadTrianglesCount] = {
    {QuadCut::corners02, "0,1,2 0,2,3", {0, 1, 2, 0, 2, 3}},
    {QuadCut::corners13, "0,1,3 1,2,3", {0, 1, 3, 1, 2, 3}},
    {QuadCut::corners13, "3,0,1 1,2,3", {3, 0, 1, 1, 2, 3}},
    {QuadCut::corners02, "2,3,0 2,0,1", {2, 3, 0, 2, 0, 1}},
};

QuadCut cutOfMiddle(int middle, int on02, int on13) {
    // A quarter of the way between the two: the middle pixel's centre lies
    // half a pixel off the diagonal, where a cut's colour has moved a little.
    const int closeEnough = std::abs(on02 - on13) / 4;
    if (std::abs(middle - on02) < closeEnough) {
        return QuadCut::corners02;
    }
    if (std::abs(middle - on13) < closeEnough) {
        return QuadCut::corners13;
    }
    return QuadCut::neither;
}

QuadDiagonal chooseQuadTriangles(QuadCut cut, const int (&largestDifference)[quadTrianglesCount]) {
    QuadDiagonal chosen;
    chosen.cut = cut;
    chosen.probed = true;
    int nearest = -1;
    for (int row = 0; row < quadTrianglesCount; ++row) {
        if (quadTrianglesTable[row].cut != cut) {
            continue;
        }
        if (nearest < 0 || largestDifference[row] < largestDifference[nearest]) {
            nearest = row;
        }
    }
    chosen.row = nearest < 0 ? 0 : nearest;
    chosen.largestDifference = largestDifference[chosen.row];
    chosen.reproduced = chosen.largestDifference == 0;
    return chosen;
}

namespace {

// The probe's corners in the drawing space: the two-colour quad, and the lit
// square with texel squares of falling sides beside it, large so that a
// rounding shows.
constexpr int cutQuadSide = 100;
constexpr int probeSide = 300;
constexpr SquarePlace texelPlaces[] = {{300, 0, 300}, {600, 0, 150}, {600, 150, 97}, {697, 150, 61}, {758, 150, 37},
                                       {600, 300, 23}, {623, 300, 150}};
constexpr int cutCorner02 = 200;
constexpr int cutCorner13 = 40;
// The probe's frame at most this many pixels a side, however large the
// frame: its read-backs stay small.
constexpr GLint largestProbeSide = 2048;

// The frame's pixels as RGBA, the viewport's from its lower left.
struct ProbeFrame {
    GLint viewport[4] = {};
    std::vector<std::uint8_t> pixels;

    void read() {
        pixels.resize(static_cast<std::size_t>(viewport[2]) * static_cast<std::size_t>(viewport[3]) * 4);
        glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
};

void clearFrame() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

// What the driver's own cut reads in the middle of a quad whose corners 0
// and 2 are one grey and 1 and 3 another, unlit and untextured.
QuadCut driverCut(const ProbeFrame& frame) {
    for (const GLenum unit : {GL_TEXTURE1_ARB, GL_TEXTURE0_ARB}) {
        arb::glActiveTextureARB(unit);
        glDisable(GL_TEXTURE_2D);
    }
    glDisable(GL_LIGHTING);
    glLoadIdentity();
    clearFrame();
    const int corners[4][2] = {{0, 0}, {cutQuadSide, 0}, {cutQuadSide, cutQuadSide}, {0, cutQuadSide}};
    glBegin(GL_QUADS);
    for (int corner = 0; corner < 4; ++corner) {
        const float grey = static_cast<float>(corner % 2 == 0 ? cutCorner02 : cutCorner13) / 255.0f;
        glColor3f(grey, grey, grey);
        glVertex2i(corners[corner][0], corners[corner][1]);
    }
    glEnd();
    // The pixel whose area holds the quad's middle.
    const GLint x = frame.viewport[0] + static_cast<GLint>(cutQuadSide / 2.0 * frame.viewport[2] / drawingWidth);
    const GLint y = frame.viewport[1] + static_cast<GLint>(cutQuadSide / 2.0 * frame.viewport[3] / drawingHeight);
    std::uint8_t middle[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, middle);
    clearFrame();
    return cutOfMiddle(middle[0], cutCorner02, cutCorner13);
}

// The lit square's colour alone, and texel squares of falling sides beside
// it, as the inspector and the check draw them: where the interpolated
// colour lands, and the coordinates, magnified and minified (where the
// mipmap level follows their rate of change).
void drawProbeSquares(Renderer& renderer, std::uint32_t textureRow, ProbeFrame& frame) {
    UnitSetting unit;
    unit.on = true;
    unit.texture = textureRow;
    unit.mode = textureModeIndex(GL_MODULATE);
    Square lit;
    lit.identity.place = {0, 0, probeSide};
    lit.value.unit[0] = unit;
    lit.value.unit[1] = unit;
    lit.value.lit = true;
    clearFrame();
    renderer.drawPrimaryAlone(lit, true);
    renderer.beginTexelsAlone();
    Square texel = lit;
    for (const SquarePlace& place : texelPlaces) {
        texel.identity.place = place;
        renderer.drawTexelAlone(texel, 0);
    }
    renderer.setPlainMode();
    frame.read();
    clearFrame();
}

int largestDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    int largest = 0;
    for (std::size_t index = 0; index < a.size(); ++index) {
        largest = std::max(largest, std::abs(a[index] - b[index]));
    }
    return largest;
}

// What the probe changes beyond the attribute stacks.
struct KeptBindings {
    GLint program = 0;
    GLint arrayBuffer = 0;

    KeptBindings() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        loadDrawingSpaceProjection();
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
    }
    ~KeptBindings() {
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
        glPopMatrix();
        glPopClientAttrib();
        glPopAttrib();
        gl2::glUseProgram(static_cast<GLuint>(program));
        gl2::glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
    }
    KeptBindings(const KeptBindings&) = delete;
    KeptBindings& operator=(const KeptBindings&) = delete;
};

}  // namespace

QuadDiagonal probeQuadDiagonal(Renderer& fixedFunction, Renderer& shaders, SquareShapes& shapes,
                               std::uint32_t textureRow) {
    const KeptBindings kept;
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    ProbeFrame fixed;
    glGetIntegerv(GL_VIEWPORT, fixed.viewport);
    fixed.viewport[2] = std::min(fixed.viewport[2], largestProbeSide);
    fixed.viewport[3] = std::min(fixed.viewport[3], largestProbeSide);
    glViewport(fixed.viewport[0], fixed.viewport[1], fixed.viewport[2], fixed.viewport[3]);
    const QuadCut cut = driverCut(fixed);
    drawProbeSquares(fixedFunction, textureRow, fixed);
    ProbeFrame shaded = fixed;
    int differences[quadTrianglesCount] = {};
    for (int row = 0; row < quadTrianglesCount; ++row) {
        shapes.useTriangles(quadTrianglesTable[row]);
        drawProbeSquares(shaders, textureRow, shaded);
        differences[row] = largestDifference(fixed.pixels, shaded.pixels);
    }
    const QuadDiagonal chosen = chooseQuadTriangles(cut, differences);
    shapes.useTriangles(quadTrianglesTable[chosen.row]);
    return chosen;
}
