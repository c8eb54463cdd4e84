/*
 * Moves the hint button between a shown and a hidden place and picks the picture for the current
 * count. A press starts a slide-out with a callback; when that move ends, SlideOutEnded turns the
 * stored pointer back into the object, the gameplay gets its request and the block is lifted. The
 * bots are given pointers to the sprites or their transforms and advance in Update; a reset and
 * the destructor delete them. Load must come before Show, which works out the hidden place from
 * the loaded position.
 */
#include "game/gameplay/gcControl_ButtonHint.h"

#include "engine/core/StringUtils.h"
#include "engine/render/KS_TEXTURE.h"
#include "engine/scene/KCFontText.h"
#include "engine/scene/KC_BOT_COLOR.h"
#include "engine/scene/KC_BOT_MOVE.h"
#include "engine/window/KCInputState.h"

namespace KAV {

gcControl_ButtonHint::gcControl_ButtonHint(intptr_t gameplay, HintCallback hintCallback,
                                           const gcGameplayServices* services)
    : gcControl_Base("hint", services), m_gameplay(gameplay), m_hintCallback(hintCallback)
{
    m_slideOutCallback.userData = reinterpret_cast<intptr_t>(this);
    m_slideOutCallback.function = &gcControl_ButtonHint::SlideOutEnded;
    if (m_button.transform)
        m_button.transform->parent = &Transform();
    if (m_hint.transform)
        m_hint.transform->parent = &Transform();
}

gcControl_ButtonHint::~gcControl_ButtonHint()
{
    m_bots.DeleteAll();
}

bool gcControl_ButtonHint::Load()
{
    pugi::xml_document* document = LoadDescription("hint_button");
    const pugi::xml_node element = document->document_element();
    LoadBackground(element);
    if (const pugi::xml_attribute speed = element.attribute("speed"))
        m_speed = AsciiToFloat(speed.value());
    if (const pugi::xml_attribute delay = element.attribute("delay"))
        m_delay = AsciiToFloat(delay.value());
    (void)m_hint.Load(element.child("hint"));
    if (m_hint.transform)
        m_hint.transform->parent = &Transform();
    if (const pugi::xml_node sprite = element.child("button_sprite")) {
        (void)m_button.Load(sprite);
        if (m_button.transform) {
            m_button.transform->parent = &Transform();
            // Both places start at the file's position; Show later moves the hidden one down by
            // the button's height.
            m_shownX = m_hiddenX = m_button.transform->position.x;
            m_shownY = m_hiddenY = m_button.transform->position.y;
        }
    }
    if (const pugi::xml_node font = element.child("font"))
        (void)m_font.Load(font, Services() ? Services()->fonts : nullptr);
    ReleaseDescription(document);
    return true;
}

void gcControl_ButtonHint::Draw()
{
    if (!IsVisible() || m_count == 0)
        return;
    gcControl_Base::Draw();
    m_hint.Draw();
    m_button.Draw();
    // A count that equals its own cell already has its figure in the picture. With 3 hints
    // StripCell gives 3 and drawing stops here; with 7 it gives 0, so the 7 is written on top.
    if (StripCell(m_count) == m_count || !m_font.font || !m_button.transform)
        return;
    const KS_TRANSFORM3 world = m_button.transform->GetWorld();
    KCFontText* font = m_font.font;
    // The font object is borrowed, so its colour and alignment are saved and put back, or other
    // text drawn with it would change too.
    const uint32_t color = font->color;
    const int32_t alignment = font->alignment;
    font->color = m_font.color;
    font->alignment = m_font.hotSpot;
    font->Draw(world.position.x, world.position.y, L"%i", m_count);
    font->color = color;
    font->alignment = alignment;
}

int32_t gcControl_ButtonHint::Update()
{
    m_bots.Update();
    return 0;
}

int32_t gcControl_ButtonHint::OnMouseDown(int32_t button)
{
    if (IsBlocked() || m_count == 0 || button != MOUSE_LEFT || !m_button.IsMouseOver())
        return 0;
    PlaySound("hint");
    SlideOut(true);
    return kInputTaken;
}

void gcControl_ButtonHint::Show()
{
    if (m_shown)
        return;
    gcControl_Base::Show();
    // Starting again from the shown place keeps repeated shows from adding up: with a shown y of
    // 500 and a height of 80 the hidden y is 580 every time.
    m_hiddenY = m_shownY;
    m_hint.BindTexture();
    m_button.BindTexture();
    if (m_button.texture && m_button.texture->width > 0) {
        // Needs the texture bound above, since the width comes from it: a strip 640 wide gives a
        // cell of 128. The height is left as it is.
        const float cellWidth = static_cast<float>(m_button.texture->width) / kStripCells;
        m_button.SetSize(cellWidth, m_button.Height());
    }
    m_button.SetHotSpotCode(4);
    ShowCountCell();
    m_hiddenY += m_button.Height();
    if (m_count != 0)
        SlideIn();
    else
        SlideOut(false);
}

void gcControl_ButtonHint::Hide()
{
    if (G_SPRITE* background = Background())
        background->UnbindTexture();
    m_button.UnbindTexture();
    m_hint.UnbindTexture();
    m_shown = false;
}

void gcControl_ButtonHint::Reset()
{
    // The running moves go without calling back (the slide-out of a press would ask for
    // its hint); the button then slides to where the count puts it. The base unblocks it.
    m_bots.DeleteAll();
    if (m_count != 0)
        SlideIn();
    else
        SlideOut(false);
}

int32_t gcControl_ButtonHint::StripCell(int32_t count)
{
    return count >= 1 && count < kStripCells ? count : 0;
}

void gcControl_ButtonHint::ShowCountCell()
{
    // Texture coordinates run from 0 to 1 over the strip, so count 3 shows 0.6 to 0.8, and count 5
    // or more falls back to 0 to 0.2.
    const float left = static_cast<float>(StripCell(m_count)) / kStripCells;
    m_button.SetTexel(left, 0.0f, left + 1.0f / kStripCells, 1.0f);
}

void gcControl_ButtonHint::SetHintCount(int32_t count)
{
    m_count = count;
    ShowCountCell();
    if (count != 0)
        SlideIn();
    else
        SlideOut(false);
}

void gcControl_ButtonHint::MoveButtonTo(float x, float y, bool withCallback)
{
    if (!m_button.transform)
        return;
    auto* move = new KC_BOT_MOVE(m_speed, 0.0f, m_button.transform, x, y, 0.0f, 0.0f);
    if (withCallback)
        move->SetCallback(m_slideOutCallback);
    m_bots.Add(move);
}

void gcControl_ButtonHint::SlideIn()
{
    m_bots.Add(NewBotColor(m_speed, &m_hint, kOpaque, 0.0f));
    MoveButtonTo(m_shownX, m_shownY, false);
}

void gcControl_ButtonHint::SlideOut(bool withCallback)
{
    // Only a press's slide-out blocks the button until its hint has been asked for. The
    // slide-out at no hints left blocks nothing (a button without hints takes no press
    // anyway), so a hint earned later can be used at once.
    if (withCallback)
        SetBlocked(true);
    m_bots.Add(NewBotColor(m_speed, &m_hint, kTransparent, 0.0f));
    MoveButtonTo(m_hiddenX, m_hiddenY, withCallback);
}

int gcControl_ButtonHint::SlideOutEnded(intptr_t button)
{
    reinterpret_cast<gcControl_ButtonHint*>(button)->OnSlideOutDone();
    return 0;
}

void gcControl_ButtonHint::OnSlideOutDone()
{
    if (!m_hintCallback)
        return;
    m_hintCallback(m_gameplay);
    // Lifted here only after the request has returned, so the slide-out's block still holds while
    // the gameplay is handling it.
    SetBlocked(false);
}

} // namespace KAV
