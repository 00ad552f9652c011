#include "scene/driver_capabilities.h"

#include "images/texture_upload.h"
#include "scene/extension_probe.h"

#include <string>

namespace {

// One step of a channel of `bits` bits; a frame without the channel (alpha)
// is taken as 8 bits, as the pipeline's values are read back in bytes.
float channelStep(GLenum bitsName) {
    GLint bits = 0;
    glGetIntegerv(bitsName, &bits);
    if (bits <= 0 || bits > 16) {
        bits = 8;
    }
    return 1.0f / static_cast<float>((1 << bits) - 1);
}

}  // namespace

DriverCapabilities::DriverCapabilities(bool esContext)
    : isEsContext(esContext), hasMultitexture(esContext ? probeEsEntryPoints() : probeExtensions()) {}

const DriverCapabilities::StringFacts& DriverCapabilities::stringFacts() {
    if (!strings) {
        // The extension list first, then the version.
        const std::string list = driverExtensionList();
        const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        strings = StringFacts{missingCombinerExtension(version, list.c_str()),
                              shadingLanguageListed(version, list.c_str())};
    }
    return *strings;
}

const char* DriverCapabilities::missingCombiner() { return isEsContext ? nullptr : stringFacts().missingCombiner; }

bool DriverCapabilities::shadingLanguage() { return isEsContext || stringFacts().shadingLanguage; }

std::int32_t DriverCapabilities::maximumTextureSide() {
    if (!maximumSide) {
        maximumSide = ::maximumTextureSide();
    }
    return *maximumSide;
}

FrameSteps DriverCapabilities::frameChannelSteps() const {
    GLint alphaBits = 0;
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    return FrameSteps{channelStep(GL_RED_BITS), channelStep(GL_GREEN_BITS), channelStep(GL_BLUE_BITS),
                      channelStep(GL_ALPHA_BITS), alphaBits > 0};
}
