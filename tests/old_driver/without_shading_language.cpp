// A driver without the shading language, for the program tests: preloaded
// into the process, it answers glGetString as an OpenGL 1.5 driver whose
// extension list lacks GL_ARB_shading_language_100, the two facts the
// program reads; everything else is the real driver's. Mesa's own version
// override cannot go below 2.1 here, as the window layer asks for a
// compatibility context of that version.
#include <GL/gl.h>
#include <dlfcn.h>

#include <mutex>
#include <string>

namespace {

const char* const hiddenExtension = "GL_ARB_shading_language_100";

std::string withoutHidden(const char* list) {
    std::string kept;
    std::string name;
    const std::string all = list ? list : "";
    for (std::size_t at = 0; at <= all.size(); ++at) {
        if (at < all.size() && all[at] != ' ') {
            name += all[at];
            continue;
        }
        if (!name.empty() && name != hiddenExtension) {
            kept += name + " ";
        }
        name.clear();
    }
    return kept;
}

}  // namespace

extern "C" const GLubyte* glGetString(GLenum name) {
    static const auto real = reinterpret_cast<const GLubyte* (*)(GLenum)>(dlsym(RTLD_NEXT, "glGetString"));
    static std::mutex guard;
    static std::string extensions;
    if (name == GL_VERSION) {
        return reinterpret_cast<const GLubyte*>("1.5 (the shading language hidden)");
    }
    if (name == GL_EXTENSIONS) {
        const std::lock_guard<std::mutex> lock(guard);
        extensions = withoutHidden(reinterpret_cast<const char*>(real(name)));
        return reinterpret_cast<const GLubyte*>(extensions.c_str());
    }
    return real(name);
}
