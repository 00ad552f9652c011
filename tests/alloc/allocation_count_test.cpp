// Frames allocate nothing from the heap: every allocation through C++'s
// operator new, from any thread, is counted while frames are drawn. The GL
// driver's own malloc calls are not seen; they are not ours to remove.
#include "platform/sdl/test_seam.h"
#include "scene/render/fixed_function_renderer.h"
#include "scene/render/shader_renderer.h"
#include "scene/scene.h"
#include "shell/render_window.h"
#include "shell/shell.h"
#include "support/shell_fixture.h"
#include "text/bitmap_font.h"
#include "support/scene_access.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> counting{false};
std::atomic<std::size_t> allocations{0};
// A non-throwing allocation of exactly this many bytes fails (0: none does).
std::atomic<std::size_t> failingNothrowSize{0};

void* allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    return std::malloc(size == 0 ? 1 : size);
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    const auto boundary = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a whole number of alignment units.
    const std::size_t rounded = (size + boundary - 1) / boundary * boundary;
    return std::aligned_alloc(boundary, rounded == 0 ? boundary : rounded);
}

void* allocateOrThrow(std::size_t size) {
    void* memory = allocate(size);
    if (!memory) {
        throw std::bad_alloc();
    }
    return memory;
}

void* allocateAlignedOrThrow(std::size_t size, std::align_val_t alignment) {
    void* memory = allocateAligned(size, alignment);
    if (!memory) {
        throw std::bad_alloc();
    }
    return memory;
}

}  // namespace

void* operator new(std::size_t size) { return allocateOrThrow(size); }
void* operator new[](std::size_t size) { return allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return size == failingNothrowSize.load() ? nullptr : allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocateAlignedOrThrow(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocateAlignedOrThrow(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return allocateAligned(size, alignment);
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free(memory); }

namespace {

constexpr int warmUpFrames = 4;
constexpr int measuredFrames = 1000;

// The frames measured: every view, lit or not, with help and the inspector.
struct Row {
    const char* name;
    bool showAllCombinations;
    bool lighting;
    bool helpHeld;
    bool inspector;
    bool combine;
    POINT pointer;  // screen pixels; the window is at the origin
};
const Row rows[] = {{"three combinations", false, false, false, false, false, {400, 400}},
                    {"grid", true, false, false, false, false, {400, 400}},
                    {"three combinations, lit", false, true, false, false, false, {400, 400}},
                    {"grid, lit, help shown", true, true, true, false, false, {400, 400}},
                    {"grid, inspector over a square", true, false, false, true, false, {430, 370}},
                    {"combinations, lit, inspector over a square", false, true, false, true, false, {400, 400}},
                    {"grid, inspector over a preview", true, false, false, true, false, {150, 120}},
                    {"grid, inspector outside the squares", true, false, false, true, false, {750, 300}},
                    {"combine view, lit", false, true, false, false, true, {400, 400}},
                    {"combine view, inspector over a square", false, false, false, true, true, {470, 320}}};

class AllocationCount : public ShellTest {
protected:
    // Allocations made by `frames` frames as the main loop draws and shows them.
    static std::size_t allocationsOver(int frames) {
        allocations.store(0);
        counting.store(true);
        for (int frame = 0; frame < frames; ++frame) {
            drawFrameAsTheLoopDoes(*shell().currentScene);
            SwapBuffers(shell().deviceContext);
        }
        counting.store(false);
        return allocations.load();
    }

    static void showRow(const Row& row) {
        SceneTestAccess::state(*shell().currentScene).viewBeneath = row.showAllCombinations ? View::grid : View::combinations;
        SceneTestAccess::state(*shell().currentScene).lightingOn = row.lighting;
        shell().keys['H'] = row.helpHeld ? 1 : 0;
        shell().settings.lasting.inspectorShown = row.inspector;
        shell().settings.lasting.lastingView = row.combine ? std::optional<View>(View::combine) : std::nullopt;
        platform_seam::placeCursor(&row.pointer);
    }
};

TEST_F(AllocationCount, TheCounterSeesFramesThatDoAllocate) {
    ASSERT_NO_FATAL_FAILURE(openWindow(false));
    platform_seam::recordCalls(false);
    allocationsOver(warmUpFrames);
    // With recording on, the test layer appends each frame's calls to a growing list.
    platform_seam::recordCalls(true);
    EXPECT_GT(allocationsOver(100), 0u);
}

TEST_F(AllocationCount, FramesOfEveryViewAllocateNothing) {
    ASSERT_NO_FATAL_FAILURE(openWindow(false));
    // The test layer's call log grows a list; the program never records.
    platform_seam::recordCalls(false);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        showRow(row);
        // The driver compiles and keeps code (with LLVM, whose allocations are
        // counted too) for every state it draws in. A view's first frame starts
        // in the state the previous view or the construction left; the second
        // starts in the one the text phase leaves, as every later frame does,
        // and llvmpipe compiles for it once more then. With the inspector the
        // first frame reads back and draws the panel, the second reuses both,
        // and the third is the first to start where every later one does.
        allocationsOver(warmUpFrames);
        EXPECT_EQ(allocationsOver(measuredFrames), 0u);
    }
}

// The shader renderer's frames: a view's squares made and drawn, the
// inspector's read-backs of one of them, the plain mode for the text.
TEST_F(AllocationCount, FramesDrawnWithShadersAllocateNothing) {
    ASSERT_NO_FATAL_FAILURE(openWindow(false));
    platform_seam::recordCalls(false);
    const TextureNames& textures = SceneTestAccess::textureNames(*shell().currentScene);
    FixedFunctionRenderer fixed(textures);
    const std::unique_ptr<ShaderRenderer> shaders = ShaderRenderer::create(textures, fixed);
    ASSERT_NE(shaders, nullptr);
    struct Row {
        const char* name;
        View view;
        bool lit;
        int inspected;  // the square read back, or -1
    } rows[] = {{"three combinations", View::combinations, false, -1},
                {"three combinations, lit, inspector over a square", View::combinations, true, 3},
                {"grid", View::grid, false, -1},
                {"grid, lit, inspector over a preview", View::grid, true, 0},
                {"combine view", View::combine, false, 10},
                {"combine view, lit", View::combine, true, -1}};
    ViewSquares squares;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto frames = [&](int count) {
            allocations.store(0);
            counting.store(true);
            for (int frame = 0; frame < count; ++frame) {
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                ViewInputs inputs;
                inputs.unitTexture[0] = 2;
                inputs.unitTexture[1] = 24;
                inputs.slotColour[0] = {0.8f, 0.6f, 0.4f, 1.0f};
                inputs.slotColour[1] = {1.0f, 1.0f, 1.0f, 0.8f};
                inputs.lit = row.lit;
                makeViewSquares(row.view, inputs, squares);
                if (row.inspected >= 0) {
                    const Square& square = squares.squares[row.inspected];
                    shaders->drawPrimaryAlone(square, square.value.lit);
                    shaders->beginTexelsAlone();
                    shaders->drawTexelAlone(square, 0);
                    shaders->drawTexelAlphaAlone(square);
                    shaders->endTexelAlphaAlone();
                    shaders->setPlainMode();
                    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                }
                shaders->drawSquares(squares, viewRow(row.view).placing);
                shaders->setPlainMode();
                SwapBuffers(shell().deviceContext);
            }
            counting.store(false);
            return allocations.load();
        };
        const int builtBefore = shaders->programsBuilt();
        // The first frame builds the view's programs; the counter sees it.
        EXPECT_GT(frames(1), 0u);
        EXPECT_GT(shaders->programsBuilt(), builtBefore);
        // The driver compiles its own code for the states it meets in the
        // next frames (see above).
        frames(warmUpFrames);
        EXPECT_EQ(frames(measuredFrames), 0u);
    }
}

// Whole frames with the shaders chosen: the squares by their programs, the
// text, boxes and cross by the 2D program.
TEST_F(AllocationCount, FramesOfEveryViewWithShadersAllocateNothing) {
    ASSERT_NO_FATAL_FAILURE(openWindow(false));
    platform_seam::recordCalls(false);
    BitmapFont& font = *SceneTestAccess::font(*shell().currentScene);
    shell().settings.lasting.renderer = RendererKind::shaders;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        showRow(row);
        // As above: the driver's code for each state is made in the first
        // frames, and so are the programs of the view's squares.
        allocationsOver(warmUpFrames);
        EXPECT_EQ(allocationsOver(measuredFrames), 0u);
        EXPECT_NE(font.programDrawing(), nullptr) << "the 2D program was not chosen with the shaders";
    }
}

