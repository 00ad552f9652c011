/*
 * Draws the same squares by two renderers in turn into one frame and counts the pixels whose bytes
 * differ. compareRenderers draws and reads back, and compareFrames adds the outcome to a
 * RendererComparison, which gathers over as many calls as are made with it. The text functions
 * only read that sum and the quad diagonal stored with it, which the comparing leaves untouched.
 */
#include "scene/check/renderer_comparison.h"

#include "scene/json_text.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

void readFrame(std::int32_t width, std::int32_t height, std::vector<std::uint8_t>& into) {
    // Four bytes a pixel make each row a multiple of 4, so GL's default pack alignment adds no
    // padding: 3 pixels take 12 bytes. The casts come before the product so that it is not worked
    // out in 32 bits.
    into.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, into.data());
}

// Depth is cleared as well, so that with a depth test on, the second renderer's squares are not
// held against the first's.
void clearFrame() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

const char* cutName(QuadCut cut) {
    switch (cut) {
    case QuadCut::corners02: return "0-2";
    case QuadCut::corners13: return "1-3";
    case QuadCut::neither: break;
    }
    return "neither";
}

}  // namespace

void compareFrames(const std::vector<std::uint8_t>& fixed, const std::vector<std::uint8_t>& shaded,
                   RendererComparison& comparison) {
    // Written as a sum because size() is unsigned: size() - 3 would wrap round on an empty frame.
    // Of two unlike lengths, the shorter ends the loop.
    for (std::size_t pixel = 0; pixel + 3 < fixed.size() && pixel + 3 < shaded.size(); pixel += 4) {
        bool apart = false;
        for (int channel = 0; channel < 4; ++channel) {
            const int difference = std::abs(fixed[pixel + channel] - shaded[pixel + channel]);
            comparison.largest[channel] = std::max(comparison.largest[channel], difference);
            // A pixel counts once however many channels differ: {10, 20, 30, 255} against {10, 22,
            // 29, 255} raises differing by 1, and largest to at least 0, 2, 1, 0.
            apart = apart || difference != 0;
        }
        comparison.differing += apart ? 1 : 0;
        ++comparison.pixels;
    }
    ++comparison.frames;
}

void compareRenderers(Renderer& fixedFunction, Renderer& shaders, const ViewSquares& squares, SquarePlacing placing,
                      std::int32_t width, std::int32_t height, RendererComparison& comparison) {
    std::vector<std::uint8_t> frames[2];
    Renderer* const renderers[2] = {&fixedFunction, &shaders};
    for (int which = 0; which < 2; ++which) {
        clearFrame();
        // Both renderers start from the same matrix, whatever the drawing before left in it.
        glLoadIdentity();
        renderers[which]->drawSquares(squares, placing);
        // Has to come before the next clear, which wipes the frame both renderers share.
        readFrame(width, height, frames[which]);
        // Done before the other renderer's turn, so that it does not draw with this one's state.
        renderers[which]->setPlainMode();
    }
    clearFrame();
    compareFrames(frames[0], frames[1], comparison);
}

std::string rendererComparisonLine(const RendererComparison& comparison) {
    // Joined first so that the four numbers fill one column; the longest, "255,255,255,255", is
    // just its 15 characters.
    const std::string largest = std::to_string(comparison.largest[0]) + "," + std::to_string(comparison.largest[1]) +
                                "," + std::to_string(comparison.largest[2]) + "," +
                                std::to_string(comparison.largest[3]);
    char line[256];
    // The 0,0,0,0 is the tolerance agrees() applies: a single differing pixel makes the row wrong.
    std::snprintf(line, sizeof line, "%-42s %-8s %-9s %8lld %8lld  %-15s %-23s %s\n", rendererComparisonName,
                  "off, on", "both", static_cast<long long>(comparison.pixels),
                  static_cast<long long>(comparison.differing), largest.c_str(), "0,0,0,0",
                  comparison.agrees() ? "agrees" : "wrong");
    return line;
}

std::string quadCutLine(const QuadDiagonal& diagonal) {
    const char* triangles = quadTrianglesTable[diagonal.row].name;
    std::string line = "quads:    ";
    // Returns before cut, reproduced and largestDifference are used, as these tell something only
    // after a probe; the row of triangles holds either way.
    if (!diagonal.probed) {
        return line + "not probed (no fixed function to ask); the shaders draw " + triangles + "\n";
    }
    if (diagonal.cut == QuadCut::neither) {
        line += "the driver draws a quad as no two triangles do (its middle reads neither diagonal)";
    } else {
        line += std::string("the driver cuts a quad on its corners ") + cutName(diagonal.cut);
    }
    line += std::string("; the shaders draw ") + triangles;
    if (diagonal.reproduced) {
        return line + ", as fixed function does\n";
    }
    return line + ", up to " + std::to_string(diagonal.largestDifference) + " steps from fixed function\n";
}

std::string rendererComparisonJson(const RendererComparison& comparison) {
    const QuadDiagonal& diagonal = comparison.diagonal;
    // Starts at the key and has no comma after it; the last two braces close "quad" and the member
    // itself.
    return std::string("\"shadersAgainstFixedFunction\": {\"frames\": ") + std::to_string(comparison.frames) +
           ", \"pixels\": " + std::to_string(comparison.pixels) +
           ", \"differing\": " + std::to_string(comparison.differing) + ", \"largest\": [" +
           std::to_string(comparison.largest[0]) + ", " + std::to_string(comparison.largest[1]) + ", " +
           std::to_string(comparison.largest[2]) + ", " + std::to_string(comparison.largest[3]) +
           "], \"tolerance\": [0, 0, 0, 0], \"verdict\": " + jsonString(comparison.agrees() ? "agrees" : "wrong") +
           ", \"quad\": {\"cut\": " + jsonString(cutName(diagonal.cut)) +
           ", \"triangles\": " + jsonString(quadTrianglesTable[diagonal.row].name) +
           ", \"probed\": " + (diagonal.probed ? "true" : "false") +
           ", \"reproduced\": " + (diagonal.reproduced ? "true" : "false") +
           ", \"largest\": " + std::to_string(diagonal.largestDifference) + "}}";
}
