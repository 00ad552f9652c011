// The cost of a frame of each view: the whole frame until the driver has
// drawn it, the part spent before the driver rasterises, and the two pieces
// of our own code a frame runs that need no OpenGL: the input phase and the
// number formatting of the heads-up display.
//
// Under an X server, from any folder:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/bench/layerfold_frame_bench
// (the window is 800 x 600; LAYERFOLD_BENCH_WINDOW=1280x960 and a screen that
// holds it for another size)
// Our code's share of a frame, in instructions: llvmpipe rasterising on the
// calling thread, and only drawFinishedFrame and what it calls counted:
//   LP_NUM_THREADS=0 xvfb-run -a -s "-screen 0 1024x768x24" valgrind --tool=callgrind
//     --toggle-collect='*drawFinishedFrame*' build/bench/layerfold_frame_bench
//     --benchmark_filter='frameUntilDrawn/view:0/inspector:0/real_time' --benchmark_min_time=0.01
//     --benchmark_repetitions=3
// (and the same frame with shaders: .../inspector:0/shaders/real_time)
//   callgrind_annotate --inclusive=yes callgrind.out.<pid>
#include "platform/heap_settings.h"
#include "platform/sdl/test_seam.h"
#include "scene/input_phase.h"
#include "scene/render/fixed_function_renderer.h"
#include "scene/render/renderer_table.h"
#include "scene/render/shader_renderer.h"
#include "scene/scene.h"
#include "shell/render_window.h"
#include "shell/shell.h"
#include "support/scene_access.h"
#include "text/number_format.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The real window and scene, opened once for all frame benchmarks of the run,
// or the ones a main() of another benchmark file in the same program opened.
Scene* openScene() {
    static Scene* scene = []() -> Scene* {
        if (shell().currentScene) {
            return shell().currentScene.get();
        }
        // The heap as the program keeps it, or every fixed-function frame pays for trimming.
        keepFreedHeapMemory();
        // The catalogue and the font are read relative to the repository.
        if (chdir(LAYERFOLD_SOURCE_DIR) != 0) {
            return nullptr;
        }
        platform_seam::setMessageBoxResponder([](const platform_seam::MessageBoxCall& box) {
            std::fprintf(stderr, "%s: %s\n", box.caption.c_str(), box.text.c_str());
            return IDOK;
        });
        shell().instanceHandle = GetModuleHandleA(nullptr);
        // LAYERFOLD_BENCH_WINDOW=1280x960 draws the frames at another size than 800 x 600.
        int width = 800;
        int height = 600;
        if (const char* size = std::getenv("LAYERFOLD_BENCH_WINDOW")) {
            if (std::sscanf(size, "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
                std::fprintf(stderr, "LAYERFOLD_BENCH_WINDOW wants WIDTHxHEIGHT, not '%s'\n", size);
                return nullptr;
            }
        }
        if (!openRenderWindow("Layerfold benchmark", width, height, 24, false)) {
            return nullptr;
        }
        // The scene must go while its context is still there, as at the program's exit.
        std::atexit([] {
            shell().currentScene.reset();
            closeRenderWindow();
        });
        return shell().currentScene.get();
    }();
    return scene;
}

// One frame as the main loop draws it, with the shell's keys and settings.
void drawLoopFrame(Scene& scene) {
    Shell& state = shell();
    scene.drawFrame({&state.keys, &state.keyPresses, state.settings.language, state.settings.lasting});
}

// A frame until the driver has finished drawing it; out of line, so a
// profiler can be told to count this function and what it calls.
[[gnu::noinline]] void drawFinishedFrame(Scene& scene) {
    drawLoopFrame(scene);
    glFinish();
}

// What a whole-frame benchmark shows and which renderer draws it.
struct FrameCase {
    int view;  // 0 the three combinations, 1 the grid, 2 the combine view
    bool inspector;
    bool lit;
    RendererKind renderer;
};

// The programs the scene's shader renderer has built so far; none before it is made.
int programsBuilt(const Scene& scene) {
    const ShaderRenderer* shaders = SceneTestAccess::shaderRenderer(scene);
    return shaders ? shaders->programsBuilt() : 0;
}

Scene* sceneShowing(benchmark::State& state, const FrameCase& shown) {
    Scene* scene = openScene();
    if (!scene) {
        state.SkipWithError("the window could not be opened (is there an X server?)");
        return nullptr;
    }
    SceneTestAccess::state(*scene).viewBeneath = shown.view == 1 ? View::grid : View::combinations;
    LastingChoices& lasting = shell().settings.lasting;
    lasting.lastingView = shown.view == 2 ? std::optional<View>(View::combine) : std::nullopt;
    SceneTestAccess::state(*scene).lightingOn = shown.lit;
    // The inspector over a square of the view (a grid square, the addition).
    lasting.inspectorShown = shown.inspector;
    lasting.renderer = shown.renderer;
    static const POINT overSquare{430, 370};
    platform_seam::placeCursor(&overSquare);
    const char* const viewNames[] = {"three combinations", "grid", "combine"};
    state.SetLabel(std::string(viewNames[shown.view]) + (shown.inspector ? ", inspector" : "") +
                   (shown.lit ? ", lit" : "") + ", " + rendererRow(shown.renderer).name);
    // The driver compiles code for each new state in the first frames (with
    // shaders, still some in the third), and the shader renderer builds its
    // programs in the first; drawn here, not through drawFinishedFrame, so a
    // profile leaves them out.
    for (int frame = 0; frame < 4; ++frame) {
        drawLoopFrame(*scene);
        glFinish();
    }
    if (lasting.renderer != shown.renderer) {
        state.SkipWithError("this driver cannot run the renderer asked for");
        return nullptr;
    }
    return scene;
}

// A program built in a timed frame would be timed as drawing.
void failOnProgramsBuilt(benchmark::State& state, const Scene& scene, int builtBeforeTiming) {
    if (programsBuilt(scene) != builtBeforeTiming) {
        state.SkipWithError("a program was built after the warm-up frames");
    }
}

void frameUntilDrawn(benchmark::State& state, FrameCase shown) {
    Scene* scene = sceneShowing(state, shown);
    if (!scene) {
        return;
    }
    const int builtBeforeTiming = programsBuilt(*scene);
    for (auto _ : state) {
        drawFinishedFrame(*scene);
    }
    failOnProgramsBuilt(state, *scene, builtBeforeTiming);
}

// drawFrame alone: our code and the driver's work on the calling thread up to
// where llvmpipe hands the frame to its rasteriser threads; glFinish is not timed.
void frameSubmission(benchmark::State& state, FrameCase shown) {
    Scene* scene = sceneShowing(state, shown);
    if (!scene) {
        return;
    }
    const int builtBeforeTiming = programsBuilt(*scene);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        drawLoopFrame(*scene);
        const auto end = std::chrono::steady_clock::now();
        glFinish();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    failOnProgramsBuilt(state, *scene, builtBeforeTiming);
}

// Every case of both whole-frame benchmarks, each frame by fixed function
// and then with shaders, so the two rows of a case stand side by side:
// frameUntilDrawn/view:0/inspector:1 (fixed function, unlit, the names the
// older builds have), then /shaders; /lit and /lit/shaders after them.
// Compare the renderers in one run, their repetitions taking turns:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/bench/layerfold_frame_bench
//     --benchmark_filter=frameUntilDrawn --benchmark_repetitions=10
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
bool registerFrameBenchmarks() {
    for (const bool lit : {false, true}) {
        for (const bool inspector : {false, true}) {
            for (int view = 0; view < 3; ++view) {
                for (const RendererKind renderer : {RendererKind::fixedFunction, RendererKind::shaders}) {
                    const FrameCase shown{view, inspector, lit, renderer};
                    const std::string name = "/view:" + std::to_string(view) +
                                             "/inspector:" + std::to_string(inspector ? 1 : 0) +
                                             (lit ? "/lit" : "") +
                                             (renderer == RendererKind::shaders ? "/shaders" : "");
                    benchmark::RegisterBenchmark(("frameUntilDrawn" + name).c_str(), frameUntilDrawn, shown)
                        ->UseRealTime()
                        ->Unit(benchmark::kMicrosecond);
                    benchmark::RegisterBenchmark(("frameSubmission" + name).c_str(), frameSubmission, shown)
                        ->UseManualTime()
                        ->Unit(benchmark::kMicrosecond);
                }
            }
        }
    }
    return true;
}
const bool frameBenchmarksRegistered = registerFrameBenchmarks();

// Both renderers over the scene's textures, made once for the run.
struct BothRenderers {
    std::unique_ptr<FixedFunctionRenderer> fixed;
    std::unique_ptr<ShaderRenderer> shaders;
};
BothRenderers* openRenderers(Scene& scene) {
    static BothRenderers* renderers = [&scene]() -> BothRenderers* {
        static BothRenderers both;
        const TextureNames& textures = SceneTestAccess::textureNames(scene);
        both.fixed = std::make_unique<FixedFunctionRenderer>(textures);
        both.shaders = ShaderRenderer::create(textures, *both.fixed);
        std::atexit([] { both.shaders.reset(); });
        return both.shaders ? &both : nullptr;
    }();
    return renderers;
}

// A frame of `renderer` until the driver has drawn it: with `inspected`, its
// read-backs scissored to its middle pixel as the inspector draws them, then
// the squares.
void drawRendererFrame(Renderer& renderer, const ViewSquares& squares, SquarePlacing placing,
                       const Square* inspected) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (inspected) {
        const SquarePlace& place = inspected->identity.place;
        glEnable(GL_SCISSOR_TEST);
        glScissor(place.x + place.side / 2, place.y + place.side / 2, 1, 1);
        renderer.drawPrimaryAlone(*inspected, inspected->value.lit);
        renderer.beginTexelsAlone();
        renderer.drawTexelAlone(*inspected, 0);
        renderer.drawTexelAlone(*inspected, 1);
        renderer.setPlainMode();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    renderer.drawSquares(squares, placing);
    renderer.setPlainMode();
    glFinish();
}
// The same, out of line, for the timed frames only, so a profiler can be told
// to count this function and what it calls.
[[gnu::noinline]] void drawTimedRendererFrame(Renderer& renderer, const ViewSquares& squares, SquarePlacing placing,
                                              const Square* inspected) {
    drawRendererFrame(renderer, squares, placing, inspected);
}

// A view's squares as one renderer draws them, the rest of the frame left
// out: the part of a frame the choice of renderer changes, both renderers
// drawing the same squares. The pairs stand side by side; run them with
// --benchmark_enable_random_interleaving=true and --benchmark_repetitions=N so
// their repetitions take turns:
//   xvfb-run -a -s "-screen 0 1024x768x24" build/bench/layerfold_frame_bench
//     --benchmark_filter=squaresUntilDrawn --benchmark_repetitions=15
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
// Instructions per frame: valgrind --tool=callgrind
//   --toggle-collect='*drawTimedRendererFrame*' with LP_NUM_THREADS=0, as above.
void squaresUntilDrawn(benchmark::State& state) {
    Scene* scene = openScene();
    BothRenderers* renderers = scene ? openRenderers(*scene) : nullptr;
    if (!renderers) {
        state.SkipWithError("no window, or no shader renderer on this driver");
        return;
    }
    const bool shaders = state.range(0) != 0;
    const View view = viewTable[state.range(1)].view;
    const bool inspector = state.range(2) != 0;
    Renderer& renderer = shaders ? static_cast<Renderer&>(*renderers->shaders) : *renderers->fixed;
    ViewInputs inputs;
    inputs.unitTexture[0] = 2;
    inputs.unitTexture[1] = 24;
    inputs.slotColour[0] = {1.0f, 1.0f, 1.0f, 1.0f};
    inputs.slotColour[1] = {1.0f, 1.0f, 1.0f, 0.8f};
    static ViewSquares squares;
    makeViewSquares(view, inputs, squares);
    const Square& inspected = squares.squares[squares.count - 1];
    state.SetLabel(std::string(viewTable[state.range(1)].name) + (inspector ? ", inspector" : "") +
                   (shaders ? ", shaders" : ", fixed function"));
    // The programs and the driver's code for each state are made in the first frames.
    for (int frame = 0; frame < 3; ++frame) {
        drawRendererFrame(renderer, squares, viewRow(view).placing, inspector ? &inspected : nullptr);
    }
    for (auto _ : state) {
        drawTimedRendererFrame(renderer, squares, viewRow(view).placing, inspector ? &inspected : nullptr);
    }
}
BENCHMARK(squaresUntilDrawn)
    ->ArgsProduct({{0, 1}, {0, 1, 2}, {0, 1}})
    ->ArgNames({"shaders", "view", "inspector"})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// The input phase of one frame: nothing held, or a colour being raised with
// the slot key still down.
void inputPhase(benchmark::State& state) {
    SceneState scene;
    std::uint8_t keys[256] = {};
    KeyPresses presses;
    if (state.range(0) != 0) {
        for (const int key : {'2', 'R', 'G', 'B'}) {
            keys[key] = 1;
        }
    }
    Language language = Language::english;
    LastingChoices lasting;
    const PointerInput pointer{{512, 384}, {512, 384}, 800, 600};
    for (auto _ : state) {
        applyInput(scene, keys, presses, pointer, language, lasting);
        benchmark::DoNotOptimize(scene);
        // Back to the start, so each call raises the channels from the same values.
        scene.slotRed[1] = scene.slotGreen[1] = scene.slotBlue[1] = 0.5f;
    }
    state.SetLabel(state.range(0) != 0 ? "colour keys held" : "no key held");
}
BENCHMARK(inputPhase)->Arg(0)->Arg(1);

// The nine numbers of a frame's heads-up display: the frame rate and both
// slots' four channels.
void hudNumbers(benchmark::State& state) {
    const double values[] = {59.94, 1.0, 0.8, 0.6, 0.4, 1.0, 1.0, 0.8, 0.34999999};
    char text[30];
    for (auto _ : state) {
        for (const double value : values) {
            formatNumber(value, 4, text, sizeof text);
            benchmark::DoNotOptimize(text);
        }
    }
}
BENCHMARK(hudNumbers);

}  // namespace
