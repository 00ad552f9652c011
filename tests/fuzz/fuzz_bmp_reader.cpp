// libFuzzer target for the BMP decoder: any bytes must decode or fail cleanly, and a
// decoded image must hold exactly width * height RGB pixels.
#include "platform/bmp_decoder.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    BmpImage image;
    if (decodeBmp(data, size, image) != BmpDecodeResult::ok) {
        return 0;
    }
    const std::uint64_t expectedBytes = static_cast<std::uint64_t>(image.width) *
                                        static_cast<std::uint64_t>(image.height) * 3;
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expectedBytes) {
        std::abort();
    }
    return 0;
}
