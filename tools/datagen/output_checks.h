// Checks made on the files after writing them, by reading them back.
#pragma once

#include <filesystem>
#include <string>

// The JPEG decodes to a three-component picture of the given size; throws
// std::runtime_error naming the file otherwise.
void checkJpegShape(const std::filesystem::path& root, const std::string& relativePath, int width,
                    int height);

// Every decoded sample of the JPEG equals level (0 for black, 255 for white).
void checkJpegIsSolid(const std::filesystem::path& root, const std::string& relativePath, int level);
