// Which renderer draws the squares: the user's choice (key X, --renderer),
// kept as a plain value so the input phase and the lasting choices hold it
// without the renderers themselves.
#pragma once

enum class RendererKind { fixedFunction, shaders };
