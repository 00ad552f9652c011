// Which two triangles the shaders draw a square as, so that its lit colour
// and its coordinates are interpolated as the driver interpolates fixed
// function's GL_QUADS quad. OpenGL leaves that to the driver: llvmpipe cuts
// a quad on its corners 0-2, softpipe and zink on 1-3, and the order of a
// triangle's corners moves an interpolated value by a rounding. A probe,
// drawn once with both renderers when the shaders start, decides. It needs
// fixed function: in an OpenGL ES context the first row of the table stays.
#pragma once

#include <cstdint>

class Renderer;
class SquareShapes;

// The diagonal a quad is cut on; `neither` where its middle reads what no
// cut gives (a driver that does not draw a quad as two triangles).
enum class QuadCut { corners02, corners13, neither };

// A square as GL_TRIANGLES: its two triangles, as corners of the GL_QUADS
// quad (0 lower left, then counter-clockwise).
struct QuadTriangles {
    QuadCut cut;
    const char* name;  // the six corners as the report gives them: "0,1,2 0,2,3"
    int corner[6];
};

// The candidates, the cut every driver was drawn with before first.
inline constexpr int quadTrianglesCount = 4;
extern const QuadTriangles quadTrianglesTable[quadTrianglesCount];

// What the probe decided.
struct QuadDiagonal {
    int row = 0;  // of quadTrianglesTable
    QuadCut cut = QuadCut::corners02;
    bool probed = false;     // false where there was no fixed function to ask
    bool reproduced = true;  // the row draws the probe exactly as fixed function does
    // Where it does not: the largest difference in the probe's frame, in
    // 8-bit steps of a channel.
    int largestDifference = 0;
};

// The cut of a quad whose corners 0 and 2 have the value `on02` and 1 and 3
// `on13`, from the value `middle` its middle pixel reads: near a diagonal's
// own value, that diagonal; near their mean, neither.
QuadCut cutOfMiddle(int middle, int on02, int on13);

// The first row of the driver's cut that draws the probe exactly; else that
// cut's row nearest to it; where the cut is neither, the first row. Each
// row's largest difference from fixed function, in the table's order.
QuadDiagonal chooseQuadTriangles(QuadCut cut, const int (&largestDifference)[quadTrianglesCount]);

// The probe: a quad of two corner colours drawn by fixed function reads the
// cut; then a lit square and a texel square drawn by `fixedFunction` are held
// against `shaders` drawing them with each row given to `shapes`. Draws into
// the current frame and clears it again, so it belongs where the frame is
// still clear; leaves every other state of OpenGL as it found it, and
// `shapes` with the row it chose. `textureRow`: the texture list's row the
// texel square shows.
QuadDiagonal probeQuadDiagonal(Renderer& fixedFunction, Renderer& shaders, SquareShapes& shapes,
                               std::uint32_t textureRow);
