#pragma once
// The program's one window: a centred fixed-size window or a full-screen one, and the
// letterbox scale and offsets that map the physical screen back to the logical one.

#include "engine/core/EngineConstants.h"
#include <string>

namespace KAV {

struct KS_PLATFORM_EVENT;

class KCMainWindow {
public:
    KCMainWindow();

    // Creates the window with a UTF-8 title and places it by the current mode. Returns 1.
    int Create(const std::string& title);
    void SetMode(int newWidth, int newHeight, bool newFullscreen, bool newLetterbox);
    void UpdateLetterbox();
    // Only the frame options matter here: the window is never resizable or maximisable.
    void ApplyStyle();
    // Maps a client-area position to logical pixels (undoes the letterbox in full screen).
    void ToLogical(int& x, int& y) const;

    bool created = false;
    int width = kBaseWidth;
    int height = kBaseHeight;
    bool fullscreen = false;
    bool framed = true;
    bool resizable = false;
    bool minimiseBox = true;
    bool maximiseBox = false;
    float letterboxScale = 1.0f;
    float letterboxOffsetX = 0.0f;
    float letterboxOffsetY = 0.0f;
    bool letterbox = false;
};

extern KCMainWindow* g_mainWindow;
extern int g_desktopWidth;
extern int g_desktopHeight;

// The window procedure: activation, focus and the close request become hooks.
void WindowProc(const KS_PLATFORM_EVENT& event);
// Reads and handles every pending event; the input hooks fire here. Returns 0.
int PumpMessages();

} // namespace KAV
