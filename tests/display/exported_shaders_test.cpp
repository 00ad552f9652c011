// The shaders --export-glsl writes run on their own: a harness that knows
// only the files (compiled and linked with raw OpenGL 2.0 calls, attributes
// bound and uniforms set by the names the files declare) draws a square of a
// view on the pixels the program's frame gives it, for a table of squares at
// two sizes. The ES files are the same program but for their header lines,
// so what is proven for GLSL 1.10 holds for them, and the reference compiler
// accepts them.
#include "images/texture_upload.h"
#include "platform/opengl.h"
#include "platform/shading_functions.h"
#include "scene/equations/texture_combine.h"
#include "scene/equations/texture_env.h"
#include "scene/extension_probe.h"
#include "scene/render/drawing_matrix.h"
#include "scene/render/fixed_function_renderer.h"
#include "scene/render/shader_renderer.h"
#include "shell/shader_export.h"
#include "shell/shell.h"
#include "support/kept_picture.h"
#include "support/scene_access.h"
#include "support/shell_fixture.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Both viewport sizes in the table below fit inside this window. A larger one would make
// glReadPixels read pixels the window does not own, whose values OpenGL leaves undefined.
constexpr int windowWidth = 1024;
constexpr int windowHeight = 768;

struct Viewport {
    int width, height;
};
// The drawing space's own size, and one that squeezes it unevenly.
constexpr Viewport viewports[] = {{800, 600}, {517, 389}};

// The textures the slots name: the catalogue's first, and one of ours whose
// colours and alpha change across it.
enum TextureRow : std::uint32_t { catalogueRow, rgbaRow, textureRowCount };

// Stands in for the program's texture lookup with one texture borrowed from the scene and one made
// here. The scene must outlive this object's use, and an OpenGL context must be current both when
// it is built and when it is destroyed.
class HarnessTextures final : public TextureNames {
public:
    explicit HarnessTextures(const Scene& scene) {
        names[catalogueRow] = SceneTestAccess::textures(scene)[2];
        constexpr int side = 64;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(side) * side * 4);
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * side + x) * 4];
                // Red climbs evenly across x, from 0 at x = 0 to 63 * 255 / 63 = 255 at the right
                // edge, so a texture drawn mirrored or shifted shows up in the pixels.
                pixel[0] = static_cast<std::uint8_t>(x * 255 / (side - 1));
                // Green and blue wrap at 256: at y = 63 green is (693 + 30) % 256 = 211. The jumps
                // this makes give neighbouring texels strong differences.
                pixel[1] = static_cast<std::uint8_t>((y * 11 + 30) % 256);
                pixel[2] = static_cast<std::uint8_t>(((x ^ y) * 5 + 70) % 256);
                // Alpha runs diagonally and stays within a byte: 3 * side - 3 is 189, the largest
                // x + 2 * y, so the far corner gets 189 * 255 / 189 = 255 and the first texel 0.
                pixel[3] = static_cast<std::uint8_t>((x + 2 * y) * 255 / (3 * side - 3));
            }
        }
        names[rgbaRow] = createCatalogueTexture();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // The upload goes to whichever texture is bound, so it relies on the call that made the
        // new name having left it bound. The unpack alignment is put back to OpenGL's default of 4
        // afterwards.
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA8, side, side, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }
    // Deletes the one texture made here; the catalogue's name belongs to the scene and must be
    // left alone.
    ~HarnessTextures() { glDeleteTextures(1, &names[rgbaRow]); }
    GLuint textureName(std::uint32_t row) const override { return names[row]; }
    bool hasAlpha(std::uint32_t row) const override { return row == rgbaRow; }

private:
    GLuint names[textureRowCount] = {};
};

// A unit set to combine does not count, whatever its mode field holds, so a combine square cannot
// be taken for a plain mode square.
bool unitInMode(const UnitSetting& unit, GLint mode) {
    return unit.on && !unit.combine && unit.mode == textureModeIndex(mode);
}

// The kind is tested first because other squares of a view, such as a preview, may hold the same
// unit settings.
bool gridSquare(const Square& square, GLint unit0, GLint unit1) {
    return square.identity.kind == ViewSquare::Kind::gridSquare && unitInMode(square.value.unit[0], unit0) &&
           unitInMode(square.value.unit[1], unit1);
}

