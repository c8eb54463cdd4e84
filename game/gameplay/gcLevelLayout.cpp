/*
 * Turns a level's XML settings into checked board geometry and holds the sprites, animations and
 * font the board is drawn with. Load clears what the previous level left, reads the attributes and
 * sprites, rejects sizes that cannot make a board, and only then derives block counts, board size
 * and corners. LoadEffects fills a separate part of the record, which the level reset leaves
 * alone, so it survives a change of level. Binding the level's sprites is a separate call that
 * Load does not make.
 */
#include "game/gameplay/gcLevelLayout.h"

#include <cstdlib>

#include "engine/core/StringUtils.h"
#include "engine/core/KS_VECTOR.h"
#include "engine/scene/KCFontManager.h"

namespace KAV {

namespace {

// Far beyond any real level, small enough that the board's width and height stay in 32 bits.
constexpr int kMaxLevelSide = 1000;
constexpr int kMaxLevelPixels = 1000;

// A missing attribute fails the load; a present one with fewer than two parts leaves the
// pair as it was.
bool ReadIntPair(const pugi::xml_node& node, const char* name, int32_t& first, int32_t& second)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        return false;
    // Seeded with the current values, so a number the parser does not write keeps its old value.
    // Load has just zeroed the members, so an unread cell or grid size stays 0 and is refused by
    // the range check.
    KS_INT_PAIR pair{first, second};
    ParseIntPair(attribute.value(), pair);
    first = pair.first;
    second = pair.second;
    return true;
}

bool ReadFloatPair(const pugi::xml_node& node, const char* name, float& first, float& second)
{
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        return false;
    KS_VECTOR2 pair{first, second};
    pair.Parse(attribute.value());
    first = pair.x;
    second = pair.y;
    return true;
}

bool ReadSprite(const pugi::xml_node& settings, const char* name, G_SPRITE& sprite)
{
    const pugi::xml_node node = settings.child(name);
    return node && sprite.Load(node);
}

// Whole blocks along an axis, the last one possibly not filled by the grid.
int32_t BlocksAlong(int32_t cells, int32_t blockCells)
{
    // 12 cells in blocks of 5 give 2 + 1 = 3 blocks, 10 cells give exactly 2. The block size must
    // not be 0; DeriveGeometry tests that before each call.
    return cells / blockCells + (cells % blockCells != 0 ? 1 : 0);
}

} // namespace

// The sprites are unbound first, while the old objects still exist. After the assignments at the
// end, UnbindSprites would only reach the fresh, empty ones.
void gcLevelLayout::ResetLevelPart()
{
    UnbindSprites();
    cellWidth = cellHeight = 0;
    shiftX = shiftY = 0;
    columns = rows = 0;
    blockColumns = blockRows = 0;
    boardWidth = boardHeight = 0;
    positionX = positionY = 0.0f;
    boardOriginX = boardOriginY = 0.0f;
    cellOriginX = cellOriginY = 0.0f;
    bonusCount = 0;
    blocksAcross = blocksDown = 0;
    blockSprite = G_SPRITE();
    selectionYesSprite = G_SPRITE();
    selectionNoSprite = G_SPRITE();
}

bool gcLevelLayout::Load(const pugi::xml_node& node)
{
    ResetLevelPart();
    if (!node)
        return false;
    // Reading stops at the first missing attribute. Members read before it keep their new values,
    // so after a false return the record is a partial one with its derived fields still 0.
    if (!ReadIntPair(node, "elSize", cellWidth, cellHeight) ||
        !ReadIntPair(node, "grid", columns, rows) ||
        !ReadIntPair(node, "block", blockColumns, blockRows) ||
        !ReadIntPair(node, "shiftBlock", shiftX, shiftY) ||
        !ReadFloatPair(node, "position", positionX, positionY))
        return false;
    const pugi::xml_attribute bonuses = node.attribute("bonuses");
    if (!bonuses)
        return false;
    ParseUInt(bonuses.value(), bonusCount);
    if (!ReadSprite(node, "block", blockSprite) ||
        !ReadSprite(node, "selection_yes", selectionYesSprite) ||
        !ReadSprite(node, "selection_no", selectionNoSprite))
        return false;
    // Without a cell size no cell can be found under the pointer; without a grid there is
    // no picture; a negative block size has no meaning.
    if (cellWidth < 1 || cellHeight < 1 || columns < 1 || rows < 1 || blockColumns < 0 ||
        blockRows < 0)
        return false;
    // Sizes no screen could show are a damaged file, and would overflow the board's sums.
    if (cellWidth > kMaxLevelPixels || cellHeight > kMaxLevelPixels ||
        IsGridTooLarge() || blockColumns > kMaxLevelSide ||
        blockRows > kMaxLevelSide || std::abs(shiftX) > kMaxLevelPixels ||
        std::abs(shiftY) > kMaxLevelPixels)
        return false;
    // The limits above keep the products in range: at most 100 cells in blocks of at most 1000
    // round up to at most 1099 cells, and at 1000 pixels each that is about 1.1 million.
    DeriveGeometry();
    return true;
}

