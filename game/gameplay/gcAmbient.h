#pragma once
// The board's decoration: the block sprites and the frame, the two clue-area ears, the
// highlight lines, the error panel and the money counter. It is read from the ambient file at
// every level load, since its geometry follows the level's layout.

#include <cstdint>
#include <deque>
#include <string>

#include <pugixml.hpp>

#include "engine/scene/KS_FONT_REF.h"
#include "game/gameplay/gcAmbientCursorLines.h"
#include "game/gameplay/gcAmbientEar.h"
#include "game/gameplay/gcBlockGrid.h"
#include "game/gameplay/gcErrorPanel.h"

namespace KAV {

class KCEventDispatcher;
class KCFontManager;
class KCPropertyMap;
class gcLevelLayout;

class gcAmbient {
public:
    static constexpr float kLeftEarRotation = -1.5707964f;

    gcAmbient(gcLevelLayout* layout, KCEventDispatcher* dispatcher, const KCFontManager* fonts,
              const KCPropertyMap* gameplayFiles);
    gcAmbient(const gcAmbient&) = delete;
    gcAmbient& operator=(const gcAmbient&) = delete;

    // Reads the ambient file; the fatal load error "gameplay.ambient" when it cannot be had.
    [[nodiscard]] bool Load();
    // The parts of the file's root, for a document at hand.
    [[nodiscard]] bool LoadFrom(const pugi::xml_node& root);
    void Show();
    void Hide();
    void OnCommand(std::deque<std::string> tokens);

    void DrawBlocks();
    void DrawEar(gcAmbientEar& ear);
    void DrawCursorLines();
    void DrawOverlay();

    // The money counter.
    [[nodiscard]] bool LoadSunimeCounter(const pugi::xml_node& element);
    void SetMoney(int32_t money) { m_money = money; }
    void AddMoney(int32_t amount) { m_money += amount; }
    [[nodiscard]] int32_t Money() const { return m_money; }
    [[nodiscard]] bool HasMoneyCounter() const { return m_moneyEnabled; }

    [[nodiscard]] gcBlockGrid& BlockGrid() { return m_blockGrid; }
    [[nodiscard]] gcAmbientEar& LeftEar() { return m_leftEar; }
    [[nodiscard]] gcAmbientEar& UpEar() { return m_upEar; }
    [[nodiscard]] gcAmbientCursorLines& CursorLines() { return m_lines; }
    [[nodiscard]] gcErrorPanel& ErrorPanel() { return m_errorPanel; }

private:
    [[nodiscard]] bool LoadEars(const pugi::xml_node& root);
    [[nodiscard]] bool LoadHighlight(const pugi::xml_node& element);

    gcLevelLayout* m_layout; // not owned
    const KCFontManager* m_fonts;
    const KCPropertyMap* m_gameplayFiles;
    gcBlockGrid m_blockGrid;
    gcAmbientEar m_leftEar;
    gcAmbientEar m_upEar;
    gcAmbientCursorLines m_lines;
    gcErrorPanel m_errorPanel;
    bool m_moneyEnabled = false;
    int32_t m_money = 0;
    KS_FONT_REF m_moneyFont;
    int32_t m_moneyX = 0;
    int32_t m_moneyY = 0;
};

} // namespace KAV
