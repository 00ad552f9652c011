/*
 * Draws the icon by evaluating a resolution-independent design once at each pixel centre, so one
 * description serves each requested size. For a point, the front square is tested first, then the
 * back square, then the shadow, and the first match decides colour and alpha. The finished bytes
 * can also be turned into text for inclusion in source code.
 */
#include "icon.h"

#include "color.h"

#include <cmath>

namespace {

constexpr double gridUnits = 32.0;

// An axis-aligned area in design units. Left and top edges belong to it, right and bottom ones do
// not, so areas that touch never both claim a point.
struct Square {
    double left, top, right, bottom;

    bool contains(double x, double y) const { return x >= left && x < right && y >= top && y < bottom; }
    // The border is one unit wide and lies inside the square, so it does not enlarge the shape.
    bool onBorder(double x, double y) const {
        return contains(x, y) && (x < left + 1 || x >= right - 1 || y < top + 1 || y >= bottom - 1);
    }
};

constexpr Square backLayer{2, 2, 20, 20};
constexpr Square frontLayer{12, 12, 30, 30};
constexpr double checkerUnits = 4.0;
constexpr double shadowOffset = 1.0;
constexpr double shadowAlpha = 0.35;

const Color outline{0.12, 0.12, 0.20};
const Color cobalt{0.22, 0.46, 0.92};
const Color paleSky{0.68, 0.81, 0.98};
const Color orange{0.98, 0.60, 0.16};
const Color orangeTop{1.00, 0.76, 0.30};
const Color orangeBottom{0.92, 0.42, 0.10};

double verticalPosition(const Square& square, double y) {
    return (y - square.top) / (square.bottom - square.top);
}

Color backColor(double x, double y, IconStyle style) {
    if (backLayer.onBorder(x, y)) {
        return outline;
    }
    // The chequer starts inside the one-unit border: x = 7.5 gives (7.5 - 3) / 4 = 1.125, column
    // 1. Callers pass points within the back square, so columns and rows are not negative.
    const int column = static_cast<int>(std::floor((x - backLayer.left - 1) / checkerUnits));
    const int row = static_cast<int>(std::floor((y - backLayer.top - 1) / checkerUnits));
    Color cell = (column + row) % 2 == 0 ? paleSky : cobalt;
    if (style == IconStyle::Shaded) {
        // Brightens the top and darkens the bottom. Channels may pass 1 here; toByte clamps them
        // later.
        cell = cell * lerp(1.08, 0.88, verticalPosition(backLayer, y));
    }
    return cell;
}

Color frontColor(double y, IconStyle style) {
    if (style == IconStyle::Flat) {
        return orange;
    }
    return mix(orangeTop, orangeBottom, verticalPosition(frontLayer, y));
}

// Colour and alpha at one point of the 32-unit design.
void shadePoint(double x, double y, IconStyle style, Color& color, double& alpha) {
    alpha = 1.0;
    if (frontLayer.contains(x, y)) {
        if (frontLayer.onBorder(x, y)) {
            color = outline;
        } else if (backLayer.contains(x, y)) {
            // Where the layers overlap they are modulated, as GL_MODULATE would.
            color = backColor(x, y, style) * frontColor(y, style);
        } else {
            color = frontColor(y, style);
        }
        return;
    }
    if (backLayer.contains(x, y)) {
        color = backColor(x, y, style);
        return;
    }
    color = Color{};
    // Moving the point back by the offset tests a shadow displaced right and down. The point
    // (30.5, 20.5) lies outside both squares, but (29.5, 19.5) is in the front one, so it is
    // shadowed.
    const bool shadowed = style == IconStyle::Shaded &&
                          (frontLayer.contains(x - shadowOffset, y - shadowOffset) ||
                           backLayer.contains(x - shadowOffset, y - shadowOffset));
    alpha = shadowed ? shadowAlpha : 0.0;
}

}  // namespace

RgbaImage renderIcon(int side, IconStyle style) {
    RgbaImage icon(side, side);
    const double unitsPerPixel = gridUnits / side;
    for (int py = 0; py < side; ++py) {
        for (int px = 0; px < side; ++px) {
            Color color;
            double alpha = 0.0;
            // Samples the pixel centre: at side 64 a pixel covers 0.5 units and the first sample
            // is at 0.25.
            shadePoint((px + 0.5) * unitsPerPixel, (py + 0.5) * unitsPerPixel, style, color, alpha);
            std::uint8_t* pixel = icon.at(px, py);
            pixel[0] = toByte(color.r);
            pixel[1] = toByte(color.g);
            pixel[2] = toByte(color.b);
            pixel[3] = toByte(alpha);
        }
    }
    return icon;
}

std::string formatRgbaInclude(const RgbaImage& image) {
    std::string text;
    const std::size_t valuesPerLine = 16;  // four pixels
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        text += std::to_string(image.pixels[i]);
        const bool last = i + 1 == image.pixels.size();
        // A comma separates values but never follows the last one; an empty picture gives just a
        // newline.
        if (!last) {
            text += (i + 1) % valuesPerLine == 0 ? ",\n" : ",";
        }
    }
    text += "\n";
    return text;
}
