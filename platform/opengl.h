// The OpenGL, GLU and extension headers, included the same way on every platform
// (Windows' GL headers need <windows.h> first).
#pragma once

#include "platform/win32.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>
