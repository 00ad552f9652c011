// Key-downs that no one-shot action has taken yet. Keys that act once a press
// (P, L, F12 …) read them beside the held-key table, so a key pressed and
// released between two frames still acts, once; keys that act while held
// (the colour keys, S, H) read only the held table.
#pragma once

#include <cstdint>

// Counted per virtual-key code, apart by whether Ctrl was held at the
// key-down: a tap of Ctrl+L released before the frame is still Ctrl+L.
struct KeyPresses {
    std::uint8_t plain[256] = {};
    std::uint8_t withControl[256] = {};
};

enum class KeyPress { none, plain, withControl };

// Counts a key-down of `key`. An auto-repeated one only makes sure a press
// waits, so a key held through slow frames leaves no backlog once let go.
void countKeyDown(KeyPresses& presses, std::uint8_t key, bool controlHeld, bool autoRepeat);

// Whether `key` has a press waiting or is held; nothing is taken.
bool pressWaiting(const std::uint8_t (&keys)[256], const KeyPresses& presses, std::uint8_t key);

// Takes the press the action of `key` acts on in this frame: a waiting one
// (those made with Ctrl first), else the key held now, with Ctrl if Ctrl is
// held now. The held key is let go of too, so it acts once per key-down.
KeyPress takePress(std::uint8_t (&keys)[256], KeyPresses& presses, std::uint8_t key);
