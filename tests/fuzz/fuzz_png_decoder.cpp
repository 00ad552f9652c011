// libFuzzer target for the PNG decoder: any bytes must decode or fail with a
// reason, and a decoded picture must hold exactly width * height pixels of 3
// or 4 channels.
#include "images/png_decoder.h"

#include <sanitizer/allocator_interface.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PictureResult result = decodePng(data, size);
    if (!result) {
        if (result.reason().text().empty()) {
            std::abort();
        }
        return 0;
    }
    const Picture& picture = *result.value();
    const std::uint64_t expectedBytes = static_cast<std::uint64_t>(picture.width) *
                                        static_cast<std::uint64_t>(picture.height) *
                                        static_cast<std::uint64_t>(picture.channels);
    if (picture.width <= 0 || picture.height <= 0 || (picture.channels != 3 && picture.channels != 4) ||
        picture.rowBytes != picture.width * picture.channels || !picture.pixels ||
        __sanitizer_get_allocated_size(picture.pixels.get()) != expectedBytes) {
        std::abort();
    }
    return 0;
}
