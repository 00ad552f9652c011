/*
 * Redirects drawing from the window into a framebuffer object and copies finished pixels into
 * memory. Creating a target looks up the extension's functions, keeps them in a table shared by
 * the whole file and leaves the new framebuffer bound, so readFramePicture reads it without being
 * handed it. The destructor goes through the same table and binds the window's framebuffer again,
 * so a picture of the target has to be read while it lives. Both ends need the OpenGL context to
 * be current.
 */
#include "scene/output/frame_capture.h"

#include "scene/extension_probe.h"

#include <cstring>
#include <new>

namespace {

struct FramebufferCalls {
    PFNGLGENFRAMEBUFFERSEXTPROC genFramebuffers = nullptr;
    PFNGLDELETEFRAMEBUFFERSEXTPROC deleteFramebuffers = nullptr;
    PFNGLBINDFRAMEBUFFEREXTPROC bindFramebuffer = nullptr;
    PFNGLGENRENDERBUFFERSEXTPROC genRenderbuffers = nullptr;
    PFNGLDELETERENDERBUFFERSEXTPROC deleteRenderbuffers = nullptr;
    PFNGLBINDRENDERBUFFEREXTPROC bindRenderbuffer = nullptr;
    PFNGLRENDERBUFFERSTORAGEEXTPROC renderbufferStorage = nullptr;
    PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC framebufferRenderbuffer = nullptr;
    PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC checkFramebufferStatus = nullptr;

    // One missing function rules out the whole set, since create and the destructor call them
    // without testing them one by one.
    bool complete() const {
        return genFramebuffers && deleteFramebuffers && bindFramebuffer && genRenderbuffers && deleteRenderbuffers &&
               bindRenderbuffer && renderbufferStorage && framebufferRenderbuffer && checkFramebufferStatus;
    }
};

// Looked up for the current context; all empty when the extension is missing.
FramebufferCalls framebufferCalls() {
    FramebufferCalls calls;
    // An address alone does not prove that the driver supports a function, so the extension list
    // is asked before any lookup.
    if (!extensionListed(driverExtensionList().c_str(), "GL_EXT_framebuffer_object")) {
        return calls;
    }
    calls.genFramebuffers = glEntryPoint<PFNGLGENFRAMEBUFFERSEXTPROC>("glGenFramebuffersEXT");
    calls.deleteFramebuffers = glEntryPoint<PFNGLDELETEFRAMEBUFFERSEXTPROC>("glDeleteFramebuffersEXT");
    calls.bindFramebuffer = glEntryPoint<PFNGLBINDFRAMEBUFFEREXTPROC>("glBindFramebufferEXT");
    calls.genRenderbuffers = glEntryPoint<PFNGLGENRENDERBUFFERSEXTPROC>("glGenRenderbuffersEXT");
    calls.deleteRenderbuffers = glEntryPoint<PFNGLDELETERENDERBUFFERSEXTPROC>("glDeleteRenderbuffersEXT");
    calls.bindRenderbuffer = glEntryPoint<PFNGLBINDRENDERBUFFEREXTPROC>("glBindRenderbufferEXT");
    calls.renderbufferStorage = glEntryPoint<PFNGLRENDERBUFFERSTORAGEEXTPROC>("glRenderbufferStorageEXT");
    calls.framebufferRenderbuffer =
        glEntryPoint<PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC>("glFramebufferRenderbufferEXT");
    calls.checkFramebufferStatus = glEntryPoint<PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC>("glCheckFramebufferStatusEXT");
    return calls;
}

FramebufferCalls calls;

}  // namespace

std::unique_ptr<OffscreenTarget> OffscreenTarget::create(std::int32_t width, std::int32_t height) {
    calls = framebufferCalls();
    if (!calls.complete() || width <= 0 || height <= 0) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it. The unique_ptr owns the
    // object before the first OpenGL name is made, so a later return releases whatever exists by
    // then.
    std::unique_ptr<OffscreenTarget> target(new (std::nothrow) OffscreenTarget());
    if (!target) {
        return nullptr;
    }
    calls.genFramebuffers(1, &target->framebuffer);
    calls.bindFramebuffer(GL_FRAMEBUFFER_EXT, target->framebuffer);
    calls.genRenderbuffers(1, &target->colour);
    calls.bindRenderbuffer(GL_RENDERBUFFER_EXT, target->colour);
    calls.renderbufferStorage(GL_RENDERBUFFER_EXT, GL_RGBA8, width, height);
    calls.framebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT, GL_RENDERBUFFER_EXT, target->colour);
    calls.genRenderbuffers(1, &target->depth);
    calls.bindRenderbuffer(GL_RENDERBUFFER_EXT, target->depth);
    calls.renderbufferStorage(GL_RENDERBUFFER_EXT, GL_DEPTH_COMPONENT16, width, height);
    calls.framebufferRenderbuffer(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, target->depth);
    // The driver may refuse this size or format. Returning here destroys the target, which deletes
    // its names and binds the window's framebuffer again.
    if (calls.checkFramebufferStatus(GL_FRAMEBUFFER_EXT) != GL_FRAMEBUFFER_COMPLETE_EXT) {
        return nullptr;
    }
    return target;
}

OffscreenTarget::~OffscreenTarget() {
    // Unbound first, so that the buffers are not deleted from under a bound framebuffer. A name
    // that is still 0 was never generated.
    calls.bindFramebuffer(GL_FRAMEBUFFER_EXT, 0);
    if (depth != 0) {
        calls.deleteRenderbuffers(1, &depth);
    }
    if (colour != 0) {
        calls.deleteRenderbuffers(1, &colour);
    }
    if (framebuffer != 0) {
        calls.deleteFramebuffers(1, &framebuffer);
    }
}

std::unique_ptr<Picture> readFramePicture(std::int32_t width, std::int32_t height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    auto picture = std::make_unique<Picture>();
    picture->width = width;
    picture->height = height;
    picture->channels = 3;
    picture->rowBytes = width * 3;
    // Rows have no padding: 800 x 600 pixels take 2400 bytes a row and 1440000 in all.
    picture->pixels.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(picture->rowBytes) * height]);
    if (!picture->pixels) {
        return nullptr;
    }
#ifdef LAYERFOLD_ES_TEXTURES
    // OpenGL ES reads RGBA bytes only: the alpha is dropped here.
    const std::size_t pixelCount = static_cast<std::size_t>(width) * height;
    std::unique_ptr<std::uint8_t[]> rgba(new (std::nothrow) std::uint8_t[pixelCount * 4]);
    if (!rgba) {
        return nullptr;
    }
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.get());
    for (std::size_t pixel = 0; pixel < pixelCount; ++pixel) {
        std::memcpy(picture->pixels.get() + pixel * 3, rgba.get() + pixel * 4, 3);
    }
#else
    // With the default alignment of 4, a row of 5 pixels would be written as 16 bytes instead of
    // 15, which slants the picture and runs past its end. The default is put back after the read.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, picture->pixels.get());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
#endif
    return picture;
}
