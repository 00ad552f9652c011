/*
 * Draws one frame in a hidden window and delivers it as shader files, a PNG or JSON on standard
 * output, whichever the command line asks for. renderFromCommandLine opens the window, has
 * textureRows load the pictures and fill the slot choices, sets the view and the renderer, and
 * leaves the drawing and writing to drawAndWrite. Scene, pictures and settings are the shared ones
 * in shell(), so the window has to be open before the rest. From then on a failure only sets the
 * status, so that the scene and window are still closed at the end.
 */
#include "shell/frame_file.h"

#include "images/png_writer.h"
#include "platform/reasons.h"
#include "platform/shown_text.h"
#include "scene/output/frame_capture.h"
#include "scene/inspector/inspector_json.h"
#include "scene/scene.h"
#include "shell/hidden_window.h"
#include "shell/picture_intake.h"
#include "shell/render_window.h"
#include "shell/shader_export.h"
#include "shell/shell.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace {

// The textures the command line names, as rows of the texture list: a
// catalogue index, or a picture added from its path.
bool textureRows(const CommandLine& commandLine, Scene::Choices& choices) {
    std::vector<std::string> paths;
    for (const auto& texture : commandLine.textures) {
        if (texture && texture->isPath()) {
            paths.push_back(texture->path);
        }
    }
    // One unreadable picture or a full list makes the count fall short, and the whole render is
    // given up. addPicturesFrom has already told the reason by then.
    if (addPicturesFrom(paths, nullptr) != static_cast<int>(paths.size())) {
        return false;
    }
    // Added pictures take the rows after the catalogue in the order they were loaded, so both
    // loops must walk the slots the same way. With catalogue texture 5 in slot 0 and a path in
    // slot 1, the slots get 5 and textureCount.
    std::uint32_t nextPicture = textureCount;
    for (int slot = 0; slot < 2; ++slot) {
        const auto& texture = commandLine.textures[static_cast<std::size_t>(slot)];
        if (texture) {
            choices.slotTexture[slot] =
                texture->isPath() ? nextPicture++ : static_cast<std::uint32_t>(texture->catalogueIndex);
        }
    }
    return true;
}

int drawAndWrite(const CommandLine& commandLine, Scene& scene) {
    const int width = commandLine.width;
    const int height = commandLine.height;
    // Stays null when the window's own back buffer is used. Otherwise it has to live until the
    // frame has been read back, which is why this function owns it.
    std::unique_ptr<OffscreenTarget> target;
    if (!frameTarget(width, height, target)) {
        return 1;
    }
    scene.resize(width, height);
    // The point counts from the bottom, as the drawing space does; the pointer from the top.
    POINT pointer{-100, -100};
    // In a frame 480 high, y = 0 becomes pointer row 479. Without a point the pointer stays at
    // -100,-100, outside the frame.
    if (commandLine.inspectPoint) {
        pointer = {commandLine.inspectPoint->x, height - 1 - commandLine.inspectPoint->y};
    }
    // A rendered frame's state comes from its options, not from the keys.
    Settings& settings = shell().settings;
    scene.drawFrame({nullptr, nullptr, settings.language, settings.lasting, &pointer, renderedFrameRate});
    glFinish();
    // The shaders first: what the user asked for is written whole, or the
    // command line has failed before anything else is.
    if (!commandLine.exportFolder.empty()) {
        // Asked for after drawFrame, which was given the pointer. An empty result means that no
        // square lies at the point, and the export fails with status 2.
        const std::optional<ShaderState> program = scene.inspectedShaderState();
        const std::string error =
            program ? exportShaders(*program, commandLine.exportFolder)
                    : "layerfold: --export-glsl: no square at " + std::to_string(commandLine.inspectPoint->x) + "," +
                          std::to_string(commandLine.inspectPoint->y) + " to write the shaders of";
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    if (!commandLine.renderFile.empty()) {
        const std::unique_ptr<Picture> frame = readFramePicture(width, height);
        // A frame that could not be read back comes as null and is reported as out of memory,
        // through the same message as a failed write.
        const Result<void> written = frame ? writePngFile(commandLine.renderFile, *frame) : reason::outOfMemory;
        if (!written) {
            std::fprintf(stderr, "layerfold: %s: %s\n", escapedControlCharacters(commandLine.renderFile).c_str(),
                         written.reason().text().c_str());
            return 1;
        }
    }
    // Printed last, so that standard output stays empty when the export or the PNG has failed.
    if (commandLine.inspectPoint) {
        std::fputs(inspectorJson(scene.inspectorReadout()).c_str(), stdout);
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

int renderFromCommandLine(const CommandLine& commandLine) {
    if (const int status = openHiddenWindow(commandLine); status != 0) {
        return status;
    }
    Shell& state = shell();
    Settings& settings = state.settings;
    Scene::Choices choices;
    // Remains 2 when a picture fails to load. A refused view or renderer makes it 1, and otherwise
    // drawAndWrite's result replaces it.
    int status = 2;
    if (textureRows(commandLine, choices)) {
        // Comes before choose(), whose slot numbers may point at these pictures' rows past the
        // catalogue.
        state.currentScene->addPictures(state.addedPictures, false);
        if (!state.currentScene->showView(commandLine.view, settings.lasting)) {
            std::fprintf(stderr, "layerfold: --view %s: this driver has no texture combiner\n",
                         viewRow(commandLine.view).name);
            status = 1;
        }
        if (status != 1) {
            if (const char* missing = state.currentScene->chooseRenderer(commandLine.renderer, settings.lasting)) {
                std::fprintf(stderr, "layerfold: --renderer %s: this driver has no %s\n",
                             rendererRow(commandLine.renderer).name, missing);
                status = 1;
            }
        }
        if (commandLine.colour) {
            const auto& colour = *commandLine.colour;
            choices.slotColour = {colour[0], colour[1], colour[2], colour[3]};
        }
        choices.lighting = commandLine.lighting;
        choices.texturesSwapped = commandLine.swap;
        choices.helpShown = commandLine.helpOverlay;
        state.currentScene->choose(choices);
        if (status != 1) {
            status = drawAndWrite(commandLine, *state.currentScene);
        }
    }
    // The scene is destroyed while its window is still open, the same order as in the windowed
    // program.
    state.currentScene.reset();
    closeRenderWindow();
    return status;
}
