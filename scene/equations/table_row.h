// Finding a row of one of the equations' tables by its GL value.
#pragma once

#include "platform/opengl.h"

#include <cstddef>

// The index of the row of `table` whose `value` is `value`, or -1.
template <typename Row, std::size_t count>
int rowWithValue(const Row (&table)[count], GLint value) {
    for (std::size_t index = 0; index < count; ++index) {
        if (table[index].value == value) {
            return static_cast<int>(index);
        }
    }
    return -1;
}
