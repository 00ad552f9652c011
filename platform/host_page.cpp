// The desktop runs in no page.
#include "platform/host_page.h"

std::optional<PageLocation> pageLocation() { return std::nullopt; }

void showPageLine(const std::string&) {}

void showCanvasAlone() {}

void placePagePointer(POINT) {}

void answerPageReadout(std::string (*)()) {}
