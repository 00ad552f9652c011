/*
 * Checks how an OpenGL extension string is turned into a line-per-name list, how names are looked
 * up in it, and how a version string is compared with a required major and minor. The
 * parameterized cases run the whole path, from space-separated text through makeExtensionList to
 * requiredExtensionsListed. The later tests call the steps directly, with hand-written
 * newline-separated lists where a list is needed.
 */
#include "scene/extension_probe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ListCase {
    // Becomes the suffix of the generated test name, so it must be unique within the suite and
    // hold only letters, digits and underscores.
    const char* name;
    const char* extensions;
    bool supported;
};

class ExtensionString : public ::testing::TestWithParam<ListCase> {};

TEST_P(ExtensionString, FindsBothNamesOnlyAsWholeLines) {
    const std::string list = makeExtensionList(GetParam().extensions);
    EXPECT_EQ(requiredExtensionsListed(list.c_str()), GetParam().supported);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtensionString,
    ::testing::Values(
        ListCase{"last_name_without_trailing_space", "GL_ARB_multitexture GL_EXT_texture_env_add", true},
        ListCase{"trailing_space", "GL_ARB_multitexture GL_EXT_texture_env_add ", true},
        ListCase{"either_order_in_a_long_list",
                 "GL_ARB_imaging GL_EXT_texture_env_add GL_EXT_bgra GL_ARB_multitexture GL_NV_fog", true},
        ListCase{"leading_space", " GL_ARB_multitexture GL_EXT_texture_env_add", true},
        ListCase{"doubled_spaces", "GL_ARB_multitexture  GL_EXT_texture_env_add", true},
        ListCase{"prefix_only", "GL_ARB_multitexture_extra GL_EXT_texture_env_add", false},
        ListCase{"suffix_only", "GL_ARB_multitexture XGL_EXT_texture_env_add", false},
        ListCase{"contained_only", "GL_ARB_multitexture GL_EXT_texture_env_add_combine", false},
        ListCase{"lower_case", "gl_arb_multitexture gl_ext_texture_env_add", false},
        ListCase{"tab_separated", "GL_ARB_multitexture\tGL_EXT_texture_env_add", false},
        ListCase{"first_missing", "GL_EXT_texture_env_add", false},
        ListCase{"empty", "", false}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(ExtensionList, IsACopyWithSpacesTurnedIntoNewlines) {
    // Each space becomes exactly one newline, so doubled, leading and trailing spaces leave empty
    // lines, while the tab stays inside its line. That is why the tab_separated case yields a
    // single line equal to neither name.
    EXPECT_EQ(makeExtensionList(" A\tB  C "), "\nA\tB\n\nC\n");
    EXPECT_EQ(makeExtensionList(nullptr), "");
}

TEST(ExtensionList, EmptyLinesNeverMatch) {
    // An empty name is rejected even though this list begins with two empty lines.
    EXPECT_FALSE(extensionListed("\n\nA\n", ""));
    EXPECT_TRUE(extensionListed("\n\nA\n", "A"));
    EXPECT_FALSE(extensionListed("AB", "A"));
}

// Kept at namespace scope because recordingLookup is a plain function and cannot capture; a test
// must clear it before each recorded call, or earlier names remain.
std::vector<std::string> lookedUp;

bool recordingLookup(const char* list, const char* name) {
    lookedUp.emplace_back(name);
    return extensionListed(list, name);
}

TEST(ExtensionList, SecondNameIsNotLookedForWhenTheFirstIsMissing) {
    lookedUp.clear();
    EXPECT_FALSE(requiredExtensionsListed("GL_EXT_texture_env_add", recordingLookup));
    // One entry proves that the search stopped at the first missing name, although the second is
    // in the list.
    EXPECT_EQ(lookedUp, std::vector<std::string>{"GL_ARB_multitexture"});

    lookedUp.clear();
    EXPECT_TRUE(requiredExtensionsListed("GL_ARB_multitexture\nGL_EXT_texture_env_add", recordingLookup));
    EXPECT_EQ(lookedUp, (std::vector<std::string>{"GL_ARB_multitexture", "GL_EXT_texture_env_add"}));
}

TEST(DriverVersion, NamesAVersionFromItsLeadingMajorAndMinor) {
    const struct {
        const char* version;
        int major;
        int minor;
        // Parts compare as numbers, major first: 1.10 passes against 1.3 because 10 exceeds 3.
        // Text without a leading major and minor fails, so "3" is rejected even against 1.0.
        bool atLeast;
    } rows[] = {
        {"1.3", 1, 3, true},
        {"1.2.1 Mesa", 1, 3, false},
        {"1.10", 1, 3, true},
        {"2.0", 1, 3, true},
        {"4.5 (Compatibility Profile) Mesa 22.3.6", 2, 0, true},
        {"1.5 NVIDIA", 2, 0, false},
        {"0.9", 1, 0, false},
        {"3", 1, 0, false},
        {"OpenGL ES 2.0", 2, 0, false},
        {"", 1, 0, false},
        {nullptr, 1, 0, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(versionAtLeast(row.version, row.major, row.minor), row.atLeast)
            << (row.version ? row.version : "(no version)") << " against " << row.major << "." << row.minor;
    }
}

TEST(DriverVersion, ShadersComeWithOpenGl20OrTheShadingLanguageExtension) {
    const struct {
        const char* version;
        const char* list;
        // Either source is enough: 4.5 passes with a null list, and a null version passes when the
        // extension has its own line. The name ending in 1000 fails because a prefix is not a
        // match.
        bool listed;
    } rows[] = {
        {"2.0", "", true},
        {"4.5 (Compatibility Profile) Mesa 22.3.6", nullptr, true},
        {"1.5", "GL_ARB_shader_objects\nGL_ARB_shading_language_100", true},
        {"1.5", "GL_ARB_shader_objects", false},
        {"1.5", "GL_ARB_shading_language_1000", false},
        {"1.9", "", false},
        {nullptr, nullptr, false},
        {nullptr, "GL_ARB_shading_language_100", true},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(shadingLanguageListed(row.version, row.list), row.listed)
            << (row.version ? row.version : "(no version)") << " with " << (row.list ? row.list : "(no list)");
    }
}

}  // namespace
