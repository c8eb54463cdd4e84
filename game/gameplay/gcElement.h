#pragma once
// One cell of the board: its place in the grid, its true type from the level file, the flags
// the game sets on it, the timer that opens it after a delay, and the sprites and animations
// that show it. A cell decides nothing itself: a move asks it to open, and when its delay has
// passed it opens, plays the animation of its own type and reports back to that move.

#include <cstdint>
#include <string>

#include "engine/core/KS_TRANSFORM3.h"
#include "engine/scene/G_ANIMATION.h"
#include "engine/scene/G_SPRITE.h"
#include "engine/scene/KC_BOT_LIST.h"

namespace KAV {

class gcCommand_Open;
class gcLevelLayout;

class gcElement {
public:
    // Told when the cell opens: the move that asked, the cell, and whether the tool matched.
    using Report = void (*)(gcCommand_Open* command, gcElement* cell, bool openedRight);

    gcElement(int32_t type, int32_t row, int32_t column);
    // Deletes a pending timer.
    ~gcElement();
    gcElement(const gcElement&) = delete;
    gcElement& operator=(const gcElement&) = delete;

    // Asks the cell to open after `delay` seconds of board updates (0: at the next one).
    // False, changing nothing, when it is open already or another request is pending.
    [[nodiscard]] bool OpenWithDelay(float delay, int32_t tool, gcCommand_Open* command,
                                     Report report);
    // Opens at once: the animation of the true type, then the report.
    void OpenNow();

    // Copies the layout's "square" and "cross" animations and selection sprites into the cell,
    // hangs them on the cell's transform and scales them to the cell.
    void AttachSprites(const gcLevelLayout& layout);
    // Drops the texture bindings of the two open animations.
    void DetachSprites();
    // Plays a copy of the animation over the cell, from its start.
    void PlayEffect(const G_ANIMATION& animation);
    // The effect sprite stops showing.
    void StopEffect() { effect.playing = false; }

    // The timer queue, then the three animations; once per board update.
    void Update();

    // "cross" gives the cross tool; every other text the square.
    [[nodiscard]] static int32_t TypeFromToolName(const std::string& name);

    [[nodiscard]] bool IsFilled() const;
    [[nodiscard]] bool HasPendingOpen() const { return !timers.IsEmpty(); }

    int32_t column = 0;
    int32_t row = 0;
    int32_t type = 0;
    KS_TRANSFORM3 transform;           // the cell's centre on screen
    gcCommand_Open* command = nullptr; // not owned
    Report report = nullptr;
    KC_BOT_LIST timers; // owned
    bool blocked = false;
    bool bonus = false;
    bool opened = false;
    bool openedRight = false;
    float cornerX = 0.0f;
    float cornerY = 0.0f;
    int32_t width = 0;
    int32_t height = 0;
    G_SPRITE selectionYes;
    G_SPRITE selectionNo;
    G_ANIMATION square;
    G_ANIMATION cross;
    G_ANIMATION effect;

private:
    static void OnOpenTimer(intptr_t cell);
    // Hangs the drawable on the cell and scales its frame to the cell size.
    void FitToCell(G_SPRITE& sprite);
};

} // namespace KAV
