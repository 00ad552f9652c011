// The inspector's readout as JSON, for `--inspect X,Y`: the square, the
// modes, the equations, every value (0-255 a channel), the frame's pixel and
// whether it agrees with the equations.
#pragma once

#include "scene/inspector/inspector_readout.h"

#include <string>

std::string inspectorJson(const InspectorReadout& readout);
