/*
 * Draws a strip with a tiled background and a row of ticks, all placed in the strip's own space
 * through a shared parent transform. Load takes the cell metrics and the sprites, Layout stores
 * the background's extent, and Show binds the textures and lays the background out again. Draw
 * asks Ticks for the positions on every call, so a change to step, count, block or halfShift shows
 * at the next draw.
 */
#include "game/gameplay/gcAmbientEar.h"

#include <cmath>

#include "engine/render/KS_TEXTURE.h"

namespace KAV {

namespace {

// The render-state bits that repeat a texture along u and v.
constexpr uint32_t kRepeatUV = 0x8000 | 0x10000;

} // namespace

gcAmbientEar::gcAmbientEar()
{
    Adopt(background, 6);
    Adopt(stick, 7);
    Adopt(stickBlock, 7);
}

void gcAmbientEar::Adopt(G_SPRITE& sprite, int32_t hotSpot)
{
    sprite.SetHotSpotCode(hotSpot);
    if (sprite.transform)
        sprite.transform->parent = &transform;
}

bool gcAmbientEar::Load(const pugi::xml_node& element, int32_t shift, int32_t cellStep,
                        int32_t cellCount, int32_t cellsPerBlock)
{
    if (!element)
        return false;
    halfShift = static_cast<float>(shift) * 0.5f;
    step = cellStep;
    count = cellCount;
    block = cellsPerBlock;
    // Cleared first, so that a reload without one of the children no longer draws the sprite of
    // the previous load.
    m_hasBackground = m_hasStick = m_hasStickBlock = false;
    if (const pugi::xml_node node = element.child("background"))
        m_hasBackground = background.Load(node);
    if (const pugi::xml_node node = element.child("stick"))
        m_hasStick = stick.Load(node);
    if (const pugi::xml_node node = element.child("stickBlock"))
        m_hasStickBlock = stickBlock.Load(node);
    // Done again after the loads, so that the hot spots and the parent hold whatever loading did
    // to the sprites.
    Adopt(background, 6);
    Adopt(stick, 7);
    Adopt(stickBlock, 7);
    background.renderState |= kRepeatUV;
    return true;
}

void gcAmbientEar::Layout(float length, float depth)
{
    m_length = length;
    m_depth = depth;
    background.SetSize(length, depth);
    background.SetHotSpotCode(6);
    RepeatTexture();
}

void gcAmbientEar::RepeatTexture()
{
    const KS_TEXTURE* texture = background.texture;
    if (!texture || texture->width == 0 || texture->height == 0) {
        background.SetTexel(0.0f, 0.0f, 1.0f, 1.0f);
        return;
    }
    background.SetTexel(0.0f, 0.0f, std::trunc(m_length) / static_cast<float>(texture->width),
                        std::trunc(m_depth) / static_cast<float>(texture->height));
}

void gcAmbientEar::Show()
{
    if (m_hasBackground) {
        background.BindTexture();
        // The texture's size is needed for the tiling, so the stored extent is laid out anew once
        // the texture is bound.
        Layout(m_length, m_depth);
    }
    if (m_hasStick)
        stick.BindTexture();
    if (m_hasStickBlock)
        stickBlock.BindTexture();
}

void gcAmbientEar::Hide()
{
    background.UnbindTexture();
    stick.UnbindTexture();
    stickBlock.UnbindTexture();
}

bool gcAmbientEar::IsBlockBoundary(int32_t i) const
{
    // Guards the modulo below; without blocks only the first tick is wide.
    if (block == 0)
        return i == 0;
    // The board's far edge closes its last block with a block line also where the grid
    // does not fill that block.
    const int32_t fromStart = blocksFromFarEnd ? count - i : i;
    // With count 12 and block 5 the wide ticks are 0, 5, 10 and 12; counted from the far end they
    // are 0, 2, 7 and 12.
    return fromStart % block == 0 || fromStart == count;
}

// Half the shift is taken off before a wide tick and half after it, which centres the tick in the
// gap that a negative shift opens. With shift -2, step 20 and block 5, the wide ticks stand at 1
// and 103 and the narrow ones between them at 22, 42, 62 and 82.
std::vector<gcAmbientEar::Tick> gcAmbientEar::Ticks() const
{
    std::vector<Tick> ticks;
    float x = 0.0f;
    for (int32_t i = 0; i <= count; ++i) {
        if (IsBlockBoundary(i)) {
            x -= halfShift;
            ticks.push_back({x, true});
            x -= halfShift;
        } else {
            ticks.push_back({x, false});
        }
        x += static_cast<float>(step);
    }
    return ticks;
}

void gcAmbientEar::Draw()
{
    if (m_hasBackground)
        background.Draw();
    for (const Tick& tick : Ticks()) {
        G_SPRITE& sprite = tick.wide ? stickBlock : stick;
        if ((tick.wide && !m_hasStickBlock) || (!tick.wide && !m_hasStick) || !sprite.transform)
            continue;
        // One sprite serves all ticks of its kind, so its own position is put back after each
        // draw.
        const KS_VECTOR3 saved = sprite.transform->position;
        sprite.transform->position = KS_VECTOR3{tick.x, 0.0f, 0.0f};
        sprite.Draw();
        sprite.transform->position = saved;
    }
}

} // namespace KAV
