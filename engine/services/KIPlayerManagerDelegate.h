#pragma once
// What the owner of the player manager hears: the current player changed, and the profiles
// were loaded (or could not be). The reserved hooks keep the interface's slots; nothing
// calls them.

namespace KAV {

class KCPlayer;
class KCPlayerManager;

class KIPlayerManagerDelegate {
public:
    virtual void OnCurrentPlayerChanged(KCPlayerManager* manager, KCPlayer* player) = 0;
    virtual void ReservedHook1(void*, void*) {}
    virtual void ReservedHook2(void*, void*) {}
    virtual void OnPlayersLoaded(KCPlayerManager* manager) = 0;
    virtual void ReservedHook4(void*) {}

protected:
    ~KIPlayerManagerDelegate() = default;
};

} // namespace KAV
