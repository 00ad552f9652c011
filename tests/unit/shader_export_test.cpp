// --export-glsl's files: each exactly the exported text for its stage and
// language (the generator's, its inputs said), an old file of the name
// replaced, with or without a separator after the folder; a missing folder
// made; a folder that cannot be made or cannot take them is named with its
// reason.
#include "shell/shader_export.h"

#include "support/square_values.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// The braces still pick the constructor from two iterators, as an iterator is not a char and
// cannot start a list of characters. A missing file reads as empty.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The state both tests export. Lighting and the RGBA flag of texture 1 are switched on after the
// square's value is made.
ShaderState litCombineSquare() {
    ShaderState state;
    state.value = combineSquareValue(4, 1, {1.0f, 0.8f, 0.6f, 0.5f});
    state.value.lit = true;
    state.rgbaTexture[1] = true;
    return state;
}

TEST(ShaderExport, EachFileIsTheExportedTextForItsStageAndLanguage) {
    TempDir folder;
    for (const std::string& into : {folder.path(), folder.path() + "/"}) {
        SCOPED_TRACE(into);
        folder.write("layerfold.frag", "an older file of that name");
        const ShaderState state = litCombineSquare();
        ASSERT_EQ(exportShaders(state, into), "");
        for (const ExportedShader& shader : exportedShaders) {
            const GlslProgram program = exportedGlsl(state, shader.dialect);
            EXPECT_EQ(readFile(folder.path() + "/" + shader.fileName), shader.fragment ? program.fragment : program.vertex)
                << shader.fileName;
        }
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            ++files;
        }
        EXPECT_EQ(files, std::size(exportedShaders)) << "no temporary file left";
    }
}

TEST(ShaderExport, AMissingFolderIsMadeWithItsParents) {
    TempDir folder;
    const std::string missing = folder.path() + "/made/deeper";
    ASSERT_EQ(exportShaders(litCombineSquare(), missing), "");
    for (const ExportedShader& shader : exportedShaders) {
        EXPECT_FALSE(readFile(missing + "/" + shader.fileName).empty()) << shader.fileName;
    }
}

TEST(ShaderExport, AFolderThatCannotTakeThemIsNamedWithItsReason) {
    TempDir folder;
    // A file in the way of the folder, or above it: the folder cannot be made.
    const std::string plainFile = folder.write("plain", "not a folder");
    for (const std::string& into : {plainFile, plainFile + "/deeper"}) {
        EXPECT_EQ(exportShaders(litCombineSquare(), into), "layerfold: --export-glsl: " + plainFile + " is not a folder");
    }
#ifndef _WIN32
    // A folder that is there but takes no files (so that root is refused too): the file is named.
    const std::string answer = exportShaders(litCombineSquare(), "/proc");
    EXPECT_EQ(answer.rfind("layerfold: --export-glsl: /proc/layerfold.vert: ", 0), 0u) << answer;
    EXPECT_EQ(answer.find('\n'), std::string::npos) << answer;
#endif
}

}  // namespace
