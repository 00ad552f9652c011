// The extension that picks a texture's loader, taken from the catalogue name alone.
#include "images/texture_loader.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct ExtensionCase {
    // GoogleTest takes only letters, digits and underscores in a parameter's name, so file names
    // with dots or slashes, or an empty one, need this separate label.
    const char* testName;
    std::string name;
    std::string extension;
};

void PrintTo(const ExtensionCase& c, std::ostream* out) { *out << c.testName; }

// The search for the dot covers the first 256 characters: indexes 0 to 255.
const std::string lastSearchedIndex(255, 'a');
// Puts the appended dot at index 256, one past the search, so the result is empty. Both strings
// must stay above the table, which is initialised from them in order of definition.
const std::string pastTheSearch(256, 'a');

// Later dots count as part of the run and towards its five characters: "old.set/x.jpg" leaves
// "set/x.jpg" after its first dot, cut to "set/x".
const ExtensionCase extensionCases[] = {
    {"lowerCase", "wood.jpg", "jpg"},
    {"upperCaseIsLowered", "TEX.JPG", "jpg"},
    {"mixedCase", "tex.Jpeg", "jpeg"},
    {"onlyLettersAreLowered", "x.J_G1", "j_g1"},
    {"afterTheFirstDot", "a.b.jpg", "b.jpg"},
    {"dotInAFolderName", "old.set/x.jpg", "set/x"},
    {"fiveCharactersAtMost", "x.jpegs", "jpegs"},
    {"longerRunIsCut", "x.bmpfile", "bmpfi"},
    {"noDot", "readme", ""},
    {"emptyName", "", ""},
    {"dotAtTheEnd", "picture.", ""},
    {"dotFirst", ".bmp", "bmp"},
    {"dotAtTheLastSearchedIndex", lastSearchedIndex + ".jpg", "jpg"},
    {"dotPastTheSearch", pastTheSearch + ".jpg", ""},
};

class TextureExtension : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(TextureExtension, IsTheLowerCasedRunAfterTheFirstDot) {
    EXPECT_EQ(textureExtension(GetParam().name.c_str()), GetParam().extension);
}

INSTANTIATE_TEST_SUITE_P(Names, TextureExtension, ::testing::ValuesIn(extensionCases),
                         [](const ::testing::TestParamInfo<ExtensionCase>& info) {
                             return std::string(info.param.testName);
                         });

}  // namespace
