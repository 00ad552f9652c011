// Where the inspector panel goes in the 800 x 600 drawing space: in a corner
// away from the cross, never over the square under it or the cross itself.
#pragma once

#include "scene/inspector_text.h"
#include "scene/view_layout.h"

struct PanelBox {
    float x, y, width, height;  // from the lower-left corner
};

// The cross's arms reach this far from its point, plus a margin, so the
// panel moves aside before the cross touches it.
inline constexpr float crossClearance = 14.0f;

// The panel's text: its scale, line height and margin, in drawing units.
inline constexpr float panelTextScale = 0.7f;
inline constexpr float panelLineHeight = 16.0f * panelTextScale;
inline constexpr float panelPadding = 5.0f;

// The box that holds `text`, in the corner farthest from the cross that
// covers neither `square` (when the cross is on one) nor the cross; when no
// corner is free of both, the corner that covers the least of them.
PanelBox placeInspectorPanel(const InspectorText& text, const ViewSquare& square, float crossX, float crossY);

bool boxesOverlap(const PanelBox& first, const PanelBox& second);