// Shift+G held lowers the green of slot "2" frame by frame, so the inspector
// reads its square back in every frame; the square's program stays.
TEST_F(AllocationCount, FramesWithAColourKeyHeldUnderTheInspectorAllocateNothing) {
    ASSERT_NO_FATAL_FAILURE(openWindow(false));
    platform_seam::recordCalls(false);
    shell().settings.lasting.renderer = RendererKind::shaders;
    shell().keys[VK_SHIFT] = 1;
    shell().keys['G'] = 1;
    for (const Row& row : rows) {
        if (!row.inspector) {
            continue;
        }
        SCOPED_TRACE(row.name);
        showRow(row);
        SceneState& state = SceneTestAccess::state(*shell().currentScene);
        state.slotGreen[1] = 1.0f;
        allocationsOver(warmUpFrames);
        const float greenBefore = state.slotGreen[1];
        EXPECT_EQ(allocationsOver(100), 0u);
        EXPECT_LT(state.slotGreen[1], greenBefore) << "the green did not change while its key was held";
    }
    shell().keys[VK_SHIFT] = shell().keys['G'] = 0;
}

}  // namespace

namespace {

class StorageExhausted : public ShellTest {
protected:
    void TearDown() override {
        failingNothrowSize = 0;
        ShellTest::TearDown();
    }
};

TEST_F(StorageExhausted, ASceneOrFontThatCannotBeAllocatedFailsTheOpening) {
    for (const std::size_t size : {sizeof(Scene), sizeof(BitmapFont)}) {
        boxes.clear();
        failingNothrowSize = size;
        EXPECT_FALSE(openRenderWindow("Layerfold", 800, 600, 16, false)) << size;
        failingNothrowSize = 0;
        expectBoxes({{"Chyba pri vytvarani sceny.", "ERROR", MB_OK | MB_ICONEXCLAMATION, false}});
        EXPECT_FALSE(shell().currentScene);
        EXPECT_EQ(platform_seam::liveWindowCount(), 0);
    }
}

}  // namespace
