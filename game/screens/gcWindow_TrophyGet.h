#pragma once
// The award pop-up: the newest trophy won, with its name, description, picture and bonus.
// Over a running level it pauses the level while it is open.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/KS_VECTOR.h"
#include "engine/gui/KCWindow.h"
#include "engine/scene/KS_FONT_REF.h"
#include "game/screens/gcTrophyAnnouncer.h"

namespace KAV {

class G_TROPHY;
class KC_GUI_IMAGE;
class KC_GUI_WLABEL;

class gcWindow_TrophyGet : public KCWindow, public gcTrophyAnnouncer {
public:
    static constexpr int32_t kCloseId = 1;
    static constexpr int32_t kImageId = 2;
    static constexpr int32_t kBonusLabelId = 3;
    static constexpr size_t kBonusCapacity = 200;

    gcWindow_TrophyGet() = default;
    ~gcWindow_TrophyGet() override = default;

    // A trophy to show; the next show takes the newest one.
    void AddTrophyToShow(G_TROPHY* trophy) override;

    void OnGuiLoaded(const pugi::xml_node& gui) override;
    void OnLoadSettings(const pugi::xml_node& settings) override;
    void OnShowBegin() override;
    void OnHideEnd() override;
    void OnDraw() override;
    void OnButton(int32_t widgetId) override;

    [[nodiscard]] const std::vector<G_TROPHY*>& Pending() const { return m_pending; }
    [[nodiscard]] const std::wstring& Title() const { return m_title; }
    [[nodiscard]] const std::wstring& Description() const { return m_description; }
    [[nodiscard]] bool ResumesOnHide() const { return m_resumeOnHide; }

private:
    void DrawText(const KS_FONT_REF& font, const KS_VECTOR2& shift, const std::wstring& text);

    std::wstring m_title;
    std::wstring m_description;
    std::wstring m_bonusFormat;
    KS_FONT_REF m_titleFont;
    KS_FONT_REF m_descriptionFont;
    KS_VECTOR2 m_titleShift;
    KS_VECTOR2 m_descriptionShift;
    KC_GUI_WLABEL* m_bonusLabel = nullptr;
    KC_GUI_IMAGE* m_image = nullptr;
    std::vector<G_TROPHY*> m_pending;
    // The level ran when the pop-up came; a level paused by a menu stays paused.
    bool m_resumeOnHide = false;
};

} // namespace KAV
