#pragma once
// The keyboard tables of the SDL backend: SDL keys to Windows virtual-key codes, and the
// characters those keys type. Pure functions over plain numbers (SDL scancodes are the USB
// HID usage ids), so they can be tested without a display and without SDL headers.

#include <cstdint>

namespace KAV {

// The virtual-key code Windows would report for an SDL key, 0 when Windows has none.
// Keys are mapped by their position, except that a key whose layout gives it a Latin letter
// reports that letter (so the letters follow the layout, as Windows does). numLock selects
// the numpad's digit codes (on) or its navigation codes (off). Both shifts report 16, both
// controls 17, both alts 18.
[[nodiscard]] int VirtualKeyFromSdlKey(int scancode, int keycode, bool numLock);

// The SDL scancodes whose key reports the virtual-key code by position: both shifts for 16
// and 160/161 for one side, the two enters for 13, numpad digits for 96-105.
struct KS_SCANCODE_SET {
    int codes[4] = {0, 0, 0, 0};
    int count = 0;
};
[[nodiscard]] KS_SCANCODE_SET SdlScancodesOfVirtualKey(int virtualKey);

// True for the keys that never type a character (backspace, enter, the modifiers, caps
// lock, escape, the navigation block, insert and delete).
[[nodiscard]] bool IsNonCharacterKey(int virtualKey);

// The character a key types for a Win32-style keyboard state (the high bit of an entry
// means held, the low bit of entry 20 means caps lock toggled), as ToUnicode gives it.
// layoutCharacter is the unshifted character the current layout puts on the key, 0 when
// unknown (the US layout is used then). Letters are upper-case exactly when shift held and
// caps toggled differ; with shift held, digits and punctuation give their US shifted form.
// 0 when the key types nothing.
[[nodiscard]] char32_t CharacterOfVirtualKey(int virtualKey, const uint8_t keyState[256],
                                             char32_t layoutCharacter);

} // namespace KAV
