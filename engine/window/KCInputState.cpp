/*
 * Keeps the key table current from key events and ages it once per pass. OnKeyDown and OnKeyUp
 * write the counters and then call the hooks; AgeKeys, run before the next messages, turns
 * released keys into up ones and counts the others on. The entry for caps lock is left out of all
 * this counting. The newest object is the one g_input points at.
 */
#include "engine/window/KCInputState.h"

#include "engine/core/KS_CALLBACK.h"
#include "engine/platform/KIPlatform.h"

namespace KAV {

KCInputState* g_input = nullptr;
int* g_mousePos = nullptr;

namespace {

// One entry per code from 8 (backspace) to 46 (delete).
constexpr bool kControlKeys[39] = {
    true,  false, false, false, false, true,  false, false, // 8..15: backspace, enter
    true,  true,  false, false, true,  false, false, false, // 16..23: shift, control, caps lock
    false, false, false, true,  false, false, false, false, // 24..31: escape
    false, false, false, true,  true,  true,  true,  true,  // 32..39: end, home, left, up, right
    true,  false, false, false, false, true,  true,         // 40..46: down, insert, delete
};

uint8_t CountKeyDown(uint8_t counter)
{
    // A key that went up and down again within one pass counts as freshly pressed.
    if (counter == KEY_RELEASED)
        return KEY_PRESSED;
    // Repeated presses count on, as 0 to 1 and 1 to 2. From 121 the count returns to 2, so a held
    // key never looks freshly pressed or released.
    if (counter <= 120)
        return static_cast<uint8_t>(counter + 1);
    return KEY_HELD_FIRST;
}

} // namespace

bool IsControlKey(int indexFrom8)
{
    if (indexFrom8 < 0 || indexFrom8 >= 39)
        return false;
    return kControlKeys[indexFrom8];
}

KCInputState::KCInputState()
{
    g_input = this;
    // The pointer stands for both coordinates, so mouseY must stay declared right after mouseX.
    g_mousePos = &mouseX;
}

KCInputState::~KCInputState()
{
    // An older object going away must not clear the pointers of a newer one.
    if (g_input == this) {
        g_input = nullptr;
        g_mousePos = nullptr;
    }
}

void KCInputState::AgeKeys()
{
    lastCode = 0;
    typed[0] = 0;
    for (int code = 0; code < 256; ++code) {
        if (code == VK_CAPS_TOGGLE || keys[code] == KEY_UP)
            continue;
        if (keys[code] == KEY_RELEASED)
            keys[code] = KEY_UP;
        else if (++keys[code] > KEY_HELD_LAST)
            keys[code] = KEY_HELD_FIRST;
    }
}

void KCInputState::OnKeyDown(int code, const wchar_t* text)
{
    // The low byte keeps the index inside the 256 entries, while lastCode and the hook get the
    // full code.
    const int index = code & 0xFF;
    lastCode = code;
    if (index != VK_CAPS_TOGGLE)
        keys[index] = CountKeyDown(keys[index]);
    const bool control = code >= 8 && code <= 46 && IsControlKey(code - 8);
    if (text) {
        // At most five characters are copied, leaving the sixth place for the closing zero.
        int i = 0;
        for (; i < 5 && text[i] != 0; ++i)
            typed[i] = text[i];
        typed[i] = 0;
    } else if (!control) {
        // The counter was updated above, so the table passed here already includes this press.
        GetPlatform()->TranslateKey(index, keys, typed);
    }
    // Called last, so the hook finds the counter and the typed characters up to date.
    KS_CALLBACK::Invoke(g_hooks.hookButtonDown, code);
}

void KCInputState::OnKeyUp(int code)
{
    const int index = code & 0xFF;
    if (index != VK_CAPS_TOGGLE)
        keys[index] = KEY_RELEASED;
    KS_CALLBACK::Invoke(g_hooks.hookButtonUp, code);
}

} // namespace KAV
