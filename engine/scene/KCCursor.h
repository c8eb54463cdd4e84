#pragma once
// The mouse cursor's sprite, read from a small XML file whose first element names the
// picture in its child "file"; the hot spot is the picture's upper-left corner.

#include <memory>
#include <string>

#include "engine/scene/G_SPRITE.h"

namespace KAV {

class KCCursor {
public:
    // The game's cursor file.
    static constexpr const char* kDefaultFile = "data/share/main/other gCursor.xml";

    // Reads the file through the repository; false (the sprite left as it was) when it
    // is missing or names no picture element.
    [[nodiscard]] bool Load(const std::string& resourceName);
    // Null until loaded.
    [[nodiscard]] G_SPRITE* Sprite() const { return m_sprite.get(); }

private:
    std::unique_ptr<G_SPRITE> m_sprite;
};

} // namespace KAV
