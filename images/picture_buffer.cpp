/*
 * Allocates a picture's pixels and a table of pointers into them, one per row; the table owns no
 * pixels and is good only while they live.
 */
#include "images/picture_buffer.h"

#include <cstddef>
#include <new>

bool allocatePictureRows(Picture& picture, std::int32_t width, std::int32_t height, std::int32_t channels,
                         bool bottomFirst, std::unique_ptr<std::uint8_t*[]>& rows) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    const std::size_t rowCount = static_cast<std::size_t>(height);
    std::unique_ptr<std::uint8_t[]> pixels(new (std::nothrow) std::uint8_t[rowBytes * rowCount]);
    std::unique_ptr<std::uint8_t*[]> table(new (std::nothrow) std::uint8_t*[rowCount]);
    if (!pixels || !table) {
        return false;
    }
    for (std::size_t row = 0; row < rowCount; ++row) {
        // With three rows and bottomFirst, table[0] is row 2 and table[2] is row 0.
        table[row] = pixels.get() + (bottomFirst ? rowCount - 1 - row : row) * rowBytes;
    }
    // Only now is the picture touched, so a failure leaves it as it was.
    picture.width = width;
    picture.height = height;
    picture.channels = channels;
    picture.rowBytes = static_cast<std::int32_t>(rowBytes);
    picture.pixels = std::move(pixels);
    rows = std::move(table);
    return true;
}