// Looks at unit 1 alone and ignores unit 0. The scale is compared exactly, which is sound for the
// values the table asks for, 2 and 4, since a float holds both without rounding.
bool combineSquare(const Square& square, GLint function, float scale) {
    const UnitSetting& unit = square.value.unit[1];
    return unit.on && unit.combine && unit.combiner.rgbFunction == combineFunctionIndex(function) &&
           unit.combiner.rgbScale == scale;
}

// A square of the table: the view it is drawn in, the slots' textures, the
// lighting, and which of the view's squares it is. The squares keep the
// values the views give them: a mode square's environment colour is black,
// the combine view's is slot "2"'s colour.
struct HarnessCase {
    const char* name;
    View view;
    // Rows of TextureRow, slot 1 first. They index HarnessTextures::names, so they must stay below
    // textureRowCount.
    std::uint32_t slotTexture[2];
    bool lit;
    // Run over the view's squares in order, and the first match is the one used. A predicate that
    // matches several squares therefore depends on the order in which the view lists them.
    std::function<bool(const Square&)> chosen;
};

// Both the pixel test and the file tests run from this table, so a row added here is covered by
// all of them. Its predicate must match at least one square of its view, or the tests stop with a
// fatal failure.
const HarnessCase harnessCases[] = {
    {"grid GL_MODULATE over GL_DECAL, RGBA texture in slot 2", View::grid, {catalogueRow, rgbaRow}, false,
     [](const Square& square) { return gridSquare(square, GL_MODULATE, GL_DECAL); }},
    {"grid GL_BLEND over GL_ADD reading Cc", View::grid, {rgbaRow, catalogueRow}, false,
     [](const Square& square) { return gridSquare(square, GL_BLEND, GL_ADD); }},
    {"grid GL_BLEND over GL_BLEND reading Cc0 and Cc1", View::grid, {catalogueRow, rgbaRow}, false,
     [](const Square& square) { return gridSquare(square, GL_BLEND, GL_BLEND); }},
    {"combine GL_INTERPOLATE x2", View::combine, {rgbaRow, catalogueRow}, false,
     [](const Square& square) { return combineSquare(square, GL_INTERPOLATE_ARB, 2.0f); }},
    {"combine GL_DOT3_RGBA x4, lit", View::combine, {catalogueRow, rgbaRow}, true,
     [](const Square& square) { return combineSquare(square, GL_DOT3_RGBA_ARB, 4.0f); }},
    {"grid GL_ADD over GL_MODULATE, lit, RGBA texture in slot 1", View::grid, {rgbaRow, catalogueRow}, true,
     [](const Square& square) { return gridSquare(square, GL_ADD, GL_MODULATE); }},
    {"preview of slot 1, RGBA", View::combinations, {rgbaRow, catalogueRow}, true,
     [](const Square& square) { return square.identity.kind == ViewSquare::Kind::preview; }},
};

// The viewport's pixels as RGB bytes, rows from the bottom.
using Pixels = std::vector<std::uint8_t>;

