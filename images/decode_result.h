// What the decoders of the user's pictures and the scaler give back: a
// picture, or the reason (from platform/reasons.h) why not.
#pragma once

#include "images/picture.h"
#include "platform/result.h"

#include <memory>

using PictureResult = Result<std::unique_ptr<Picture>>;
