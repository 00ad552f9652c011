// libFuzzer target for the BMP decoder: any bytes must decode or fail cleanly, and a
// decoded image must hold exactly width * height RGB pixels.
#include "images/bmp_decoder.h"

#include <sanitizer/allocator_interface.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PictureResult result = decodeBmp(data, size);
    if (!result) {
        return 0;
    }
    const Picture& image = *result.value();
    const std::uint64_t expectedBytes = static_cast<std::uint64_t>(image.width) *
                                        static_cast<std::uint64_t>(image.height) * 3;
    // The targets always build with AddressSanitizer, whose allocator knows the
    // size of the pixel array.
    if (image.width <= 0 || image.height <= 0 || image.rowBytes != image.width * 3 ||
        !image.pixels || __sanitizer_get_allocated_size(image.pixels.get()) != expectedBytes) {
        std::abort();
    }
    return 0;
}
