/*
 * Keeps one-shot key presses between frames: countKeyDown records them as they arrive,
 * pressWaiting looks without changing anything, and takePress uses up one at a time.
 */
#include "scene/key_presses.h"

#include "platform/win32.h"

namespace {

// A count stops at its largest value instead of wrapping round to none.
void countOne(std::uint8_t& count) {
    if (count < UINT8_MAX) {
        ++count;
    }
}

bool takeOne(std::uint8_t& count) {
    if (count == 0) {
        return false;
    }
    --count;
    return true;
}

bool heldUntaken(const std::uint8_t (&keys)[256], const KeyPresses& presses, std::uint8_t key) {
    return keys[key] != 0 && !presses.heldTaken[key];
}

}  // namespace

void countKeyDown(KeyPresses& presses, std::uint8_t key, bool controlHeld, bool autoRepeat) {
    if (autoRepeat && (presses.plain[key] != 0 || presses.withControl[key] != 0)) {
        return;
    }
    countOne(controlHeld ? presses.withControl[key] : presses.plain[key]);
}

bool pressWaiting(const std::uint8_t (&keys)[256], const KeyPresses& presses, std::uint8_t key) {
    return heldUntaken(keys, presses, key) || presses.plain[key] != 0 || presses.withControl[key] != 0;
}

KeyPress takePress(const std::uint8_t (&keys)[256], KeyPresses& presses, std::uint8_t key) {
    const bool held = heldUntaken(keys, presses, key);
    // Set before the early returns, so a waiting press also uses up the hold and the key does not
    // act again in the next frame. A key found released clears the flag, which readies it for its
    // next hold.
    presses.heldTaken[key] = keys[key] != 0;
    if (takeOne(presses.withControl[key])) {
        return KeyPress::withControl;
    }
    if (takeOne(presses.plain[key])) {
        return KeyPress::plain;
    }
    if (!held) {
        return KeyPress::none;
    }
    return keys[VK_CONTROL] != 0 ? KeyPress::withControl : KeyPress::plain;
}
