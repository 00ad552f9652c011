// What the decoders of the user's pictures give back: a picture, or why not.
#pragma once

#include "images/picture.h"

#include <memory>

struct DecodeResult {
    std::unique_ptr<Picture> picture;  // set on success
    // A short English reason on failure ("truncated", "corrupt data" …), a
    // literal so that reporting a shortage needs no allocation; empty on success.
    const char* reason = "";

    static DecodeResult failure(const char* why) {
        DecodeResult result;
        result.reason = why;
        return result;
    }
    explicit operator bool() const { return picture != nullptr; }
};

// The reasons more than one decoder gives.
namespace decode_reason {
inline constexpr const char* truncated = "truncated";
inline constexpr const char* corrupt = "corrupt data";
inline constexpr const char* tooLarge = "too large";
inline constexpr const char* outOfMemory = "out of memory";
}  // namespace decode_reason
