// The driver's capabilities in a real context: each answer is the one its
// strings and numbers give, and the frame's steps follow its channel bits,
// those of the target bound when they are asked.
#include "scene/driver_capabilities.h"
#include "scene/extension_probe.h"
#include "scene/output/frame_capture.h"
#include "shell/shell.h"
#include "support/shell_fixture.h"

#include <string>

namespace {

class DriverCapabilitiesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        shell().settings.colorBits = 24;
        openWindow(false);
    }
};

TEST_F(DriverCapabilitiesTest, AnswersAsTheDriversStringsSay) {
    DriverCapabilities capabilities;
    const std::string list = driverExtensionList();
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_TRUE(capabilities.multitexture());
    EXPECT_STREQ(capabilities.missingCombiner(), missingCombinerExtension(version, list.c_str())) << version;
    EXPECT_EQ(capabilities.combiner(), capabilities.missingCombiner() == nullptr);
    EXPECT_EQ(capabilities.shadingLanguage(), shadingLanguageListed(version, list.c_str())) << version;
    // llvmpipe is an OpenGL 4.x driver: it has both.
    EXPECT_TRUE(capabilities.combiner()) << version;
    EXPECT_TRUE(capabilities.shadingLanguage()) << version;
}

TEST_F(DriverCapabilitiesTest, TheLargestTextureIsTheDriversLimit) {
    DriverCapabilities capabilities;
    GLint side = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
    EXPECT_GE(side, 1024);
    EXPECT_EQ(capabilities.maximumTextureSide(), side);
}

TEST_F(DriverCapabilitiesTest, AFrameOfEightBitColoursStepsByOne255th) {
    DriverCapabilities capabilities;
    const struct {
        GLenum bitsName;
        float FrameSteps::*step;
        const char* channel;
    } channels[] = {
        {GL_RED_BITS, &FrameSteps::red, "red"},
        {GL_GREEN_BITS, &FrameSteps::green, "green"},
        {GL_BLUE_BITS, &FrameSteps::blue, "blue"},
        // The window keeps no alpha; its values are read back as bytes all the same.
        {GL_ALPHA_BITS, &FrameSteps::alpha, "alpha"},
    };
    const FrameSteps steps = capabilities.frameChannelSteps();
    for (const auto& channel : channels) {
        GLint bits = 0;
        glGetIntegerv(channel.bitsName, &bits);
        EXPECT_TRUE(bits == 8 || (bits == 0 && channel.bitsName == GL_ALPHA_BITS)) << channel.channel << " " << bits;
        EXPECT_FLOAT_EQ(steps.*channel.step, 1.0f / 255.0f) << channel.channel << " of " << bits << " bits";
    }
}

// The window's pixel format keeps no alpha; an offscreen RGBA8 target
// does, and the same capabilities say so while it is bound.
TEST_F(DriverCapabilitiesTest, TheFrameKeepsAlphaAsItsTargetDoes) {
    DriverCapabilities capabilities;
    GLint windowAlpha = -1;
    glGetIntegerv(GL_ALPHA_BITS, &windowAlpha);
    EXPECT_EQ(capabilities.frameChannelSteps().keepsAlpha, windowAlpha > 0) << windowAlpha << " alpha bits";
    {
        const std::unique_ptr<OffscreenTarget> target = OffscreenTarget::create(64, 48);
        ASSERT_TRUE(target) << "llvmpipe has GL_EXT_framebuffer_object";
        const FrameSteps steps = capabilities.frameChannelSteps();
        EXPECT_TRUE(steps.keepsAlpha);
        EXPECT_FLOAT_EQ(steps.alpha, 1.0f / 255.0f);
    }
    EXPECT_EQ(capabilities.frameChannelSteps().keepsAlpha, windowAlpha > 0) << "the window's again";
}

}  // namespace
