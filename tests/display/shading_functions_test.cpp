// The shading language's entry points from a real context: all arrive on a
// driver that has them, and none is kept when one is refused.
#include "platform/sdl/test_seam.h"
#include "platform/shading_functions.h"
#include "support/shell_fixture.h"

namespace {

class ShadingFunctionsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        openWindow(false);
    }
    void TearDown() override {
        platform_seam::clearFailures();
        ShellTest::TearDown();
    }
};

// Every entry point of the list, by name, with whether it is set.
struct LoadedEntry {
    const char* name;
    bool set;
};
int loadedEntries(LoadedEntry* entries) {
    int count = 0;
#define LAYERFOLD_NOTE_ENTRY(Type, name) entries[count++] = {#name, gl2::name != nullptr};
    LAYERFOLD_SHADING_FUNCTIONS(LAYERFOLD_NOTE_ENTRY)
#undef LAYERFOLD_NOTE_ENTRY
    return count;
}

TEST_F(ShadingFunctionsTest, AllArriveFromADriverWithTheShadingLanguage) {
    ASSERT_TRUE(loadShadingFunctions()) << reinterpret_cast<const char*>(glGetString(GL_VERSION));
    LoadedEntry entries[64];
    const int count = loadedEntries(entries);
    ASSERT_GT(count, 20);
    for (int index = 0; index < count; ++index) {
        EXPECT_TRUE(entries[index].set) << entries[index].name;
    }
    // They work: a program object is made and deleted without an error.
    const GLuint program = gl2::glCreateProgram();
    EXPECT_NE(program, 0u);
    gl2::glDeleteProgram(program);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(ShadingFunctionsTest, OneRefusedEntryPointLeavesThemAllEmpty) {
    const struct {
        const char* what;
        int refusals;
    } cases[] = {
        {"the first refused", 1},
        {"every one refused", -1},
    };
    for (const auto& refused : cases) {
        ASSERT_TRUE(loadShadingFunctions());
        platform_seam::failCall("wglGetProcAddress", refused.refusals);
        EXPECT_FALSE(loadShadingFunctions()) << refused.what;
        platform_seam::clearFailures();
        LoadedEntry entries[64];
        const int count = loadedEntries(entries);
        for (int index = 0; index < count; ++index) {
            EXPECT_FALSE(entries[index].set) << refused.what << ": " << entries[index].name;
        }
    }
}

}  // namespace
