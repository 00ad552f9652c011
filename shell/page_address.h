// The web page's address as the command line's state options, so that a
// link can name a state: ?view=grid&texture0=5&colour=1,0.5,0.25,1&lighting
// &swap&help-overlay&language=sk&inspect=X,Y&renderer=shaders&size=WxH, and
// `embed` for the canvas alone. Each setting is the option of that name,
// refused as the command line refuses it, in the messages naming it as the
// address's key (size=); a texture is one of the catalogue's, as the page has
// no files.
#pragma once

#include "shell/command_line.h"

#include <string>

struct PageAddress {
    // The state as --render takes it; the default state where the address
    // is refused.
    CommandLine state;
    bool embed = false;  // the canvas alone at the page's top left
    // One line starting "layerfold: ", control characters escaped; empty
    // when the address is good.
    std::string error;
};

// `query` is the address's search part, with or without its '?'.
PageAddress readPageAddress(const std::string& query);
