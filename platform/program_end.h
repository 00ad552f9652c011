// The end of the program, as main returns.
#pragma once

// Releases what the platform layer holds for the whole run (on SDL, its
// video and the display connection, and with them the GL driver) while the
// program still runs. Left to the process's exit handlers, that release
// would come after the driver's own exit-time clean-up, which some drivers
// do not survive (zink over SwiftShader crashes when the X display is closed
// after it). Nothing to do on Windows and in the browser.
void endProgram();
