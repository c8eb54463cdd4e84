/*
 * Draws an extra line of text on top of the standard confirm window. OnLoadSettings() stores the
 * font's name and OnResourcesLoaded() looks it up, so they have to run in that order. Without a
 * font or a text, Draw() adds nothing.
 */
#include "game/screens/gcWindow_ConfirmEx.h"

#include "engine/gui/KCWindowCreatorMap.h"
#include "engine/scene/KCFontText.h"
#include "game/screens/ScreenWindows.h"

namespace KAV {

namespace {

const KCWindowCreatorMap::Creator g_registered =
    KCWindowCreatorMap::Register(gcWindow_ConfirmEx::kType, &gcWindow_ConfirmEx::Create);

constexpr int32_t kCentre = 4;

} // namespace

std::unique_ptr<KCWindow> gcWindow_ConfirmEx::Create()
{
    return std::make_unique<gcWindow_ConfirmEx>();
}

void gcWindow_ConfirmEx::OnLoadSettings(const pugi::xml_node& settings)
{
    m_fontName = settings.attribute("font_extra_text").value();
}

void gcWindow_ConfirmEx::OnResourcesLoaded()
{
    m_font = ScreenWindows::FindFont(m_fontName);
}

void gcWindow_ConfirmEx::Draw()
{
    KCWindow_Confirm::Draw();
    if (!m_font || m_extraText.empty())
        return;
    // Other windows may draw with the same registered font, so its state is put back after the
    // change of alignment.
    const ScreenWindows::FontStateGuard restore(*m_font);
    m_font->alignment = kCentre;
    const KS_VECTOR3& position = GetTransform().position;
    // A player's name is shown as it stands, never read as a format.
    m_font->DrawVerbatim(position.x + m_offsetX, position.y + m_offsetY, m_extraText);
}

} // namespace KAV
