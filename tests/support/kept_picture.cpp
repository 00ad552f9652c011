/*
 * Dumps a bottom-up RGB frame as a binary PPM, last row first, and returns the path even when the
 * file could not be opened.
 */
#include "support/kept_picture.h"

#include <gtest/gtest.h>

#include <cstdio>

std::string keptPicture(const std::string& name, const std::vector<std::uint8_t>& rgb, int width, int height) {
    std::string path = ::testing::TempDir() + name + ".ppm";
    for (char& c : path) {
        c = c == ' ' || c == ',' ? '-' : c;
    }
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fprintf(file, "P6\n%d %d\n255\n", width, height);
        // Rows top first, as a picture holds them.
        for (int row = height - 1; row >= 0; --row) {
            // Rows are packed without padding: at width 5, row 2 starts at byte 30.
            std::fwrite(rgb.data() + static_cast<std::size_t>(row) * width * 3, 1, static_cast<std::size_t>(width) * 3,
                        file);
        }
        std::fclose(file);
    }
    return path;
}
