// The one-shot keys' record beside the held-key table. Keys that act once a
// press (P, L, F12 …) take their presses from it, so a key pressed and
// released between two frames still acts, once, and a key held on acts again
// only on a further key-down; keys that act while held (the colour keys, S,
// H) read only the held table. The held table itself is never written here.
#pragma once

#include <cstdint>

// Key-downs counted per virtual-key code, apart by whether Ctrl was held at
// the key-down (a tap of Ctrl+L released before the frame is still Ctrl+L),
// and the held keys that have acted, until they are let go of.
struct KeyPresses {
    std::uint8_t plain[256] = {};
    std::uint8_t withControl[256] = {};
    bool heldTaken[256] = {};
};

enum class KeyPress { none, plain, withControl };

// Counts a key-down of `key`. An auto-repeated one only makes sure a press
// waits, so a key held through slow frames leaves no backlog once let go.
void countKeyDown(KeyPresses& presses, std::uint8_t key, bool controlHeld, bool autoRepeat);

// Whether `key` has a press waiting or is held without having acted; nothing
// is taken.
bool pressWaiting(const std::uint8_t (&keys)[256], const KeyPresses& presses, std::uint8_t key);

// Takes the press the action of `key` acts on in this frame: a waiting one
// (those made with Ctrl first), else the key held now and not yet taken, with
// Ctrl if Ctrl is held now. Either way a held key counts as taken until it is
// let go of, so it acts once per hold; a further key-down is a press of its own.
KeyPress takePress(const std::uint8_t (&keys)[256], KeyPresses& presses, std::uint8_t key);

// Whether `key` is held now. A letter's code is its capital's, as in Win32;
// the parameter's type keeps a character from indexing the table as a char.
inline bool keyHeld(const std::uint8_t (&keys)[256], std::uint8_t key) { return keys[key] != 0; }
