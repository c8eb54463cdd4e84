#pragma once
// The two highlight lines that cross at the cell where the selection ends: a row-wide line
// and a column-high one, shown while a selection is dragged or hovered (event 15) and hidden
// when it is dropped (event 16) or the pointer leaves the board (event 10).

#include <cstdint>

#include <pugixml.hpp>

#include "engine/core/gListener.h"
#include "engine/scene/G_SPRITE.h"

namespace KAV {

class KCEventDispatcher;
class gcElement;
namespace GEElement {
enum Type : int32_t;
}

class gcAmbientCursorLines : public gListener {
public:
    static constexpr int32_t kEventMouseLeftBoard = 10;
    static constexpr int32_t kEventSelectionExtended = 15;
    static constexpr int32_t kEventSelectionResetting = 16;

    explicit gcAmbientCursorLines(KCEventDispatcher* dispatcher);
    ~gcAmbientCursorLines();
    gcAmbientCursorLines(const gcAmbientCursorLines&) = delete;
    gcAmbientCursorLines& operator=(const gcAmbientCursorLines&) = delete;

    // The "highlight" element: "vertical" and "horisontal" texture names and "shift".
    [[nodiscard]] bool Load(const pugi::xml_node& element);
    void Layout();
    void MoveTo(gcElement* cell, GEElement::Type tool);
    void Hide();
    void BindTextures();
    void UnbindTextures();
    void Draw();

    bool visible = false;
    int32_t boardWidth = 0;
    int32_t boardHeight = 0;
    int32_t cellWidth = 0;
    int32_t cellHeight = 0;
    int32_t shiftX = 0; // read from the file, not used
    int32_t shiftY = 0;
    G_SPRITE horizontal;
    G_SPRITE vertical;

private:
    static void SizeLine(G_SPRITE& line, float width, float height, int32_t hotSpot);

    KCEventDispatcher* m_dispatcher; // not owned
};

} // namespace KAV
