#pragma once
// A fraction shown as a filled part over a background, both cut from the two halves of one
// texture (left the background, right the fill). The filled part starts at the left edge.

#include <pugixml.hpp>

#include "engine/gui/KC_BASEPROGRESS.h"
#include "engine/scene/G_SPRITE.h"

namespace KAV {

class KC_GUI_PROGRESS_BAR : public KC_BASEPROGRESS {
public:
    KC_GUI_PROGRESS_BAR();
    ~KC_GUI_PROGRESS_BAR() override;

    // False without "ID"; else the id, and both sprites read the element.
    bool ReadXml(const pugi::xml_node& element);

    void Draw() override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float alpha) override;
    void UpdateBar() override;

    [[nodiscard]] float Width() const { return m_width; }
    [[nodiscard]] float Height() const { return m_height; }
    [[nodiscard]] G_SPRITE& Background() { return m_background; }
    [[nodiscard]] G_SPRITE& Fill() { return m_fill; }

private:
    float m_width = -1.0f;
    float m_height = -1.0f;
    G_SPRITE m_background;
    G_SPRITE m_fill;
};

} // namespace KAV
