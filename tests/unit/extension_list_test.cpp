#include "scene/extension_probe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ListCase {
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
    EXPECT_EQ(makeExtensionList(" A\tB  C "), "\nA\tB\n\nC\n");
    EXPECT_EQ(makeExtensionList(nullptr), "");
}

TEST(ExtensionList, EmptyLinesNeverMatch) {
    EXPECT_FALSE(extensionListed("\n\nA\n", ""));
    EXPECT_TRUE(extensionListed("\n\nA\n", "A"));
    EXPECT_FALSE(extensionListed("AB", "A"));
}

std::vector<std::string> lookedUp;

bool recordingLookup(const char* list, const char* name) {
    lookedUp.emplace_back(name);
    return extensionListed(list, name);
}

TEST(ExtensionList, SecondNameIsNotLookedForWhenTheFirstIsMissing) {
    lookedUp.clear();
    EXPECT_FALSE(requiredExtensionsListed("GL_EXT_texture_env_add", recordingLookup));
    EXPECT_EQ(lookedUp, std::vector<std::string>{"GL_ARB_multitexture"});

    lookedUp.clear();
    EXPECT_TRUE(requiredExtensionsListed("GL_ARB_multitexture\nGL_EXT_texture_env_add", recordingLookup));
    EXPECT_EQ(lookedUp, (std::vector<std::string>{"GL_ARB_multitexture", "GL_EXT_texture_env_add"}));
}

}  // namespace
