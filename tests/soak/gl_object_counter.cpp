// Counts the program's live OpenGL texture names and display lists from the
// outside: preloaded into the process, it wraps the four calls that make and
// release them, and after each change writes "live-textures most-textures
// live-lists most-lists" to the file named by LAYERFOLD_GL_COUNT_FILE.
// Used by scripts/soak.sh; the program itself knows nothing of it.
#include <GL/gl.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_set>

namespace {

std::mutex guard;
std::unordered_set<GLuint> liveTextures;
std::unordered_set<GLuint> liveLists;
std::size_t mostTextures = 0;
std::size_t mostLists = 0;

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void report() {
    mostTextures = liveTextures.size() > mostTextures ? liveTextures.size() : mostTextures;
    mostLists = liveLists.size() > mostLists ? liveLists.size() : mostLists;
    const char* path = std::getenv("LAYERFOLD_GL_COUNT_FILE");
    if (!path) {
        return;
    }
    if (std::FILE* file = std::fopen(path, "w")) {
        std::fprintf(file, "%zu %zu %zu %zu\n", liveTextures.size(), mostTextures, liveLists.size(), mostLists);
        std::fclose(file);
    }
}

}  // namespace

extern "C" {

void glGenTextures(GLsizei count, GLuint* names) {
    static const auto real = next<void (*)(GLsizei, GLuint*)>("glGenTextures");
    real(count, names);
    const std::lock_guard<std::mutex> lock(guard);
    for (GLsizei i = 0; i < count; ++i) {
        liveTextures.insert(names[i]);
    }
    report();
}

void glDeleteTextures(GLsizei count, const GLuint* names) {
    static const auto real = next<void (*)(GLsizei, const GLuint*)>("glDeleteTextures");
    real(count, names);
    const std::lock_guard<std::mutex> lock(guard);
    for (GLsizei i = 0; i < count; ++i) {
        liveTextures.erase(names[i]);
    }
    report();
}

GLuint glGenLists(GLsizei range) {
    static const auto real = next<GLuint (*)(GLsizei)>("glGenLists");
    const GLuint first = real(range);
    const std::lock_guard<std::mutex> lock(guard);
    for (GLsizei i = 0; first != 0 && i < range; ++i) {
        liveLists.insert(first + static_cast<GLuint>(i));
    }
    report();
    return first;
}

void glDeleteLists(GLuint first, GLsizei range) {
    static const auto real = next<void (*)(GLuint, GLsizei)>("glDeleteLists");
    real(first, range);
    const std::lock_guard<std::mutex> lock(guard);
    for (GLsizei i = 0; i < range; ++i) {
        liveLists.erase(first + static_cast<GLuint>(i));
    }
    report();
}

}  // extern "C"
