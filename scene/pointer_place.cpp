#include "scene/pointer_place.h"

#include "text/drawing_space.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

std::int32_t heldToInt32(double value) {
    const double lowest = std::numeric_limits<std::int32_t>::min();
    const double highest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(std::floor(value), lowest, highest));
}

}  // namespace

double pixelCentre(std::int32_t pixel, std::int32_t framePixels, double drawingSide) {
    // A frame of no pixels still maps onto the drawing space.
    return (pixel + 0.5) * drawingSide / (framePixels > 0 ? framePixels : 1);
}

PointerPlace placePointer(POINT client, std::int32_t frameWidth, std::int32_t frameHeight) {
    PointerPlace place;
    // OpenGL counts rows from the bottom; client pixels count them from the top.
    place.pixelX = heldToInt32(client.x);
    place.pixelY = heldToInt32(static_cast<double>(frameHeight) - client.y - 1.0);
    place.drawingX = heldToInt32(pixelCentre(place.pixelX, frameWidth, drawingWidth));
    place.drawingY = heldToInt32(pixelCentre(place.pixelY, frameHeight, drawingHeight));
    return place;
}
