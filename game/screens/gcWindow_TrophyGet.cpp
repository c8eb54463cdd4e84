/*
 * Shows one waiting trophy per opening and holds a running level still meanwhile. Trophies queue
 * up through AddTrophyToShow; OnShowBegin takes the newest, fills texts, picture and bonus from it
 * and pauses the level, and OnHideEnd resumes the level if it was running before. Title and
 * description are drawn directly with shared fonts, while picture and bonus go through widgets
 * that may be absent.
 */
#include "game/screens/gcWindow_TrophyGet.h"

#include "engine/core/FormatWide.h"
#include "engine/gui/KC_GUI_IMAGE.h"
#include "engine/gui/KC_GUI_WLABEL.h"
#include "engine/scene/KCFontText.h"
#include "engine/services/G_TROPHY.h"
#include "game/screens/GameWindowFactory.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcScreenHost.h"

namespace KAV {

namespace {

void LoadFont(const pugi::xml_node& node, KS_FONT_REF& font, KS_VECTOR2& shift)
{
    // A missing node leaves the font and the shift untouched.
    if (!node)
        return;
    (void)font.Load(node, ScreenHost().Services().fonts);
    shift = KS_VECTOR2{};
    shift.Parse(node.attribute("shift").as_string());
}

} // namespace

void gcWindow_TrophyGet::AddTrophyToShow(G_TROPHY* trophy)
{
    if (trophy)
        m_pending.push_back(trophy);
}

void gcWindow_TrophyGet::OnGuiLoaded(const pugi::xml_node&)
{
    m_image = ScreenWindows::FindWidgetAs<KC_GUI_IMAGE>(*this, kImageId);
    m_bonusLabel = ScreenWindows::FindWidgetAs<KC_GUI_WLABEL>(*this, kBonusLabelId);
}

void gcWindow_TrophyGet::OnLoadSettings(const pugi::xml_node& settings)
{
    LoadFont(settings.child("fontTitle"), m_titleFont, m_titleShift);
    LoadFont(settings.child("fontDescription"), m_descriptionFont, m_descriptionShift);
}

void gcWindow_TrophyGet::OnShowBegin()
{
    // With nothing waiting, the earlier texts stay and the level is not paused.
    if (m_pending.empty())
        return;
    // Last in, first out: after adding A and then B, this show takes B and the next one A.
    const G_TROPHY* trophy = m_pending.back();
    m_pending.pop_back();
    m_title = ScreenWindows::Text(trophy->name);
    m_description = ScreenWindows::Text(trophy->desc);
    if (m_image) {
        m_image->SetTexture(trophy->imageOpen.TextureName());
        m_image->AcquireResources();
    }
    if (m_bonusLabel) {
        // The label's first text is the format. It is kept before the label is overwritten, or the
        // second show would find the first bonus number in place of the placeholder.
        if (m_bonusFormat.empty())
            m_bonusFormat = m_bonusLabel->Text();
        wchar_t buffer[kBonusCapacity] = {};
        (void)FormatWide(buffer, kBonusCapacity, m_bonusFormat, trophy->bonus);
        m_bonusLabel->SetWideText(buffer);
    }
    // Only a level that was running is resumed afterwards: one under the pause menu or the
    // shop waits for them.
    m_resumeOnHide = ScreenHost().IsLevelLoaded() && !ScreenHost().IsLevelPaused();
    // Must come after the test above, which would otherwise see the level paused by this very
    // command and never resume it.
    ScreenHost().ExecuteCommand("gameplay::pause");
}

void gcWindow_TrophyGet::OnHideEnd()
{
    // The level may have been unloaded while the pop-up was open, so its presence is checked
    // again.
    if (m_resumeOnHide && ScreenHost().IsLevelLoaded())
        ScreenHost().ExecuteCommand("gameplay::resume");
    m_resumeOnHide = false;
}

void gcWindow_TrophyGet::DrawText(const KS_FONT_REF& font, const KS_VECTOR2& shift,
                                  const std::wstring& text)
{
    // Covers a font that was not found as well as a pop-up that has shown no trophy yet.
    if (!font.font || text.empty())
        return;
    const KS_TRANSFORM3 world = GetTransform().GetWorld();
    // The fonts are shared: what this text needs is put back afterwards.
    const uint32_t color = font.font->color;
    const int32_t alignment = font.font->alignment;
    font.font->color = font.color;
    font.font->alignment = font.hotSpot;
    font.font->DrawVerbatim(world.position.x + shift.x, world.position.y + shift.y, text);
    font.font->color = color;
    font.font->alignment = alignment;
}

void gcWindow_TrophyGet::OnDraw()
{
    DrawText(m_titleFont, m_titleShift, m_title);
    DrawText(m_descriptionFont, m_descriptionShift, m_description);
}

void gcWindow_TrophyGet::OnButton(int32_t widgetId)
{
    if (widgetId == kCloseId)
        ScreenWindows::HideIfOpen("Trophy_Get", false);
}

namespace {

std::unique_ptr<KCWindow> MakeTrophyGet() { return std::make_unique<gcWindow_TrophyGet>(); }

const bool g_registered = RegisterFallbackWindow("GG_WINDOW_TROPHY_GET", &MakeTrophyGet);

} // namespace

} // namespace KAV
