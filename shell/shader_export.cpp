/*
 * Generates GLSL from one shader state in both dialects, makes the target folder, then writes the
 * files in the table's order. The first failure ends the run and comes back as the message.
 */
#include "shell/shader_export.h"

#include "platform/folder_making.h"
#include "platform/path_separator.h"
#include "platform/replace_file.h"
#include "platform/shown_text.h"

std::string exportShaders(const ShaderState& state, const std::string& folder) {
    const GlslProgram programs[] = {exportedGlsl(state, GlslDialect::desktop110),
                                    exportedGlsl(state, GlslDialect::es100)};
    if (const Result<void> made = makeFolderWithParents(folder); !made) {
        return "layerfold: --export-glsl: " + escapedControlCharacters(made.reason().text());
    }
    // Avoids a doubled separator: "out" and "out/" both give "out/layerfold.vert".
    const bool separated = !folder.empty() && isPathSeparator(folder.back());
    for (const ExportedShader& shader : exportedShaders) {
        // The index relies on the order of `programs` above: desktop first, ES second.
        const GlslProgram& program = programs[shader.dialect == GlslDialect::desktop110 ? 0 : 1];
        const std::string& text = shader.fragment ? program.fragment : program.vertex;
        const std::string path = folder + (separated ? "" : "/") + shader.fileName;
        const Result<void> written = writeTextReplacing(path, text);
        if (!written) {
            return "layerfold: --export-glsl: " + escapedControlCharacters(path) + ": " + written.reason().text();
        }
    }
    return {};
}
