// The calls OpenGL ES 2.0 lacks that the program's desktop drawing makes
// (immediate mode, display lists, matrices, lighting, the texture
// environment, client arrays, glClearDepth, and glEnable, glDisable, glHint
// and glDrawArrays with what ES refuses), caught on their way to the driver
// while a log is kept. The texture upload's calls are not among them.
#pragma once

#include <string>
#include <vector>

// From now on each such call is written down, by name (with its argument
// where the name alone is allowed).
void startFixedFunctionLog();
// The calls written down since the start; the log ends.
std::vector<std::string> stopFixedFunctionLog();
