#pragma once
// What the game asks of the window that announces won trophies ("Trophy_Get"): the window
// class derives from this beside KCWindow, keeps the trophies handed to it and shows them one
// after another. The game enqueues the window after each hand-over.

namespace KAV {

class G_TROPHY;

class gcTrophyAnnouncer {
public:
    // The trophy stays the trophy list's; the window only points at it.
    virtual void AddTrophyToShow(G_TROPHY* trophy) = 0;

protected:
    ~gcTrophyAnnouncer() = default;
};

} // namespace KAV
