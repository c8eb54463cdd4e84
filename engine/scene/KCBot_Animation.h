#pragma once
// Plays a frame animation once it starts and ends when the animation stops (a looping one
// keeps it alive). It never calls back, and the finish message does nothing.

#include <memory>

#include "engine/core/KCPropertyMap.h"
#include "engine/scene/G_ANIMATION.h"
#include "engine/scene/KCBot.h"

namespace KAV {

class KCBot_Animation : public KCBot {
public:
    // The animation is not owned.
    KCBot_Animation(G_ANIMATION* animation, float delay) : KCBot(delay), m_animation(animation) {}

    // From the key "delay"; a missing key reads as 0.
    [[nodiscard]] static std::unique_ptr<KCBot_Animation> Create(const KCPropertyMap& map,
                                                                 G_ANIMATION* animation);

protected:
    void OnStart() override;
    int32_t OnTick(float frameDelta) override;
    void OnFinish() override {}

private:
    G_ANIMATION* m_animation;
};

} // namespace KAV
