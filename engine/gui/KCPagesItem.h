#pragma once
// One entry of a paged grid: a small GUI tree with a size and a property map. Packs, levels,
// shop goods and trophies derive from it.

#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/core/KCPropertyMap.h"
#include "engine/core/KS_TRANSFORM3.h"
#include "engine/scene/KC_BASE.h"

namespace KAV {

class KC_GUI_ROOT;
class KCStringTable;
struct KS_GUI_EVENT;

class KCPagesItem : public KC_BASE {
public:
    // Index -1, no GUI.
    KCPagesItem();
    KCPagesItem(const pugi::xml_node& node, int32_t index, const KCStringTable* strings);
    ~KCPagesItem() override;

    // 1 update, 2 draw, 12 place at (x, y), 23 width, 24 height, 32 parent transform (data),
    // 47/48/49 touch (data = the button code), 50/51 resources, 56 refresh.
    int32_t OnMessage(int32_t message, float x, float y, float z, void* data) override;

    // Levels and packs release their data here.
    virtual void Unload() {}
    // The property of that name; null when the item's map has none.
    [[nodiscard]] virtual const KCProperty* GetProperty(const std::string& name) const;
    virtual void AcquireResources();
    virtual void ReleaseResources();
    virtual void Draw();
    virtual void Update() {}
    // -109 when a widget of the item took the release or it fell inside the item's size.
    virtual int32_t OnTouchUp(int32_t code);
    virtual int32_t OnTouchDown(int32_t code);
    virtual int32_t OnTouchMove();
    // The shop and trophy items re-read their state here.
    virtual void Refresh() {}

    // "size", the "GUI" tree (its labels localised through the table, when given) and the
    // "property" map.
    void LoadXml(const pugi::xml_node& node, const KCStringTable* strings);
    // The widget and its whole subtree; nothing without a GUI or such a widget.
    void SetGuiObjectVisible(int32_t widgetId, bool visible);

    [[nodiscard]] int32_t GetIndex() const { return m_index; }
    [[nodiscard]] int32_t GetWidth() const { return m_width; }
    [[nodiscard]] int32_t GetHeight() const { return m_height; }
    void SetSize(int32_t width, int32_t height);
    [[nodiscard]] KCPropertyMap& GetProperties() { return m_properties; }
    [[nodiscard]] KC_GUI_ROOT* GetGuiRoot() const { return m_guiRoot.get(); }
    [[nodiscard]] KS_TRANSFORM3& GetTransform() { return m_transform; }

private:
    int32_t m_index = -1;
    int32_t m_width = 0;
    int32_t m_height = 0;
    KCPropertyMap m_properties;
    std::unique_ptr<KC_GUI_ROOT> m_guiRoot;
    KS_TRANSFORM3 m_transform;
};

} // namespace KAV
