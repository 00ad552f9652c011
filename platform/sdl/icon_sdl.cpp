// The icon resource: a 32 x 32 RGBA picture made by the data generator.
#include "platform/sdl/icon_sdl.h"

#include <cstdint>

struct HICON__ {
    int resourceId;
};

namespace {

constexpr int programIconId = 103;
constexpr int iconSide = 32;

const std::uint8_t iconPixels[iconSide * iconSide * 4] = {
#include "res/icon_rgba.inc"
};

// The address of this single object is the handle, so recognising the icon is a pointer
// comparison.
HICON__ programIcon{programIconId};

}  // namespace

// The name carries a resource number in the pointer itself; it is compared as an integer and must
// not be read as a string.
HICON WINAPI LoadIconA(HINSTANCE, LPCSTR name) {
    const auto id = reinterpret_cast<std::uintptr_t>(name);
    return id == programIconId ? &programIcon : nullptr;
}

bool isProgramIcon(HICON icon) { return icon == &programIcon; }

void setProgramIcon(SDL_Window* window) {
    // The surface borrows the constant pixels, 128 bytes a row, and freeing it leaves them in
    // place.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(iconPixels), iconSide, iconSide, 32, iconSide * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
}
