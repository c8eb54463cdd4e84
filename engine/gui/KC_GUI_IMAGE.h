#pragma once
// A sprite, possibly animated, inside a GUI tree; windows change its texture at run time.
// The sprite is placed by the widget's own transform.

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/gui/KC_GUI_OBJECT.h"
#include "engine/scene/G_ANIMATION.h"

namespace KAV {

class KC_GUI_IMAGE : public KC_GUI_OBJECT {
public:
    // Reads the id, the sprite and animation keys and the "HOT_SPOT" attribute (a name).
    explicit KC_GUI_IMAGE(const pugi::xml_node& element);
    ~KC_GUI_IMAGE() override;

    // Advances the animation.
    KS_GUI_EVENT* Update() override;
    void Draw() override;
    KS_GUI_EVENT* OnMouseUp() override { return RecordIfRaised(); }
    KS_GUI_EVENT* OnMouseDown() override { return RecordIfRaised(); }
    [[nodiscard]] float GetWidth() const override { return m_sprite->Width(); }
    [[nodiscard]] float GetHeight() const override { return m_sprite->Height(); }
    [[nodiscard]] KS_TEXTURE* GetTexture() const override { return m_sprite->texture; }
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float alpha) override;

    // Rebinds under the new name when a real texture is bound, else only takes the name.
    void SetTexture(const std::string& name);
    [[nodiscard]] G_ANIMATION& Sprite() { return *m_sprite; }

private:
    std::unique_ptr<G_ANIMATION> m_sprite;
};

} // namespace KAV
