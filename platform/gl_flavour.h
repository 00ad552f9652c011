// Which OpenGL the system's rendering contexts give.
#pragma once

// True where a context has only OpenGL ES 2's calls (WebGL 1 in a browser):
// no fixed function, so only the shaders can draw there.
bool contextsLackFixedFunction();
