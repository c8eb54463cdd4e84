#pragma once
// The board's layout record: the geometry of the loaded level (cell size, grid, blocks and
// the shift at each block boundary, the board's centre and the corners derived from it, the
// bonus count and the level's three sprites) and what the board takes from the gameplay
// effects file (named animations, the settings map and the selection font). One record lives
// as long as the gameplay; the board, its cells and the clue views point at it.

#include <cstdint>
#include <map>
#include <string>

#include <pugixml.hpp>

#include "engine/core/KCPropertyMap.h"
#include "engine/scene/G_ANIMATION.h"
#include "engine/scene/G_SPRITE.h"
#include "engine/scene/KS_FONT_REF.h"

namespace KAV {

class KCFontManager;

class gcLevelLayout {
public:
    // The largest grid side a level may have: far beyond any board a screen can show, and
    // it keeps a damaged file from asking for millions of cells.
    static constexpr int32_t kMaxCellsASide = 100;

    gcLevelLayout() = default;

    // Reads a level's "settings" node and derives the board geometry. Everything the level
    // describes is reset first, so nothing of the previous level survives. False when the
    // node, an attribute or a sprite child is missing, or when the geometry cannot hold a
    // board (a cell size or grid size below 1, a negative block size, more than
    // kMaxCellsASide cells a side). The grid size read stays for the caller's message.
    [[nodiscard]] bool Load(const pugi::xml_node& settings);
    [[nodiscard]] bool IsGridTooLarge() const
    {
        return columns > kMaxCellsASide || rows > kMaxCellsASide;
    }
    // The board's share of the effects file's root: "animations" (each bound at once),
    // "font_selected" and "settings". Parts that are absent leave what was there.
    void LoadEffects(const pugi::xml_node& effectsRoot, const KCFontManager* fonts);

    // The animation of that name, or null.
    [[nodiscard]] G_ANIMATION* FindAnimation(const std::string& name);
    [[nodiscard]] const G_ANIMATION* FindAnimation(const std::string& name) const;
    // A float of the settings map, or the fallback when the key is absent.
    [[nodiscard]] float SettingFloat(const std::string& key, float fallback) const;
    // Seconds between the openings of the cells of one move.
    [[nodiscard]] float OpenDelay() const { return SettingFloat("open_delay", 0.0f); }


    void BindSprites();
    void UnbindSprites();

    // The part of the board the cells take: the whole board, but for a grid that does not
    // fill its last block, which ends after its last cell and block line. The clue areas
    // and the highlight lines run along it.
    [[nodiscard]] int32_t CellsWidth() const;
    [[nodiscard]] int32_t CellsHeight() const;

    // 1. cell size
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    // 2. block shift, subtracted at every block boundary (negative: a gap)
    int32_t shiftX = 0;
    int32_t shiftY = 0;
    // 3. grid size in cells
    int32_t columns = 0;
    int32_t rows = 0;
    // 4. block size in cells; 0 on an axis means no blocks there
    int32_t blockColumns = 0;
    int32_t blockRows = 0;
    // 5. board size (derived)
    int32_t boardWidth = 0;
    int32_t boardHeight = 0;
    // 6. the board's centre on screen
    float positionX = 0.0f;
    float positionY = 0.0f;
    // 7. the board's top-left corner (derived)
    float boardOriginX = 0.0f;
    float boardOriginY = 0.0f;
    // 8. the point cells are laid out and looked up from (derived)
    float cellOriginX = 0.0f;
    float cellOriginY = 0.0f;
    // 9.
    uint32_t bonusCount = 0;
    // 10. (derived)
    int32_t blocksAcross = 0;
    int32_t blocksDown = 0;
    // 11.
    G_SPRITE blockSprite;
    G_SPRITE selectionYesSprite;
    G_SPRITE selectionNoSprite;
    // 12.-14. from the effects file
    std::map<std::string, G_ANIMATION> animations;
    KCPropertyMap settings;
    KS_FONT_REF selectionFont;

private:
    void ResetLevelPart();
    void DeriveGeometry();
};

} // namespace KAV
