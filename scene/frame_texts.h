// The texts a frame has drawn so far, as boxes, so that a panel drawn over
// them covers each whole or leaves it whole. Kept only while `recording`
// (the inspector is shown), in fixed room: a frame allocates nothing.
#pragma once

#include "text/bitmap_font.h"

struct FrameTexts {
    static constexpr int capacity = 64;
    TextBox boxes[capacity] = {};
    int count = 0;
    bool recording = false;  // the callers measure a text only then

    // A text beyond the room is left out: a panel may then cut it.
    void add(const TextBox& box) {
        if (count < capacity) {
            boxes[count++] = box;
        }
    }
};
