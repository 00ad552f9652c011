// Frames as pictures: an offscreen target for a frame larger than a window
// can be made, and the frame read back into a picture.
#pragma once

#include "images/picture.h"
#include "platform/opengl.h"

#include <cstdint>
#include <memory>

// A framebuffer object (GL_EXT_framebuffer_object) with a colour and a depth
// buffer, bound for drawing and reading while it lives.
class OffscreenTarget {
public:
    // Nothing where the driver has no framebuffer objects or cannot make one
    // of this size; the caller then draws into the window's back buffer.
    static std::unique_ptr<OffscreenTarget> create(std::int32_t width, std::int32_t height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

private:
    OffscreenTarget() = default;
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;
};

// The frame's width x height pixels from the lower-left corner of the buffer
// being read (the back buffer, or a bound target), as an RGB picture; nothing
// when memory runs out.
std::unique_ptr<Picture> readFramePicture(std::int32_t width, std::int32_t height);
