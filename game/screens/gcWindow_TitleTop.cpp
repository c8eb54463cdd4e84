/*
 * Draws two lines of text at an anchor widget and treats the lower one as a button. Loading reads
 * fonts, colours and shift, and once the resources are there the fonts are looked up again and the
 * lower line is measured for its hit box. Each mouse move picks the highlight or the normal
 * colour, and that colour doubles as the hover state a click relies on. The greeting is kept as a
 * copy of the current player's name, compared with the host on every update and rebuilt when they
 * differ.
 */
#include "game/screens/gcWindow_TitleTop.h"

#include <cmath>

#include "engine/core/KS_COLOR.h"
#include "engine/gui/KCWindowCreatorMap.h"
#include "engine/gui/KC_GUI_OBJECT.h"
#include "engine/scene/KCFontManager.h"
#include "engine/scene/KCFontText.h"
#include "engine/window/KCInputState.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcPlayer.h"
#include "game/screens/gcWindow_Players.h"

namespace KAV {

namespace {

const KCWindowCreatorMap::Creator g_registered =
    KCWindowCreatorMap::Register(gcWindow_TitleTop::kType, &gcWindow_TitleTop::Create);

constexpr int32_t kLeftButton = 1;
// The hit box's centre stands this share of a half line below the greeting's origin.
constexpr float kHitCentreShare = 0.7f;

float Truncated(float value)
{
    // Drops the fraction toward zero, so 12.8 becomes 12 and -12.8 becomes -12.
    return std::trunc(value);
}

void LoadFontRef(KS_FONT_REF& ref, const pugi::xml_node& node)
{
    // An empty manager stands in when the services have none, so Load is given a valid one either
    // way.
    static const KCFontManager noFonts;
    const KCFontManager* fonts = ScreenHost().Services().fonts;
    (void)ref.Load(node, fonts ? fonts : &noFonts);
}

} // namespace

std::unique_ptr<KCWindow> gcWindow_TitleTop::Create()
{
    return std::make_unique<gcWindow_TitleTop>();
}

void gcWindow_TitleTop::OnLoadSettings(const pugi::xml_node& settings)
{
    if (const pugi::xml_attribute highlight = settings.attribute("text_color_highlight")) {
        KS_COLOR parsed(m_highlightColor);
        parsed.ParseHex(highlight.value());
        m_highlightColor = parsed.ToUInt32();
    }
    if (const pugi::xml_attribute shift = settings.attribute("shift"))
        m_shift.Parse(shift.value());
    LoadFontRef(m_fontMed, settings.child("font_med"));
    LoadFontRef(m_fontBig, settings.child("font_big"));
    // Has to follow the loading of the medium font, whose colour it takes.
    m_normalColor = m_fontMed.color;
    m_currentColor = m_normalColor;
}

void gcWindow_TitleTop::OnGuiLoaded(const pugi::xml_node&)
{
    KC_GUI_OBJECT* anchor = FindWidget(kAnchorId);
    m_anchorWidget = anchor;
    m_anchor = anchor ? &anchor->Transform() : nullptr;
}

void gcWindow_TitleTop::OnResourcesLoaded()
{
    // The fonts may have been registered after the window was read.
    m_fontMed.font = ScreenWindows::FindFont(m_fontMed.fontName);
    m_fontBig.font = ScreenWindows::FindFont(m_fontBig.fontName);
    m_changeText = ScreenWindows::Text("title_txt_profile_change");
    // Without this font the sizes below keep their old values, which is harmless as CanDraw then
    // fails and no hit is tested.
    if (!m_fontMed.font)
        return;
    // Measured once here, not while drawing: a new text or font needs this method again.
    m_halfWidth = static_cast<float>(m_fontMed.font->LineWidth(m_changeText) / 2);
    m_halfLineHeight = static_cast<float>(m_fontMed.font->LineHeight()) / 2.0f;
}

void gcWindow_TitleTop::OnShowBegin()
{
    Refresh();
}

void gcWindow_TitleTop::Refresh()
{
    const gcPlayer* player = ScreenHost().CurrentPlayer();
    m_greetsPlayer = player != nullptr;
    if (player) {
        m_greeting = ScreenWindows::Text("title_txt_hello_profile");
        m_playerName = player->name;
    } else {
        m_greeting = ScreenWindows::Text("title_txt_hello");
        m_playerName.clear();
    }
}

bool gcWindow_TitleTop::GreetsCurrentPlayer() const
{
    const gcPlayer* player = ScreenHost().CurrentPlayer();
    // With a player, both the flag and the name must match; without one, the greeting must be the
    // nameless kind. A change from "Ann" to "Bob" or to nobody therefore gives false.
    return player ? m_greetsPlayer && player->name == m_playerName : !m_greetsPlayer;
}

void gcWindow_TitleTop::OnUpdate()
{
    // The player list deletes the current player without a word to anyone.
    if (!GreetsCurrentPlayer())
        Refresh();
}

bool gcWindow_TitleTop::CanDraw() const
{
    return m_anchor && m_fontMed.font && m_fontBig.font;
}

KS_VECTOR2 gcWindow_TitleTop::TextOrigin() const
{
    const KS_TRANSFORM3 world = m_anchor->GetWorld();
    return KS_VECTOR2{world.position.x + m_shift.x, world.position.y + m_shift.y};
}

uint32_t gcWindow_TitleTop::Faded(uint32_t argb) const
{
    // Needs the anchor widget, so call it only after CanDraw. An alpha byte of 128 under an anchor
    // at half alpha gives about 0.25; the colour bits pass through unchanged.
    const float alpha = static_cast<float>(argb >> 24) / 255.0f * m_anchorWidget->Alpha();
    return (static_cast<uint32_t>(AlphaByte(alpha)) << 24) | (argb & 0x00FFFFFFu);
}

void gcWindow_TitleTop::Draw()
{
    KCWindow::Draw();
    if (!CanDraw())
        return;
    const KS_VECTOR2 origin = TextOrigin();
    {
        // The inner scope puts this font's state back before the medium font is saved and changed,
        // which matters when both references name the same font.
        const ScreenWindows::FontStateGuard restore(*m_fontBig.font);
        m_fontBig.font->color = Faded(m_fontBig.color);
        m_fontBig.font->alignment = m_fontBig.hotSpot;
        // The name is an argument of the greeting, never part of the format.
        m_fontBig.font->Draw(origin.x, origin.y, m_greeting, m_playerName);
    }
    const ScreenWindows::FontStateGuard restore(*m_fontMed.font);
    m_fontMed.font->color = Faded(m_currentColor);
    m_fontMed.font->alignment = m_fontMed.hotSpot;
    m_fontMed.font->DrawVerbatim(
        origin.x, origin.y + static_cast<float>(m_fontBig.font->LineHeight()), m_changeText);
}

bool gcWindow_TitleTop::IsOverChangeLine(float x, float y) const
{
    if (!CanDraw())
        return false;
    const KS_VECTOR2 origin = TextOrigin();
    const float h = m_halfLineHeight;
    const float w = m_halfWidth;
    const float big = static_cast<float>(m_fontBig.font->LineHeight());
    const float centreY = origin.y + kHitCentreShare * h;
    return Truncated(origin.x - w) < x && x < Truncated(origin.x + w) &&
           Truncated(centreY - h) < y && y < Truncated(centreY + h + big);
}

KS_GUI_EVENT* gcWindow_TitleTop::OnMouseMove()
{
    // While the window moves or its input is off, the base class gets no move either and the
    // colour stays as it is.
    if (IsAnimating() || inputOff)
        return nullptr;
    KS_GUI_EVENT* event = KCWindow::OnMouseMove();
    const float x = g_mousePos ? static_cast<float>(g_mousePos[0]) : 0.0f;
    const float y = g_mousePos ? static_cast<float>(g_mousePos[1]) : 0.0f;
    m_currentColor = IsOverChangeLine(x, y) ? m_highlightColor : m_normalColor;
    return event;
}

KS_GUI_EVENT* gcWindow_TitleTop::OnMouseUp(int32_t code)
{
    KS_GUI_EVENT* event = KCWindow::OnMouseUp(code);
    // A window on its way out, or one whose input is off, takes no click.
    if (IsAnimating() || inputOff || !IsOpen())
        return event;
    // The click's own position is not tested: what counts is whether the last mouse move left the
    // line highlighted.
    if (code == kLeftButton && IsHighlighted())
        OnButton(kChangeId);
    return event;
}

void gcWindow_TitleTop::OnButton(int32_t widgetId)
{
    if (widgetId == kChangeId && IsHighlighted())
        ChangeProfile();
}

void gcWindow_TitleTop::OnDeactivate()
{
    // Drops the hover state too, so a click needs a new mouse move over the line first.
    m_currentColor = m_normalColor;
}

void gcWindow_TitleTop::ChangeProfile()
{
    // The callback ignores its data argument, so 0 is passed instead of a window.
    if (ScreenHost().CurrentPlayer())
        (void)ScreenWindows::Open(kPlayersWindow);
    else
        (void)gcWindow_Players::AskPlayerName(0, &OnNameForPlayers);
}

void gcWindow_TitleTop::OnNameForPlayers(intptr_t, bool ok, const std::wstring& name)
{
    if (ok && gcWindow_Players::CreateCurrentPlayer(name))
        (void)ScreenWindows::Open(kPlayersWindow);
}

} // namespace KAV
