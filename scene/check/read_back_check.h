// The check's read-backs verified before the squares are judged: squares
// whose inputs the check knows (pictures of one RGBA value each, under
// primary colours that are not white, so that a GL_MODULATE drawn for
// GL_REPLACE shows) are drawn alone through the very calls that read the
// views' squares' inputs, drawCheckFrames, and what comes back is held
// against the values drawn.
#pragma once

#include "images/added_picture.h"
#include "scene/check/check_frames.h"
#include "scene/check/read_back_rows.h"
#include "scene/equations/agreement.h"

#include <cstdint>
#include <vector>

// The pictures of known texels, for the texture list.
std::vector<AddedPicture> knownTexelPictures();

// Each read-back of `renderer`, of `kind`, tried on knownTexelPictures, made
// into the texture list's rows from `firstKnownRow`, in frames of `frames`'
// size (whose squares and frames it overwrites). `alphaShown` as for
// drawCheckFrames; `steps`: the frame's, one of which a value may be off.
ReadBackChecks verifyReadBacks(Renderer& renderer, RendererKind kind, const TextureNames& textures,
                               std::uint32_t firstKnownRow, bool alphaShown, const FrameSteps& steps,
                               CheckFrames& frames);
