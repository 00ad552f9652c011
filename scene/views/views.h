// The views, one row each: its name on the command line, its previews, how
// its squares are laid out, the squares it makes and the labels it shows.
// A new view is one more row and the code that makes its squares.
#pragma once

#include "scene/language.h"
#include "scene/view_layout.h"
#include "scene/views/view_squares.h"

#include <cstdint>

// How the drawing reaches a view's squares: each from the origin, or a row
// from its first square and each next one a side further on.
enum class SquarePlacing { eachFromOrigin, rowsBySide };

// Where a view's labels go; the HUD prints them.
class LabelSink {
public:
    virtual void label(std::int32_t x, std::int32_t y, const char* text, float angle, float scaleX) = 0;

protected:
    ~LabelSink() = default;
};

struct ViewRow {
    View view;
    const char* name;  // as --view takes it
    PreviewPlaces previews;
    SquarePlacing placing;
    bool needsCombiner;   // shown only where the driver has GL_COMBINE
    bool lasts;           // kept over F1's new scene, shown over the view P chose
    bool batchedLabels;   // many labels: the HUD sends them as one array
    // Adds the view's squares after the previews.
    void (*makeSquares)(const ViewInputs& inputs, ViewSquares& squares);
    void (*writeLabels)(Language language, LabelSink& sink);
};

extern const ViewRow viewTable[];
extern const int viewCount;

const ViewRow& viewRow(View view);
// The view P shows after `from`: the next row that does not last, in the
// table's order, round to the first.
View nextViewBeneath(View from);
// The row of that --view name, or nothing.
const ViewRow* viewNamed(const char* name);

// The previews, then the view's own squares.
void makeViewSquares(View view, const ViewInputs& inputs, ViewSquares& squares);

// What a point of the view is on: a square of the list, or nothing.
const Square* squareAt(const ViewSquares& squares, float x, float y);