Pixels readViewport(const Viewport& size) {
    Pixels pixels(static_cast<std::size_t>(size.width) * size.height * 3);
    // Rows must be packed without padding to fit the buffer. At width 517 a row is 1551 bytes; the
    // default alignment of 4 would stretch it to 1552 and write past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.width, size.height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

std::string kept(const std::string& name, const Pixels& pixels, const Viewport& size) {
    return keptPicture("exported-shaders-" + name, pixels, size.width, size.height);
}

// A file that cannot be opened gives the same empty string as an empty file, so callers test for
// emptiness rather than for an error.
std::string fileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The line ends are dropped, and a newline at the end of the text adds no empty last line. Two
// texts that differ in that final newline alone give equal lists.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A declaration of the files: "uniform vec4 Cc;" gives {"vec4", "Cc"}.
struct Declared {
    std::string type, name;
};

std::vector<Declared> declarations(const std::string& text, const std::string& qualifier) {
    std::vector<Declared> found;
    for (const std::string& line : linesOf(text)) {
        std::istringstream words(line);
        std::string first, type, name;
        // The line must read as three words with the semicolon joined to the third. "uniform lowp
        // vec4 Cc;" is passed over because its third word is "vec4". The reads come first in the
        // condition, so name.back() is not reached with an empty name.
        if (words >> first >> type >> name && first == qualifier && name.back() == ';') {
            found.push_back({type, name.substr(0, name.size() - 1)});
        }
    }
    return found;
}

// A vertex of the square the harness draws: its corner in the square's own
// units, both units' texture coordinate, its normal.
struct HarnessVertex {
    float position[2], coordinate[2], normal[3];
};

// The attribute locations the files are drawn with, by name, and where each
// reads the vertex.
struct AttributeLocation {
    // Must match the spelling in the vertex file exactly; harnessProgram fails on a declared
    // attribute that is missing from the table.
    const char* name;
    GLuint location;
    int size;  // floats per vertex
    std::size_t offset;
};
// Position takes location 0, which legacy OpenGL treats as the vertex itself, so drawing depends
// on an array being enabled there. The two texture coordinates read the same floats of the vertex.
constexpr AttributeLocation attributeLocations[] = {{"position", 0, 2, offsetof(HarnessVertex, position)},
                                                    {"texCoord0", 1, 2, offsetof(HarnessVertex, coordinate)},
                                                    {"texCoord1", 2, 2, offsetof(HarnessVertex, coordinate)},
                                                    {"normal", 3, 3, offsetof(HarnessVertex, normal)}};

// The corners of a square of `side`, the quad cut into (0,1,2) and (0,2,3).
std::vector<HarnessVertex> squareTriangles(int side) {
    const float s = static_cast<float>(side);
    // Counter-clockwise with y upwards, starting at the square's own origin; the
    // modelViewProjection uniform moves it into place. The normals point out of the corners in the
    // plane, (2u - 1, 2v - 1, 0) for texture coordinate (u, v), and are not of unit length.
    const HarnessVertex corners[4] = {{{0, 0}, {0, 0}, {-1, -1, 0}},
                                      {{s, 0}, {1, 0}, {1, -1, 0}},
                                      {{s, s}, {1, 1}, {1, 1, 0}},
                                      {{0, s}, {0, 1}, {-1, 1, 0}}};
    std::vector<HarnessVertex> vertices;
    for (const int corner : {0, 1, 2, 0, 2, 3}) {
        vertices.push_back(corners[corner]);
    }
    return vertices;
}

bool containsWord(const std::string& line, const std::string& word) {
    const auto partOfName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    // Resumes one character past a rejected hit instead of giving up. Looking for "Cc" in "Cc0 +
    // Cc" rejects the first hit because a digit follows it, then accepts the second, which ends
    // the line.
    for (std::size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
        const std::size_t after = at + word.size();
        if ((at == 0 || !partOfName(line[at - 1])) && (after == line.size() || !partOfName(line[after]))) {
            return true;
        }
    }
    return false;
}

// The unit whose environment colour the files' lone "Cc" is: the unit whose
// result line reads it (C0 is unit 0's where unit 1 follows, C the last's).
int loneEnvironmentUnit(const std::string& fragment) {
    // Depends on the order of lines in the fragment file: the C0 line has to come before the C
    // line. With "vec4 C0 = ..." followed by a "vec4 C = ..." that reads Cc the answer is 1; if
    // the C0 line is the one reading Cc, the answer stays 0.
    bool unit1On = false;
    int reader = 0;
    for (const std::string& line : linesOf(fragment)) {
        const bool readsCc = containsWord(line, "Cc");
        if (line.find("vec4 C0 =") != std::string::npos) {
            unit1On = true;
        } else if (readsCc && line.find("vec4 C =") != std::string::npos && unit1On) {
            reader = 1;
        }
    }
    return reader;
}

// The compiler's or the linker's words about `object`.
template <typename GetLog>
std::string infoLog(GLuint object, GetLog getLog) {
    // Starts as an empty string, so the result is well formed even if the driver writes nothing.
    // Logs longer than the buffer are cut off, with the terminator still inside it. The getter is
    // a parameter because shaders and programs have separate calls of the same shape.
    char log[2048] = "";
    getLog(object, sizeof log, nullptr, log);
    return log;
}

// The program of the two files, or 0 with the reason in `failure`.
GLuint harnessProgram(const std::string& vertex, const std::string& fragment, std::string& failure) {
    // The caller must pass `failure` empty, since text already in it would count as a failure at
    // the end. Problems are gathered rather than returned at once, so one run reports both stages
    // and the link together.
    const GLuint program = gl2::glCreateProgram();
    const std::string* texts[2] = {&vertex, &fragment};
    const GLenum stages[2] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
    for (int stage = 0; stage < 2; ++stage) {
        const GLuint shader = gl2::glCreateShader(stages[stage]);
        const char* text = texts[stage]->c_str();
        // The null length array tells OpenGL that the text ends at its terminating zero.
        gl2::glShaderSource(shader, 1, &text, nullptr);
        gl2::glCompileShader(shader);
        GLint compiled = GL_FALSE;
        gl2::glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (compiled != GL_TRUE) {
            failure += std::string(stage == 0 ? "layerfold.vert" : "layerfold.frag") +
                       " does not compile: " + infoLog(shader, gl2::glGetShaderInfoLog);
        }
        gl2::glAttachShader(program, shader);
        // Attached shaders are merely marked for deletion here and go away with the program, so
        // the caller has just the program to delete.
        gl2::glDeleteShader(shader);
    }
    // Bindings take effect at the next link, so this loop has to run before glLinkProgram.
    // Afterwards the linker would already have chosen locations of its own, and the vertex arrays
    // would feed the wrong attributes.
    for (const Declared& attribute : declarations(vertex, "attribute")) {
        bool known = false;
        for (const AttributeLocation& location : attributeLocations) {
            if (attribute.name == location.name) {
                gl2::glBindAttribLocation(program, location.location, location.name);
                known = true;
            }
        }
        // An unknown attribute would link without trouble but read no array, and the square would
        // come out wrong with no hint why, so it is reported by name.
        if (!known) {
            failure += "layerfold.vert declares an attribute the harness does not know: " + attribute.name + "\n";
        }
    }
    gl2::glLinkProgram(program);
    GLint linked = GL_FALSE;
    gl2::glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        failure += "the files do not link: " + infoLog(program, gl2::glGetProgramInfoLog);
    }
    if (!failure.empty()) {
        gl2::glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Writes to the program in use, so glUseProgram must have been called before it.
void setColour(GLint location, const Colour& colour) {
    gl2::glUniform4f(location, colour.red, colour.green, colour.blue, colour.alpha);
}

// Each uniform the files declare, set from the square; what the harness
// cannot give is added to `failure`.
void setDeclaredUniforms(GLuint program, const std::string& vertex, const std::string& fragment,
                         const Square& square, const TextureNames& textures, std::string& failure) {
    std::vector<Declared> uniforms = declarations(vertex, "uniform");
    for (const Declared& declared : declarations(fragment, "uniform")) {
        uniforms.push_back(declared);
    }
    const SquareValue& value = square.value;
    for (const Declared& uniform : uniforms) {
        // A uniform that is declared but unused in the linked program gives -1, and OpenGL
        // silently ignores values set there, so such a declaration is no failure.
        const GLint location = gl2::glGetUniformLocation(program, uniform.name.c_str());
        // The type is matched along with the name. A uniform that changed its type falls through
        // to the last branch and is reported, instead of raising an OpenGL error that nobody
        // reads.
        if (uniform.name == "modelViewProjection" && uniform.type == "mat4") {
            const SquarePlace& place = square.identity.place;
            // The translation applies to the vertex first and the projection after it, because the
            // vertices start at the square's own origin. The matrix is handed over untransposed,
            // in OpenGL's column order.
            const DrawingMatrix matrix =
                product(drawingSpaceProjection(), translated(identityMatrix(), static_cast<float>(place.x),
                                                             static_cast<float>(place.y)));
            gl2::glUniformMatrix4fv(location, 1, GL_FALSE, matrix.m);
        } else if (uniform.name == "primaryColour" && uniform.type == "vec4") {
            setColour(location, value.primary);
        } else if (uniform.name == "Cc" && uniform.type == "vec4") {
            // A bare "Cc" does not say whose colour it is, so the unit is worked out from the
            // fragment text. "Cc0" and "Cc1" name their unit themselves.
            setColour(location, value.unit[loneEnvironmentUnit(fragment)].environment);
        } else if ((uniform.name == "Cc0" || uniform.name == "Cc1") && uniform.type == "vec4") {
            setColour(location, value.unit[uniform.name == "Cc0" ? 0 : 1].environment);
        } else if ((uniform.name == "texture0" || uniform.name == "texture1") && uniform.type == "sampler2D") {
            const int unit = uniform.name == "texture0" ? 0 : 1;
            // The texture must be bound on the same unit the sampler is pointed at. The sampler
            // takes the plain index 0 or 1, not the GL_TEXTURE0 constant.
            arb::glActiveTextureARB(GL_TEXTURE0_ARB + unit);
            glBindTexture(GL_TEXTURE_2D, textures.textureName(value.unit[unit].texture));
            gl2::glUniform1i(location, unit);
        } else {
            failure += "the files declare a uniform the harness does not know: " + uniform.type + " " +
                       uniform.name + "\n";
        }
    }
    // Leaves unit 0 active, so that texture calls made after this one do not land on unit 1.
    arb::glActiveTextureARB(GL_TEXTURE0_ARB);
}

// The files of `folder` drawing `square` alone; "" when drawn, else why not.
std::string drawFromFiles(const std::string& folder, const Square& square, const TextureNames& textures) {
    const std::string vertex = fileText(folder + "/layerfold.vert");
    const std::string fragment = fileText(folder + "/layerfold.frag");
    if (vertex.empty() || fragment.empty()) {
        return "layerfold.vert or layerfold.frag is missing or empty in " + folder;
    }
    std::string failure;
    const GLuint program = harnessProgram(vertex, fragment, failure);
    if (program == 0) {
        // The sources are added to the message, so a compiler's line numbers can be followed from
        // the test's output after the folder is gone.
        return failure + "\n" + vertex + fragment;
    }
    // Must come before the uniforms are set, because glUniform calls act on the program in use.
    gl2::glUseProgram(program);
    setDeclaredUniforms(program, vertex, fragment, square, textures, failure);
    const std::vector<HarnessVertex> vertices = squareTriangles(square.identity.place.side);
    for (const AttributeLocation& location : attributeLocations) {
        // These are addresses in the vector's own memory, not offsets into a buffer object, so no
        // buffer may be bound and `vertices` must stay unchanged until glDrawArrays returns. All
        // four arrays are set up even if the files declare fewer; the program ignores the rest.
        gl2::glVertexAttribPointer(location.location, location.size, GL_FLOAT, GL_FALSE, sizeof(HarnessVertex),
                                   reinterpret_cast<const char*>(vertices.data()) + location.offset);
        gl2::glEnableVertexAttribArray(location.location);
    }
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    for (const AttributeLocation& location : attributeLocations) {
        gl2::glDisableVertexAttribArray(location.location);
    }
    // Taking the program out of use first lets the delete happen at once, and gives the next
    // case's renderer the fixed pipeline back.
    gl2::glUseProgram(0);
    gl2::glDeleteProgram(program);
    // May be non-empty although the square was drawn, when a uniform was not recognised; the
    // caller treats that as a failure too.
    return failure;
}

// Where the drawn square lies in the viewport: the pixels whose centres lie
// inside it, and those beyond one more pixel around it, which the harness
// must leave cleared.
struct PixelSpan {
    int first, last;  // inclusive
};

PixelSpan insideSpan(float from, float to, float pixelsPerUnit) {
    // From 100 to 200 at 0.64625 pixels per unit the edges fall at 64.625 and 129.25. Pixel 64 has
    // its centre at 64.5, outside, so the span starts at 65; pixel 128 has its centre at 128.5,
    // inside, and 129 does not, so it ends at 128.
    const float start = from * pixelsPerUnit;
    const float end = to * pixelsPerUnit;
    // Centres exactly on an edge are left out: which side takes them is the
    // rasteriser's rule, not the files'.
    return {static_cast<int>(std::floor(start - 0.5f)) + 1, static_cast<int>(std::ceil(end - 0.5f)) - 1};
}

class ExportedShadersTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The order matters: the window brings the context and the scene, the entry points need
        // that context, and the textures need both.
        ASSERT_NO_FATAL_FAILURE(openWindow(false, windowWidth, windowHeight));
        ASSERT_TRUE(shell().currentScene) << "the window opened without its scene";
        ASSERT_TRUE(loadShadingFunctions()) << "no OpenGL 2.0 entry points on " << glGetString(GL_VERSION);
        textures = std::make_unique<HarnessTextures>(*shell().currentScene);
        fixed = std::make_unique<FixedFunctionRenderer>(*textures);
    }
    void TearDown() override {
        // The renderer goes before the textures it was built on, and both go before the window
        // closes, since deleting a texture needs its context. GoogleTest also runs this after a
        // failed SetUp, so the pointers and the scene may still be null here.
        fixed.reset();
        textures.reset();
        if (shell().currentScene) {
            // The test leaves the scene at its last viewport size, or at an earlier one if an
            // assertion stopped it, so the window's size is put back here.
            shell().currentScene->resize(windowWidth, windowHeight);
        }
        ShellTest::TearDown();
    }

    std::unique_ptr<HarnessTextures> textures;
    std::unique_ptr<FixedFunctionRenderer> fixed;
};

