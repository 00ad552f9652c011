/*
 * Reads the driver's extension list, answers questions about it and the version string, and
 * fetches the two multitexture entry points into the `arb` globals. The parsing functions work on
 * newline-separated lists, so a raw driver string goes through `makeExtensionList` first. Both
 * probes overwrite the same globals, so the last one run decides what they hold. They need a
 * current rendering context, because the strings and the entry points are asked of it.
 */
#include "scene/extension_probe.h"

#include <cstdio>
#include <cstring>

namespace arb {
PFNGLACTIVETEXTUREARBPROC glActiveTextureARB = nullptr;
PFNGLMULTITEXCOORD2FARBPROC glMultiTexCoord2fARB = nullptr;
}  // namespace arb

std::string makeExtensionList(const char* extensions) {
    std::string list = extensions ? extensions : "";
    for (char& c : list) {
        if (c == ' ') {
            c = '\n';
        }
    }
    return list;
}

std::string driverExtensionList() {
    return makeExtensionList(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
}

bool extensionListed(const char* list, const char* name) {
    const std::size_t nameLength = std::strlen(name);
    if (nameLength == 0) {
        // An empty name would otherwise match an empty line, such as the single one of an empty
        // list.
        return false;
    }
    const char* line = list;
    for (;;) {
        const char* end = std::strchr(line, '\n');
        const std::size_t lineLength = end ? static_cast<std::size_t>(end - line) : std::strlen(line);
        // The lengths are compared first, so a prefix does not count: "GL_EXT_texture" is not
        // found in the line "GL_EXT_texture_env_add". It also keeps memcmp within the line.
        if (lineLength == nameLength && std::memcmp(line, name, nameLength) == 0) {
            return true;
        }
        if (!end) {
            return false;
        }
        line = end + 1;
    }
}

bool requiredExtensionsListed(const char* list, ExtensionLookup lookup) {
    return lookup(list, "GL_ARB_multitexture") && lookup(list, "GL_EXT_texture_env_add");
}

bool versionAtLeast(const char* version, int major, int minor) {
    int versionMajor = 0;
    int versionMinor = 0;
    // The parts compare as integers, not as text: "1.10" satisfies 1.3 because 10 >= 3, and "2.0"
    // does by its major number alone.
    return version && std::sscanf(version, "%d.%d", &versionMajor, &versionMinor) == 2 &&
           (versionMajor > major || (versionMajor == major && versionMinor >= minor));
}

const char* missingCombinerExtension(const char* version, const char* list) {
    if (versionAtLeast(version, 1, 3)) {
        return nullptr;
    }
    for (const char* name : {"GL_ARB_texture_env_combine", "GL_ARB_texture_env_dot3"}) {
        if (!extensionListed(list ? list : "", name)) {
            return name;
        }
    }
    return nullptr;
}

bool shadingLanguageListed(const char* version, const char* list) {
    return versionAtLeast(version, 2, 0) || extensionListed(list ? list : "", "GL_ARB_shading_language_100");
}

bool probeExtensions() {
    const std::string list = driverExtensionList();
    const bool listed = requiredExtensionsListed(list.c_str());
    // Cleared before the early return, so pointers from an earlier probe do not outlive a failed
    // one.
    arb::glMultiTexCoord2fARB = nullptr;
    arb::glActiveTextureARB = nullptr;
    if (!listed) {
        return false;
    }
    arb::glMultiTexCoord2fARB = glEntryPoint<PFNGLMULTITEXCOORD2FARBPROC>("glMultiTexCoord2fARB");
    arb::glActiveTextureARB = glEntryPoint<PFNGLACTIVETEXTUREARBPROC>("glActiveTextureARB");
    // A driver that lists the extensions but does not deliver an entry point
    // cannot run the demonstration either.
    if (arb::glMultiTexCoord2fARB && arb::glActiveTextureARB) {
        return true;
    }
    arb::glMultiTexCoord2fARB = nullptr;
    arb::glActiveTextureARB = nullptr;
    return false;
}

bool probeEsEntryPoints() {
    arb::glMultiTexCoord2fARB = nullptr;
    arb::glActiveTextureARB = glEntryPoint<PFNGLACTIVETEXTUREARBPROC>("glActiveTexture");
    return arb::glActiveTextureARB != nullptr;
}
