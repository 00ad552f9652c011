// A drawing context the system takes away and gives back: WebGL's, on a GPU
// reset or when the browser needs it elsewhere. Desktop contexts are kept.
#pragma once

// True once after the context came back since the last call: it is empty
// then, and every texture, buffer and program must be made again.
bool takeContextRestored();
