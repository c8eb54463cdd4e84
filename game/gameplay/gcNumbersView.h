#pragma once
// Draws the clue numbers of one side of the board: the row numbers to its left (side 1) or
// the column numbers above it (side 0). Each number is drawn in one colour while open and in
// another once crossed, and a crossed number plays its cross-out animation over it. The
// placement follows the cells, block gaps included.

#include <cstdint>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/scene/G_ANIMATION.h"
#include "game/gameplay/gcNumbers.h"

namespace KAV {

class KCFontManager;
class KCFontText;

class gcNumbersView {
public:
    static constexpr int32_t kSideUp = 0;
    static constexpr int32_t kSideLeft = 1;

    explicit gcNumbersView(int32_t side);

    // Stores the geometry along the view's lines, then reads "font", "font_color",
    // "font_cross", "interval" and "shift_first" and the cross-out animation from the node.
    // False when the node or an attribute is missing.
    [[nodiscard]] bool Load(const pugi::xml_node& node, int32_t blockShift, int32_t cellSize,
                            int32_t lineCount, int32_t blockSize);
    void SetBoardOrigin(float x, float y);
    // Keeps the group lists and places every group's cross-out animation.
    void BuildSprites(std::vector<gcNumbers::Line>* groups);
    // Finds the named font; null (no numbers drawn) when the manager does not know it.
    void ResolveFont(const KCFontManager* fonts);
    // Drops the cross-out animations' texture bindings.
    void UnbindTextures();

    void Update();
    void DrawLeft();
    void DrawUp();
    void DrawAnimations();

    // Where the group at `index` of line `line` stands, in whole pixels.
    struct Place {
        float x = 0.0f;
        float y = 0.0f;
    };
    [[nodiscard]] Place PlaceOf(int32_t line, size_t index) const;
    // The place of number `index` of `count` on a line that runs at `along`.
    [[nodiscard]] Place PlaceAlong(float along, size_t count, size_t index) const;

    [[nodiscard]] int32_t Side() const { return m_side; }
    [[nodiscard]] bool CanDrawNumbers() const { return m_font && m_groups; }
    [[nodiscard]] KCFontText* Font() const { return m_font; }
    [[nodiscard]] uint32_t Color() const { return m_color; }
    [[nodiscard]] uint32_t CrossColor() const { return m_crossColor; }
    [[nodiscard]] const std::string& FontName() const { return m_fontName; }

private:
    // The line's coordinate along the view (y of a row, x of a column), block gaps included.
    [[nodiscard]] float LineStart(int32_t line) const;
    void Draw();

    int32_t m_side;
    KCFontText* m_font = nullptr;                     // not owned
    std::vector<gcNumbers::Line>* m_groups = nullptr; // not owned
    uint32_t m_crossColor = 0xFFFFFFFF;
    uint32_t m_color = 0xFFFFCC00;
    std::string m_fontName;
    G_ANIMATION m_template;
    float m_firstShiftX = 0.0f;
    float m_firstShiftY = 0.0f;
    int32_t m_interval = 10;
    float m_originX = 0.0f;
    float m_originY = 0.0f;
    int32_t m_blockShift = 0;
    int32_t m_cellSize = 0;
    int32_t m_lineCount = 0;
    int32_t m_blockSize = 0;
};

} // namespace KAV
