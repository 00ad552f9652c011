// The scene's load of the 28 catalogue textures, and how its time divides
// between libjpeg's decoding, GLU's mipmap building with the upload, and the
// loader's own work (the path, the flip into a new buffer).
//
// The phases are timed inside one load, each image going through all of them
// in turn as in the program, since timed apart they find the caches in
// another state and do not add up to the whole.
//
// It opens a window through the program's own layer and reads data/, so run
// it from the repository root under an X server:
//   xvfb-run -a -s "-screen 0 1024x768x24" build-bench/bench/layerfold_catalogue_bench
#include "images/jpeg_texture.h"
#include "images/texture_catalogue.h"
#include "images/texture_loader.h"
#include "images/texture_upload.h"
#include "platform/heap_settings.h"
#include "platform/opengl.h"
#include "platform/sdl/test_seam.h"
#include "scene/scene.h"
#include "shell/render_window.h"
#include "shell/shell.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point start, Clock::time_point end) {
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Decodes as loadJpegImage does, top row first; nothing on failure.
std::unique_ptr<Picture> decodeFile(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return nullptr;
    }
    std::unique_ptr<Picture> image = decodeJpegFile(file);
    std::fclose(file);
    return image;
}

// Deleting is not part of the load.
void deleteTextures(benchmark::State& state, GLuint* textures) {
    state.PauseTiming();
    glDeleteTextures(textureCount, textures);
    glFinish();
    state.ResumeTiming();
}

// The whole load through the program's own entry, as the scene makes it.
void BM_CatalogueLoad(benchmark::State& state) {
    for (auto _ : state) {
        GLuint textures[textureCount] = {};
        for (int index = 0; index < textureCount; ++index) {
            loadTextureFile(textureCatalogue[index], textures[index], shell().windowHandle);
        }
        glFinish();
        deleteTextures(state, textures);
    }
    state.SetItemsProcessed(state.iterations() * textureCount);
}

// The same load step by step through the loader's parts, with each phase timed.
void BM_CatalogueLoadByPhase(benchmark::State& state) {
    double decoding = 0;
    double ownCode = 0;
    double mipmaps = 0;
    for (auto _ : state) {
        GLuint textures[textureCount] = {};
        for (int index = 0; index < textureCount; ++index) {
            const Clock::time_point start = Clock::now();
            const std::string path = std::string("data/") + textureCatalogue[index];
            const Clock::time_point named = Clock::now();
            const std::unique_ptr<Picture> image = decodeFile(path);
            if (!image) {
                state.SkipWithError("a catalogue file did not decode");
                return;
            }
            const Clock::time_point decoded = Clock::now();
            flipImage(*image);
            const Clock::time_point flipped = Clock::now();
            textures[index] = createCatalogueTexture();
            uploadMipmappedRgb(image->width, image->height, image->pixels.get());
            const Clock::time_point uploaded = Clock::now();
            ownCode += millisecondsBetween(start, named) + millisecondsBetween(decoded, flipped);
            decoding += millisecondsBetween(named, decoded);
            mipmaps += millisecondsBetween(flipped, uploaded);
        }
        const Clock::time_point finishing = Clock::now();
        glFinish();
        mipmaps += millisecondsBetween(finishing, Clock::now());
        deleteTextures(state, textures);
    }
    const double phases = decoding + ownCode + mipmaps;
    state.counters["jpeg_ms"] = benchmark::Counter(decoding, benchmark::Counter::kAvgIterations);
    state.counters["mipmap_ms"] = benchmark::Counter(mipmaps, benchmark::Counter::kAvgIterations);
    state.counters["own_ms"] = benchmark::Counter(ownCode, benchmark::Counter::kAvgIterations);
    state.counters["jpeg_%"] = 100 * decoding / phases;
    state.counters["mipmap_%"] = 100 * mipmaps / phases;
    state.counters["own_%"] = 100 * ownCode / phases;
    state.SetItemsProcessed(state.iterations() * textureCount);
}

BENCHMARK(BM_CatalogueLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CatalogueLoadByPhase)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    keepFreedHeapMemory();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // A box means a load failed: the figures would be meaningless.
    platform_seam::setMessageBoxResponder([](const platform_seam::MessageBoxCall& box) -> int {
        std::fprintf(stderr, "message box \"%s\": %s\n", box.caption.c_str(), box.text.c_str());
        std::abort();
    });
    shell().instanceHandle = GetModuleHandleA(nullptr);
    if (!openRenderWindow("Layerfold benchmark", 800, 600, 16, false)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shell().currentScene.reset();
    closeRenderWindow();
    return 0;
}
