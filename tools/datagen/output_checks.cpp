/*
 * Reads a written JPEG back from the output root, decodes it and throws std::runtime_error at the
 * first mismatch. Both checks work on the stored file and not on bytes in memory, so the file has
 * to be written before either is called.
 */
#include "output_checks.h"

#include "file_output.h"
#include "jpeg_writer.h"

#include <stdexcept>

void checkJpegShape(const std::filesystem::path& root, const std::string& relativePath, int width,
                    int height) {
    const DecodedJpeg decoded = decodeJpeg(readOutputFile(root, relativePath));
    if (decoded.width != width || decoded.height != height) {
        throw std::runtime_error(relativePath + " decodes to " + std::to_string(decoded.width) + " x " +
                                 std::to_string(decoded.height) + " pixels");
    }
    if (decoded.components != 3) {
        throw std::runtime_error(relativePath + " has " + std::to_string(decoded.components) +
                                 " components instead of 3");
    }
}

void checkJpegIsSolid(const std::filesystem::path& root, const std::string& relativePath, int level) {
    const DecodedJpeg decoded = decodeJpeg(readOutputFile(root, relativePath));
    // Compares without any tolerance: with level 255, a single sample of 254 fails. Picture size
    // plays no part here; checkJpegShape covers that.
    for (std::size_t i = 0; i < decoded.samples.size(); ++i) {
        if (decoded.samples[i] != level) {
            throw std::runtime_error(relativePath + " decodes to " + std::to_string(decoded.samples[i]) +
                                     " at sample " + std::to_string(i) + " instead of " +
                                     std::to_string(level));
        }
    }
}
