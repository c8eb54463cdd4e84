#pragma once
// How a platform game-centre service would report to the game. This build has no such
// service, so nothing calls it.

namespace KAV {

class KCGameCenter_Delegate {
public:
    virtual ~KCGameCenter_Delegate() = default;
    virtual void OnGameCenterResultA() {}
    virtual void OnGameCenterResultB() {}
};

} // namespace KAV