void gcLevelLayout::DeriveGeometry()
{
    // A block size of 0 skips the division and leaves the block count at the 0 set by the reset.
    if (blockColumns != 0)
        blocksAcross = BlocksAlong(columns, blockColumns);
    if (blockRows != 0)
        blocksDown = BlocksAlong(rows, blockRows);
    // Whole blocks are counted even when the grid ends inside the last one, and there is one more
    // block line than blocks. With 10 columns, blocks of 5, cells of 20 and a shift of -2, the
    // width is 2 * 5 * 20 + 3 * 2 = 206.
    boardWidth = blocksAcross * blockColumns * cellWidth - (blocksAcross + 1) * shiftX;
    boardHeight = blocksDown * blockRows * cellHeight - (blocksDown + 1) * shiftY;
    boardOriginX = positionX - static_cast<float>(boardWidth) * 0.5f;
    boardOriginY = positionY - static_cast<float>(boardHeight) * 0.5f;
    // With a shift of -2 this point lies 2 pixels inside the board's corner, past the outer block
    // line.
    cellOriginX = boardOriginX - static_cast<float>(shiftX);
    cellOriginY = boardOriginY - static_cast<float>(shiftY);
}

namespace {

// The board's length along one axis less the cells a last block lacks.
int32_t CellsLength(int32_t board, int32_t cells, int32_t blockCells, int32_t blocks,
                    int32_t cellSize)
{
    if (blockCells == 0)
        return board;
    // With 12 cells of 20 pixels in 3 blocks of 5, the last block lacks 3 cells, so 60 pixels come
    // off the board's length.
    return board - (blocks * blockCells - cells) * cellSize;
}

} // namespace

int32_t gcLevelLayout::CellsWidth() const
{
    return CellsLength(boardWidth, columns, blockColumns, blocksAcross, cellWidth);
}

int32_t gcLevelLayout::CellsHeight() const
{
    return CellsLength(boardHeight, rows, blockRows, blocksDown, cellHeight);
}

void gcLevelLayout::LoadEffects(const pugi::xml_node& root, const KCFontManager* fonts)
{
    for (const pugi::xml_node& node : root.child("animations").children()) {
        if (node.type() != pugi::node_element)
            continue;
        G_ANIMATION animation;
        (void)animation.Load(node);
        // A repeated name reuses the entry already in the map, so its old texture is unbound
        // before the new animation replaces it. Binding is done on the stored copy, not on the
        // local one that ends with the loop step.
        G_ANIMATION& stored = animations[node.attribute("name").value()];
        stored.UnbindTexture();
        stored = animation;
        stored.BindTexture();
    }
    if (const pugi::xml_node font = root.child("font_selected"))
        (void)selectionFont.Load(font, fonts);
    if (const pugi::xml_node values = root.child("settings"))
        settings.LoadXml(values);
}

G_ANIMATION* gcLevelLayout::FindAnimation(const std::string& name)
{
    // Looked up with find, because the map's index operator would add an empty animation for an
    // unknown name. The pointer stays good while other names are added, as map entries do not
    // move.
    const auto found = animations.find(name);
    return found == animations.end() ? nullptr : &found->second;
}

const G_ANIMATION* gcLevelLayout::FindAnimation(const std::string& name) const
{
    const auto found = animations.find(name);
    return found == animations.end() ? nullptr : &found->second;
}

float gcLevelLayout::SettingFloat(const std::string& key, float fallback) const
{
    // The fallback stands in only for an absent key; a key that is present with the value 0 gives
    // 0.
    const KCProperty* property = settings.Find(key);
    return property ? property->GetFloat() : fallback;
}

void gcLevelLayout::BindSprites()
{
    blockSprite.BindTexture();
    selectionYesSprite.BindTexture();
    selectionNoSprite.BindTexture();
}

void gcLevelLayout::UnbindSprites()
{
    blockSprite.UnbindTexture();
    selectionYesSprite.UnbindTexture();
    selectionNoSprite.UnbindTexture();
}

} // namespace KAV
