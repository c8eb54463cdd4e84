#pragma once
// The callback record behind every engine hook and every completion callback.

#include <cstdint>
#include <string>

namespace KAV {

struct KS_CALLBACK {
    using Function = int (*)(intptr_t argument);

    intptr_t userData = 0; // handed to the function when it is invoked without an argument
    std::string name;      // a label; the engine leaves it empty
    Function function = nullptr;

    // A new heap record with user data 0 and the function; the caller owns it.
    static KS_CALLBACK* Create(Function function);

    // -108 without a record, 0 without a function, else the function's result. The function
    // receives the argument, or the record's user data when the argument is 0.
    static int Invoke(const KS_CALLBACK* record, intptr_t argument = 0);
};

// The engine's hook table: each slot points at a record owned by whoever installed it.
struct KS_HOOKS {
    KS_CALLBACK* hookEntry = nullptr;
    KS_CALLBACK* hookInit = nullptr;
    KS_CALLBACK* hookStart = nullptr;
    KS_CALLBACK* hookUpdate = nullptr;
    KS_CALLBACK* hookDraw = nullptr;
    KS_CALLBACK* hookEnd = nullptr;
    KS_CALLBACK* hookClose = nullptr;
    KS_CALLBACK* hookFocusLost = nullptr;
    KS_CALLBACK* hookFocusGained = nullptr;
    KS_CALLBACK* hookButtonDown = nullptr;
    KS_CALLBACK* hookButtonUp = nullptr;
    KS_CALLBACK* hookMouseMove = nullptr;
    KS_CALLBACK* hookDeviceReset = nullptr;
    KS_CALLBACK* hookStatus = nullptr;
    KS_CALLBACK* hookReleaseResource = nullptr;
    KS_CALLBACK* hookStep = nullptr;
    // The display is gone and the process ends right after the hook returns: save, and touch
    // nothing of the window, the renderer or the sound.
    KS_CALLBACK* hookDisplayLost = nullptr;
};

extern KS_HOOKS g_hooks;

// Frees every installed hook record and empties its slot. Only for records made with
// KS_CALLBACK::Create.
void DeleteAllHooks();

} // namespace KAV
