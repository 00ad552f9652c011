// The program on a web page starts in the state the page's address names
// (shell/page_address.h), as a link to the page shows it.
#pragma once

#include "shell/command_line.h"
#include "shell/settings.h"

#include <optional>

// Before the window opens: where the program runs on a page, reads its
// address into `settings` (the language, else the browser's; the canvas's
// size), shows a refused address's reason on the page and the canvas alone
// where the address asks; answers the state for the first scene, the default
// one for a refused address; answers the page's questions for the
// inspector's readout from then on. Nothing off a page.
std::optional<CommandLine> startFromPage(Settings& settings);

// The rest of that state on the shell's first scene: the view, the textures,
// the colour, the lighting and the inspector. S and H count as held, and the
// pointer stays at the inspected point, until the user presses the key or
// moves the mouse.
void applyPageState(const CommandLine& state);
