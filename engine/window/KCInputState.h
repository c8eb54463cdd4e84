#pragma once
// Keyboard and mouse state: the 256-entry key table, typed characters and the mouse.

#include <cstdint>

namespace KAV {

// Key-table counters: 0 up, 1 went down in this pass, 2..125 held, 255 went up in this pass.
enum : uint8_t {
    KEY_UP = 0,
    KEY_PRESSED = 1,
    KEY_HELD_FIRST = 2,
    KEY_HELD_LAST = 125,
    KEY_RELEASED = 255
};
enum : int { VK_CAPS_TOGGLE = 20, MOUSE_LEFT = 1, MOUSE_RIGHT = 2, MOUSE_MIDDLE = 4 };

struct KS_TOUCH_SLOT {
    int id = -1;
    int secondId = -1;
    float values[7] = {};
};

class KCInputState {
public:
    KCInputState();
    ~KCInputState();

    // Once per update pass, before the message pump: clears the per-pass values and counts
    // every held key on.
    void AgeKeys();
    // A key or button went down: counts it, takes the characters the system typed with it
    // (or, when `text` is null, translates the key), and calls hookButtonDown with the code.
    void OnKeyDown(int code, const wchar_t* text = nullptr);
    // A key or button went up: marks it released (caps lock keeps its toggle) and calls
    // hookButtonUp with the code.
    void OnKeyUp(int code);

    uint8_t keys[256] = {};
    wchar_t typed[6] = {};
    int lastCode = 0;
    int mouseX = 0;
    int mouseY = 0;
    int previousMouseX = 0;
    int previousMouseY = 0;
    KS_TOUCH_SLOT touches[11];
};

extern KCInputState* g_input;
// Points at the input state's two mouse integers while it lives.
extern int* g_mousePos;

// True for the keys that type no character (codes 8 to 46 only; the argument is code - 8).
bool IsControlKey(int indexFrom8);

} // namespace KAV
