/*
 * Produces the three groups of data files: pictures are built in memory, encoded to bytes, stored
 * below the output root and reported on standard output. The texture group also decodes its JPEGs
 * again after writing them. A failed check throws, so the textures after it are not written.
 */
#include "outputs.h"

#include "bmp_writer.h"
#include "file_output.h"
#include "font_atlas.h"
#include "icon.h"
#include "ico_writer.h"
#include "jpeg_writer.h"
#include "output_checks.h"
#include "png_writer.h"
#include "texture_catalogue.h"

#include <iostream>

namespace {

constexpr int jpegQuality = 92;
constexpr int iconSide = 32;
constexpr int desktopIconSide = 256;
const char* const regularFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
const char* const boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf";

void report(const std::string& relativePath, std::size_t bytes) {
    std::cout << relativePath << " (" << bytes << " bytes)\n";
}

void writeReported(const std::filesystem::path& root, const std::string& relativePath,
                   const std::vector<std::uint8_t>& bytes) {
    // Writing comes first, so a file whose write throws is never listed as done.
    writeOutputFile(root, relativePath, bytes);
    report(relativePath, bytes.size());
}

}  // namespace

void writeTextureCatalogue(const std::filesystem::path& root) {
    for (const CatalogueEntry& entry : buildTextureCatalogue()) {
        writeReported(root, entry.relativePath, encodeJpeg(entry.image, jpegQuality));
        // Checked straight after its own write, so the error names the first bad texture.
        checkJpegShape(root, entry.relativePath, entry.image.width, entry.image.height);
    }
    // Blending with these must leave the other texture exactly unchanged or
    // exactly cleared, so they must not pick up any coding error.
    checkJpegIsSolid(root, "data/alpha/black.jpg", 0);
    checkJpegIsSolid(root, "data/alpha/white.jpg", 255);
}

void writeFontAtlas(const std::filesystem::path& root) {
    writeReported(root, "data/font.bmp", encodeBmp24(renderFontAtlas(regularFontPath, boldFontPath)));
}

void writeIconFiles(const std::filesystem::path& root) {
    // Rendered once and used twice, so the icon file and the include text hold the same pixels.
    const RgbaImage shaded = renderIcon(iconSide, IconStyle::Shaded);
    const std::vector<IcoEntry> icoImages = {
        {renderIcon(iconSide, IconStyle::Flat), 4},
        {shaded, 8},
    };
    writeReported(root, "res/layerfold.ico", encodeIco(icoImages));

    const std::string include = formatRgbaInclude(shaded);
    writeReported(root, "res/icon_rgba.inc", std::vector<std::uint8_t>(include.begin(), include.end()));

    writeReported(root, "res/layerfold.png", encodePngRgba(renderIcon(desktopIconSide, IconStyle::Shaded)));
}
