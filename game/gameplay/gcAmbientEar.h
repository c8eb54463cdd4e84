#pragma once
// One clue area beside the board (an "ear"): a background tiled along the board's edge, a
// narrow tick at every cell boundary and a wide one at the start and at every block boundary.
// The up ear runs along the top edge; the left ear is the same strip turned a quarter so that
// its axis runs upward along the left edge.

#include <cstdint>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/KS_TRANSFORM3.h"
#include "engine/scene/G_SPRITE.h"

namespace KAV {

class gcAmbientEar {
public:
    gcAmbientEar();
    gcAmbientEar(const gcAmbientEar&) = delete;
    gcAmbientEar& operator=(const gcAmbientEar&) = delete;

    // False when the element is missing. Sprites that are absent are not drawn.
    [[nodiscard]] bool Load(const pugi::xml_node& element, int32_t shift, int32_t step,
                            int32_t count, int32_t block);
    // The background covers length by depth, its texture repeating instead of stretching.
    void Layout(float length, float depth);
    void Show();
    void Hide();
    void Draw();

    // The local x of every tick and whether it is wide, in drawing order.
    struct Tick {
        float x;
        bool wide;
    };
    [[nodiscard]] std::vector<Tick> Ticks() const;

    KS_TRANSFORM3 transform;
    float halfShift = 0.0f;
    int32_t step = 0;
    int32_t count = 0;
    int32_t block = 0;
    // The board's blocks begin at the ear's far end: the left ear runs up from the board's
    // bottom, while the rows' blocks start at its top.
    bool blocksFromFarEnd = false;
    G_SPRITE background;
    G_SPRITE stick;
    G_SPRITE stickBlock;

private:
    void Adopt(G_SPRITE& sprite, int32_t hotSpot);
    // Whether tick i stands on a block boundary (or the board's edge).
    [[nodiscard]] bool IsBlockBoundary(int32_t i) const;
    void RepeatTexture();

    bool m_hasBackground = false;
    bool m_hasStick = false;
    bool m_hasStickBlock = false;
    float m_length = 0.0f;
    float m_depth = 0.0f;
};

} // namespace KAV
