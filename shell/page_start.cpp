#include "shell/page_start.h"

#include "platform/host_page.h"
#include "scene/inspector/inspector_json.h"
#include "scene/scene.h"
#include "shell/page_address.h"
#include "shell/shell.h"

namespace {

// What the inspector reads where it is shown; "null" where it is not.
std::string shownInspectorReadout() {
    const Shell& shellState = shell();
    if (!shellState.currentScene || !shellState.settings.lasting.inspectorShown) {
        return "null";
    }
    return inspectorJson(shellState.currentScene->inspectorReadout());
}

}  // namespace

std::optional<CommandLine> startFromPage(Settings& settings) {
    const std::optional<PageLocation> page = pageLocation();
    if (!page) {
        return std::nullopt;
    }
    answerPageReadout(shownInspectorReadout);
    const PageAddress address = readPageAddress(page->search);
    if (!address.error.empty()) {
        showPageLine(address.error);
    }
    if (address.embed) {
        showCanvasAlone();
    }
    const bool browserSlovak = page->language.compare(0, 2, "sk") == 0;
    settings.language = address.state.language.value_or(browserSlovak ? Language::slovak : Language::english);
    settings.screenWidth = address.state.width;
    settings.screenHeight = address.state.height;
    return address.state;
}

void applyPageState(const CommandLine& state) {
    Shell& shellState = shell();
    if (!shellState.currentScene) {
        return;
    }
    Scene& scene = *shellState.currentScene;
    LastingChoices& lasting = shellState.settings.lasting;
    // renderer= is not applied: the program chose the shaders at start, the
    // one renderer a context without fixed function has.
    scene.showView(state.view, lasting);
    Scene::Choices choices;
    for (int slot = 0; slot < 2; ++slot) {
        // The address names only the catalogue's textures.
        if (const auto& texture = state.textures[static_cast<std::size_t>(slot)]) {
            choices.slotTexture[slot] = static_cast<std::uint32_t>(texture->catalogueIndex);
        }
    }
    if (state.colour) {
        const auto& colour = *state.colour;
        choices.slotColour = {colour[0], colour[1], colour[2], colour[3]};
    }
    choices.lighting = state.lighting;
    scene.choose(choices);
    // Held as keys, so that the user's own press and release of S or H ends them.
    shellState.keys[std::uint8_t{'S'}] = state.swap ? 1 : 0;
    shellState.keys[std::uint8_t{'H'}] = state.helpOverlay ? 1 : 0;
    if (state.inspectPoint) {
        lasting.inspectorShown = true;
        // The point counts from the bottom, the pointer from the top.
        placePagePointer({state.inspectPoint->x, state.height - 1 - state.inspectPoint->y});
    }
}
