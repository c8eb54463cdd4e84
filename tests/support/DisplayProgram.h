#pragma once

#include <cstdint>

namespace KAV {

// A display test's scene, run by the engine on the SDL backend. Each call comes from the
// engine hook of that name: Init once the window, renderer and resource manager exist, End
// after the loop (which a close request ends) and before the engine shuts down.
class DisplayProgram {
public:
    virtual ~DisplayProgram() = default;
    [[nodiscard]] virtual bool Init() = 0;
    virtual void Update() {}
    virtual void Frame() = 0;
    virtual void ButtonDown(int32_t code) {}
    virtual void ButtonUp(int32_t code) {}
    virtual void MouseMove() {}
    virtual void End() {}
};

// Runs the program through the engine's entry hook, as the game starts, in a window of this
// title and clear colour until it is closed; false when the engine or Init failed. The
// engine sees argv[0] only: the rest of the command line is the program's.
[[nodiscard]] bool RunDisplayProgram(DisplayProgram& program, const wchar_t* title,
                                     uint32_t clearColor, char** argv);

} // namespace KAV