ViewSquares squaresOf(const HarnessCase& harness) {
    // Needs no OpenGL context, which lets the file tests build the same squares as the pixel test.
    ViewInputs inputs;
    for (int slot = 0; slot < 2; ++slot) {
        inputs.unitTexture[slot] = harness.slotTexture[slot];
        inputs.slotColour[slot] = {0.85f, 0.7f, 0.55f, 0.9f};
    }
    // Replaces the second slot's colour set in the loop. The two slots now differ in all four
    // channels, so a shader that reads the wrong slot's colour can show it in the pixels.
    inputs.slotColour[1] = {0.3f, 0.75f, 0.6f, 0.65f};
    inputs.lit = harness.lit;
    ViewSquares squares;
    makeViewSquares(harness.view, inputs, squares);
    return squares;
}

// For each size and case the renderer draws the whole view and its pixels are kept. The frame is
// then cleared, the exported files draw the chosen square by themselves, and the two pictures are
// compared inside that square.
TEST_F(ExportedShadersTest, TheExportedFilesAloneDrawTheProgramsPixels) {
    for (const Viewport& size : viewports) {
        shell().currentScene->resize(size.width, size.height);
        // Pixels per drawing unit in each direction: 517 / 800 = 0.64625 across and 389 / 600,
        // about 0.6483, upwards. They differ, so a mix-up of the two axes moves the expected
        // square.
        const float across = static_cast<float>(size.width) / 800.0f;
        const float up = static_cast<float>(size.height) / 600.0f;
        for (const HarnessCase& harness : harnessCases) {
            const std::string label = std::string(harness.name) + " at " + std::to_string(size.width) + "x" +
                                      std::to_string(size.height);
            const ViewSquares squares = squaresOf(harness);
            // Points into `squares`, which therefore has to live to the end of the loop body.
            const Square* square = nullptr;
            for (int index = 0; index < squares.count && square == nullptr; ++index) {
                square = harness.chosen(squares.squares[index]) ? &squares.squares[index] : nullptr;
            }
            ASSERT_NE(square, nullptr) << label << ": the view has no such square";

            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glLoadIdentity();
            fixed->drawSquares(squares, viewRow(harness.view).placing);
            fixed->setPlainMode();
            const Pixels program = readViewport(size);

            // A fresh folder for each case, so files of an earlier case cannot be read by mistake.
            // It must last until the report below has read the fragment file again.
            const TempDir folder;
            ASSERT_EQ(exportShaders(shaderStateOf(square->value, *textures), folder.path()), "") << label;
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            // The empty frame serves as the reference for what counts as drawn, so the test need
            // not know the clear colour.
            const Pixels cleared = readViewport(size);
            const std::string drawn = drawFromFiles(folder.path(), *square, *textures);
            ASSERT_EQ(drawn, "") << label;
            const Pixels files = readViewport(size);

            const SquarePlace& place = square->identity.place;
            const PixelSpan columns = insideSpan(static_cast<float>(place.x), static_cast<float>(place.x + place.side), across);
            const PixelSpan rows = insideSpan(static_cast<float>(place.y), static_cast<float>(place.y + place.side), up);
            int largest = 0;
            int differing = 0;
            int firstX = -1, firstY = -1;
            int outsideDrawn = 0;
            int insideDrawn = 0;
            for (int y = 0; y < size.height; ++y) {
                for (int x = 0; x < size.width; ++x) {
                    const std::size_t at = (static_cast<std::size_t>(y) * size.width + x) * 3;
                    // With columns 100 to 199, x from 100 to 199 is compared, 99 and 200 are
                    // skipped because edge rounding may touch them, and 98 or less and 201 or more
                    // must match the cleared frame.
                    const bool inside = x >= columns.first && x <= columns.last && y >= rows.first && y <= rows.last;
                    const bool beyond = x < columns.first - 1 || x > columns.last + 1 || y < rows.first - 1 ||
                                        y > rows.last + 1;
                    if (beyond) {
                        outsideDrawn += std::equal(&files[at], &files[at] + 3, &cleared[at]) ? 0 : 1;
                        continue;
                    }
                    if (!inside) {
                        continue;
                    }
                    // Guards against an empty success: if both pictures were blank here, the
                    // comparison alone would find no difference.
                    insideDrawn += std::equal(&files[at], &files[at] + 3, &cleared[at]) ? 0 : 1;
                    int gap = 0;
                    for (int channel = 0; channel < 3; ++channel) {
                        gap = std::max(gap, std::abs(int{program[at + channel]} - int{files[at + channel]}));
                    }
                    // The count goes up for differing pixels alone, since && stops at a gap of 0.
                    // The old value is 0 just once, which records the first such pixel, counted
                    // from the bottom row.
                    if (gap > 0 && differing++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
                    largest = std::max(largest, gap);
                }
            }
            // An empty span would leave nothing to compare and let the case pass, so the square
            // must cover at least two pixels each way.
            ASSERT_GT(columns.last, columns.first) << label;
            ASSERT_GT(rows.last, rows.first) << label;
            EXPECT_GT(insideDrawn, 0) << label << ": the files drew nothing where the square is";
            // There is no tolerance: a difference of 1 in a single channel of one pixel fails the
            // case.
            if (largest != 0 || outsideDrawn != 0) {
                std::ostringstream report;
                report << label << ", the square at (" << place.x << ", " << place.y << ") side " << place.side
                       << ": largest difference " << largest << "/255 in " << differing << " pixels";
                // Without a differing pixel firstX and firstY are still -1 and must not be used as
                // an index. That happens when the sole fault is pixels drawn outside.
                if (differing > 0) {
                    const std::size_t at = (static_cast<std::size_t>(firstY) * size.width + firstX) * 3;
                    report << ", first at (" << firstX << ", " << firstY << ") from the bottom left: program "
                           << int{program[at]} << "," << int{program[at + 1]} << "," << int{program[at + 2]}
                           << ", files " << int{files[at]} << "," << int{files[at + 1]} << "," << int{files[at + 2]};
                }
                report << "; " << outsideDrawn << " pixels drawn outside the square; program "
                       << kept(label + " program", program, size) << ", files " << kept(label + " files", files, size)
                       << "\n"
                       << fileText(folder.path() + "/layerfold.frag");
                // Not fatal, so the remaining cases and sizes still run and one run shows all that
                // differ.
                ADD_FAILURE() << report.str();
            }
        }
    }
}

// The table's squares by their textures' kinds alone, without a context.
class TextureKinds final : public TextureNames {
public:
    GLuint textureName(std::uint32_t) const override { return 0; }
    // Must agree with HarnessTextures::hasAlpha, so that the files checked here are generated from
    // the same alpha information as those the pixel test draws with.
    bool hasAlpha(std::uint32_t row) const override { return row == rgbaRow; }
};

// The files exported for each square of the table, in a folder of its own.
struct ExportedCase {
    std::string name;
    // Owns the folder, so the files stay readable as long as the list of cases does. The pointer
    // lets a case move into the vector without touching the folder itself.
    std::unique_ptr<TempDir> folder;
};

// A case whose predicate matches nothing is left out without a word; the callers notice by
// comparing the count with the table's.
std::vector<ExportedCase> exportedCases() {
    std::vector<ExportedCase> cases;
    const TextureKinds kinds;
    for (const HarnessCase& harness : harnessCases) {
        const ViewSquares squares = squaresOf(harness);
        for (int index = 0; index < squares.count; ++index) {
            if (harness.chosen(squares.squares[index])) {
                ExportedCase exported{harness.name, std::make_unique<TempDir>()};
                // An EXPECT, because GoogleTest's fatal assertions cannot be used in a function
                // that returns a value.
                EXPECT_EQ(exportShaders(shaderStateOf(squares.squares[index].value, kinds), exported.folder->path()),
                          "")
                    << harness.name;
                cases.push_back(std::move(exported));
                break;
            }
        }
    }
    return cases;
}

// The file's header (its leading lines that are directives or precision
// statements) and the rest, the program itself.
struct SplitFile {
    std::vector<std::string> header;
    std::vector<std::string> body;
};

SplitFile split(const std::string& text) {
    SplitFile file;
    bool inHeader = true;
    for (const std::string& line : linesOf(text)) {
        const bool headerLine = line.rfind("#", 0) == 0 || line.rfind("precision ", 0) == 0 || line.rfind("//", 0) == 0;
        // Once a line breaks the header, the flag cannot come back, so a later directive belongs
        // to the body. An empty line breaks it too.
        inHeader = inHeader && headerLine;
        // A comment among the leading lines does not end the header but goes to the body. From
        // "#version 100", "// note", "precision mediump float;" the header gets the first and
        // third, the body the second, so comments are compared between the files as well.
        if (inHeader && line.rfind("//", 0) != 0) {
            file.header.push_back(line);
        } else {
            file.body.push_back(line);
        }
    }
    return file;
}

bool declaresPrecision(const std::vector<std::string>& header) {
    return std::any_of(header.begin(), header.end(),
                       [](const std::string& line) { return line.rfind("precision ", 0) == 0; });
}

// "" when both are the same lines, else the first that differs in each.
std::string firstDifference(const std::vector<std::string>& es, const std::vector<std::string>& desktop) {
    // Runs to the longer of the two lists, so extra lines at the end of one file count as a
    // difference, shown against "(the end)".
    for (std::size_t line = 0; line < std::max(es.size(), desktop.size()); ++line) {
        const std::string esLine = line < es.size() ? es[line] : "(the end)";
        const std::string desktopLine = line < desktop.size() ? desktop[line] : "(the end)";
        if (esLine != desktopLine) {
            return "line " + std::to_string(line + 1) + " after the header: ES \"" + esLine + "\", GLSL 1.10 \"" +
                   desktopLine + "\"";
        }
    }
    return "";
}

// Which ES file stands for which desktop one.
struct FilePair {
    const char* desktop;
    const char* es;
    bool fragment;
};
constexpr FilePair filePairs[] = {{"layerfold.vert", "layerfold-es.vert", false},
                                  {"layerfold.frag", "layerfold-es.frag", true}};

TEST(ExportedShaders, TheEsFilesDifferFromTheDesktopFilesOnlyInTheirHeaderLines) {
    const std::vector<ExportedCase> cases = exportedCases();
    // Fatal, because a case lost on the way would otherwise shrink the coverage unnoticed.
    ASSERT_EQ(cases.size(), std::size(harnessCases));
    for (const ExportedCase& exported : cases) {
        for (const FilePair& pair : filePairs) {
            const std::string label = exported.name + ", " + pair.es;
            const SplitFile desktop = split(fileText(exported.folder->path() + "/" + pair.desktop));
            const SplitFile es = split(fileText(exported.folder->path() + "/" + pair.es));
            // Also keeps header.front() below from being called on an empty list, as it would be
            // for a missing file.
            ASSERT_FALSE(desktop.header.empty()) << label;
            ASSERT_FALSE(es.header.empty()) << label;
            EXPECT_EQ(desktop.header.front(), "#version 110") << label;
            EXPECT_EQ(es.header.front(), "#version 100") << label;
            // Desktop GLSL has no precision; an ES fragment shader must give one.
            EXPECT_FALSE(declaresPrecision(desktop.header)) << label;
            // Checked in both directions: the ES fragment file must have a precision statement,
            // and the ES vertex file must have none.
            EXPECT_EQ(declaresPrecision(es.header), pair.fragment) << label;
            // Two bodies that are both empty would compare as equal, so the program's presence is
            // checked on its own.
            EXPECT_GT(es.body.size(), 3u) << label << ": the program itself is missing";
            EXPECT_EQ(firstDifference(es.body, desktop.body), "") << label << ": the programs differ beyond their headers";
        }
    }
}

std::string validatorOutput(const std::string& path, int& status) {
    // The quotes keep a path with spaces as one argument. Errors are redirected into the output
    // because popen reads standard output alone. The validator tells the shader stage from the
    // file's extension.
    const std::string command = "glslangValidator '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return "popen failed";
    }
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    // Waits for the command to finish and gives its wait status, not its plain exit code: 0 means
    // it ran and exited with 0, and an exit code of 2 arrives as 512 on Linux.
    status = pclose(pipe);
    return output;
}

TEST(ExportedShaders, TheReferenceCompilerAcceptsTheEsFiles) {
    // The shell returns a non-zero status when the command is not found, so a machine without the
    // tool skips the test instead of failing it.
    if (std::system("glslangValidator --version > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "glslangValidator is not installed (package glslang-tools); the ES files are not validated";
    }
    const std::vector<ExportedCase> cases = exportedCases();
    ASSERT_EQ(cases.size(), std::size(harnessCases));
    for (const ExportedCase& exported : cases) {
        for (const FilePair& pair : filePairs) {
            const std::string path = exported.folder->path() + "/" + pair.es;
            int status = 0;
            const std::string output = validatorOutput(path, status);
            // The validator's words and the file's text go into the message together, since the
            // folder is deleted when the test ends.
            EXPECT_EQ(status, 0) << exported.name << ", " << pair.es << ":\n" << output << fileText(path);
        }
    }
}

}  // namespace
