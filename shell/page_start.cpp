#include "shell/page_start.h"

#include "platform/host_page.h"
#include "scene/scene.h"
#include "shell/page_address.h"
#include "shell/shell.h"

std::optional<CommandLine> startFromPage(Settings& settings) {
    const std::optional<PageLocation> page = pageLocation();
    if (!page) {
        return std::nullopt;
    }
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
    // The page draws with shaders whatever renderer= says: its context has
    // nothing else, and the scene falls back to them each frame.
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
