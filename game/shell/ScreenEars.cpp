/*
 * Covers the empty margins around the picture with a repeating tile and an edge line.
 * LoadEarSprites has to succeed before DrawScreenEars shows anything, and the two global sprites
 * are shared by both. Each draw resizes the sprites for the desktop's current shape, taken from
 * the flags that ApplyFullscreen sets, so no size carries over from one frame to the next.
 */
#include "game/shell/ScreenEars.h"

#include <algorithm>
#include <cstdint>

#include "engine/app/KCEngine.h"
#include "engine/render/KCRenderer.h"
#include "engine/resources/KCResourceManager.h"
#include "game/shell/ScreenMode.h"
#include "game/shell/gcConfig.h"

namespace KAV {

std::unique_ptr<G_SPRITE> EarTileSprite;
std::unique_ptr<G_SPRITE> EarLineSprite;

namespace {

constexpr int kUpperLeft = 0;
constexpr int kUpperRight = 2;
constexpr int kLowerLeft = 6;

std::unique_ptr<G_SPRITE> MakeRepeatingSprite(const pugi::xml_node& node)
{
    auto sprite = std::make_unique<G_SPRITE>(node);
    // Both textures repeat: the bands are many times their size.
    sprite->renderState |= KCRenderer::kStateWrapU | KCRenderer::kStateWrapV;
    sprite->BindTexture();
    return sprite;
}

// Once at (x, y), unrotated and unscaled, anchored on `hotSpot`; the anchor stays.
void DrawAnchoredAt(G_SPRITE& sprite, int hotSpot, float x, float y)
{
    sprite.SetHotSpotCode(hotSpot);
    sprite.DrawAt(x, y, 0.0f, 1.0f, 1.0f);
}

void Resize(G_SPRITE& sprite, int width, int height)
{
    // The texture coordinates follow the new size, so the wrapped texture repeats across the band
    // instead of being stretched.
    sprite.SetSize(static_cast<float>(width), static_cast<float>(height));
    sprite.SetUVFromSize();
}

int TextureWidth(const G_SPRITE& sprite)
{
    return sprite.texture ? sprite.texture->width : 0;
}

int TextureHeight(const G_SPRITE& sprite)
{
    return sprite.texture ? sprite.texture->height : 0;
}

void DrawSideBands(G_SPRITE& tile, G_SPRITE& line, int64_t desktopWidth, int64_t desktopHeight)
{
    // The picture's width when its height fills the desktop, less the picture: both
    // margins. The tile is made wider than one margin so that it always reaches the edge.
    const int64_t scaledWidth = desktopWidth * kBaseHeight / desktopHeight;
    // A 1920 by 1080 desktop gives scaledWidth 1365 and margin 170, so the tile is drawn 510 wide.
    // An exact 4:3 desktop gives 0.
    const int margin = static_cast<int>(std::max<int64_t>((scaledWidth - kBaseWidth) / 2, 0));
    Resize(tile, 3 * margin, kBaseHeight);
    Resize(line, TextureWidth(line), kBaseHeight);
    // An upper-left anchor at x = 1024 lets the band grow to the right, out of the picture; an
    // upper-right anchor at x = 0 lets it grow to the left. The lines come after the tiles so that
    // they lie on top.
    DrawAnchoredAt(tile, kUpperLeft, kBaseWidth, 0.0f);
    DrawAnchoredAt(tile, kUpperRight, 0.0f, 0.0f);
    DrawAnchoredAt(line, kUpperLeft, kBaseWidth, 0.0f);
    DrawAnchoredAt(line, kUpperRight, 0.0f, 0.0f);
}

void DrawTopAndBottomBands(G_SPRITE& tile, G_SPRITE& line, int64_t desktopWidth,
                           int64_t desktopHeight)
{
    // Desktop pixels are used unscaled: 1280 by 1024 gives 128, while the visible margin is only
    // about 25 picture units, so the band reaches past the edge.
    const int margin = static_cast<int>(std::max<int64_t>((desktopHeight - kBaseHeight) / 2, 0));
    Resize(tile, kBaseWidth, margin);
    Resize(line, static_cast<int>(desktopWidth), TextureHeight(line));
    DrawAnchoredAt(tile, kUpperLeft, 0.0f, kBaseHeight);
    DrawAnchoredAt(tile, kLowerLeft, 0.0f, 0.0f);
    DrawAnchoredAt(line, kUpperLeft, 0.0f, kBaseHeight);
    DrawAnchoredAt(line, kLowerLeft, 0.0f, 0.0f);
}

} // namespace

bool LoadEarSprites()
{
    pugi::xml_document* document =
        g_resources ? g_resources->GetXmlByName(kEarSpritesName) : nullptr;
    if (!document)
        return false;
    const pugi::xml_node ear = document->document_element().child("ear");
    EarTileSprite = MakeRepeatingSprite(ear.child("ear_tile"));
    EarLineSprite = MakeRepeatingSprite(ear.child("ear_line"));
    g_resources->ReleaseXml(document);
    return true;
}

void DeleteEarSprites()
{
    EarTileSprite.reset();
    EarLineSprite.reset();
}

void DrawScreenEars(const gcConfig& config)
{
    if (!EarTileSprite || !EarLineSprite || !g_engine)
        return;
    if (IntOf(config.settings, "fullscreen") == 0 && !config.IsMobilePlatform())
        return;
    const int64_t desktopWidth = g_engine->desktopWidth;
    const int64_t desktopHeight = g_engine->desktopHeight;
    // The height test guards the division in DrawSideBands.
    if (ScreenIsWide && desktopHeight > 0)
        DrawSideBands(*EarTileSprite, *EarLineSprite, desktopWidth, desktopHeight);
    else if (ScreenIsTall)
        DrawTopAndBottomBands(*EarTileSprite, *EarLineSprite, desktopWidth, desktopHeight);
}

void DrawScreenEars()
{
    DrawScreenEars(gcConfig::Instance());
}

} // namespace KAV
