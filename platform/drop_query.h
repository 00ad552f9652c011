// DragQueryFileA's answers for a layer that stands in for Windows, from the
// paths of one drop.
#pragma once

#include "platform/win32.h"

#include <string>
#include <vector>

// How many paths there are (index 0xFFFFFFFF), the length of path `index`
// (no buffer), or path `index` copied into `buffer` of `bufferLength` bytes,
// cut to fit on a whole UTF-8 character; its length copied. 0 for an index
// past the end.
UINT answerDragQuery(const std::vector<std::string>& paths, UINT index, LPSTR buffer, UINT bufferLength);
