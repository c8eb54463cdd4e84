/*
 * Edits one line of text at a caret and draws it glyph by glyph inside a box. The font and box
 * exist only after AcquireResources has got the font description and run Build; margins, colour,
 * initial text and alignment given earlier are kept in members and applied there. Placement is a
 * chain of transforms, widget to input area to text anchor, and alignment moves only the last. A
 * press reaches OnMouseDown, which either settles the focus or hands the key to HandleKey, and
 * MayInsert decides whether a typed character goes in.
 */
#include "engine/gui/KC_GUI_LINEBOX.h"

#include <algorithm>

#include "engine/core/StringUtils.h"
#include "engine/gui/GuiResources.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/window/KCInputState.h"

namespace KAV {

namespace {

enum : int {
    kKeyBackspace = 8,
    kKeyLeft = 37,
    kKeyRight = 39,
    kKeyDelete = 46,
};

// Keys that never insert, whatever text the system paired with them: backspace, enter,
// shift, control, caps lock, escape, end, home, the arrows, insert and delete.
bool NeverInserts(int code)
{
    switch (code) {
    case 8:
    case 13:
    case 16:
    case 17:
    case 20:
    case 27:
    case 45:
    case 46:
        return true;
    default:
        return code >= 35 && code <= 40;
    }
}

} // namespace

bool IsControlCharacter(wchar_t character)
{
    const auto code = static_cast<uint32_t>(character);
    // The cast to unsigned matters where wchar_t is signed: a negative value would otherwise pass
    // as being below 0x1F.
    return code <= 0x1F || code == 0x7F;
}

KC_GUI_LINEBOX::KC_GUI_LINEBOX(int32_t id, const std::string& boxTextureName,
                               const std::string& fontTextureName, const std::string& fontName)
    : KC_GUI_OBJECT(id), m_boxTextureName(boxTextureName), m_fontTextureName(fontTextureName),
      m_fontName(fontName)
{
    SetType(kGuiTypeLinebox);
    m_areaTransform.parent = &Transform();
    m_textTransform.parent = &m_areaTransform;
}

KC_GUI_LINEBOX::~KC_GUI_LINEBOX()
{
    ReleaseResources();
}

// --- geometry ---------------------------------------------------------------------------

void KC_GUI_LINEBOX::SetMargins(float left, float top, float right, float bottom)
{
    m_margins[0] = left;
    m_margins[1] = top;
    m_margins[2] = right;
    m_margins[3] = bottom;
    if (m_built)
        ApplyMargins();
}

// The input area is the box less its margins. Its transform hangs below the widget's with the
// pivot at the area's centre, so the area sits where the margins put it whatever the box's
// own placement.
void KC_GUI_LINEBOX::ApplyMargins()
{
    // A box 200 wide with margins 4 left and 24 right gives an area 172 wide whose centre is
    // shifted by (4 - 24) / 2 = -10, so it runs from -96 to 76 around the box's centre.
    const float width = m_box->Width() - m_margins[0] - m_margins[2];
    const float height = m_box->Height() - m_margins[1] - m_margins[3];
    m_inputArea.size1 = width;
    m_inputArea.size2 = height;
    m_areaTransform.pivot = {width / 2.0f, height / 2.0f, 0.0f};
    m_areaTransform.position = {(m_margins[0] - m_margins[2]) / 2.0f,
                                (m_margins[1] - m_margins[3]) / 2.0f, 0.0f};
    // The text anchor depends on the area's width, so it is worked out again; the stored codes 3,
    // 4 and 5 map back to themselves.
    SetAlignment(m_alignment);
}

void KC_GUI_LINEBOX::SetAlignment(int32_t code)
{
    if (!m_font || code < 0 || code > 8)
        return;
    const float halfWidth = m_inputArea.size1 / 2.0f;
    // Only the column of the code counts, and it is stored as the middle row's code: 0 and 6 both
    // become 3, 8 becomes 5. The anchor goes to the left edge, centre or right edge of the input
    // area.
    switch (code % 3) {
    case 0:
        m_alignment = 3;
        m_textTransform.position = {-halfWidth, 0.0f, 0.0f};
        break;
    case 2:
        m_alignment = 5;
        m_textTransform.position = {halfWidth, 0.0f, 0.0f};
        break;
    default:
        m_alignment = 4;
        m_textTransform.position = {0.0f, 0.0f, 0.0f};
        break;
    }
}

void KC_GUI_LINEBOX::SetFontColor(uint32_t argb)
{
    m_fontColor = argb;
    if (!m_font)
        return;
    KS_QUAD& quad = m_font->Quad();
    if (!quad.vertices)
        return;
    for (int i = 0; i < kQuadVertexCount; ++i)
        quad.vertices[i].color = argb;
}

int32_t KC_GUI_LINEBOX::TextWidth(const std::wstring& text) const
{
    return m_font ? m_font->LineWidth(text) : 0;
}

bool KC_GUI_LINEBOX::SetText(const std::wstring& text)
{
    if (!m_built)
        return false;
    if (text.size() > characterLimit)
        return false;
    const int32_t width = TextWidth(text);
    // A text exactly as wide as the area still fits here, whereas typing needs room to spare (see
    // MayInsert). Each refusal returns before m_text is touched, so the old text and caret stay.
    if (static_cast<float>(width) > m_inputArea.size1 || width > pixelLimit)
        return false;
    if (std::any_of(text.begin(), text.end(), IsControlCharacter))
        return false;
    m_text = text;
    m_caret = 0;
    return true;
}

// --- building and resources ------------------------------------------------------------

void KC_GUI_LINEBOX::Build(const pugi::xml_node& fontElement)
{
    m_font = std::make_unique<KCBitmapFont>(fontElement, m_fontTexture);
    m_font->spacing = letterSpacing;
    m_box = std::make_unique<KS_QUAD>();
    if (m_boxTexture)
        (void)m_box->InitFromTexture(m_boxTexture, &Transform());
    else
        m_box->SetTransform(&Transform());
    m_box->SetHotSpot(4, 0.0f, 0.0f);
    m_inputArea = KS_HIT_AREA::Rectangle(m_box->Width(), m_box->Height(), &m_areaTransform);
    m_alignment = 3;
    // Set before the calls below because SetText refuses an unbuilt box. The font and box must
    // exist by now too: SetAlignment returns without a font, and ApplyMargins reads the box's
    // size.
    m_built = true;
    SetFontColor(m_fontColor);
    ApplyMargins();
    // ApplyMargins has just anchored the text with code 3, so an initial code outside 0 to 8
    // leaves it left-aligned.
    SetAlignment(m_initialAlignment);
    if (!m_initialText.empty())
        (void)SetText(m_initialText);
}

void KC_GUI_LINEBOX::AcquireResources()
{
    // A missing or default texture is requested again on each call; a real one is kept and not
    // acquired twice.
    if (!m_boxTexture || m_boxTexture == GuiDefaultTexture())
        m_boxTexture = AcquireGuiTexture(m_boxTextureName);
    if (!m_fontTexture || m_fontTexture == GuiDefaultTexture())
        m_fontTexture = AcquireGuiTexture(m_fontTextureName);
    // Without a font description the box stays unbuilt, and the next call tries again.
    if (m_built) {
        (void)m_box->SetTexture(m_boxTexture);
        (void)m_font->Quad().SetTexture(m_fontTexture);
    } else if (pugi::xml_document* description = AcquireGuiXml(m_fontName)) {
        Build(description->child("font"));
        ReleaseGuiXml(description);
    }
    SetAlpha(Alpha());
}

void KC_GUI_LINEBOX::ReleaseResources()
{
    if (m_fontTexture)
        ReleaseGuiTexture(m_fontTexture);
    if (m_boxTexture)
        ReleaseGuiTexture(m_boxTexture);
    if (m_built) {
        (void)m_font->Quad().SetTexture(m_fontTexture);
        (void)m_box->SetTexture(m_boxTexture);
    }
}

void KC_GUI_LINEBOX::SetAlpha(float alpha)
{
    if (!m_built)
        return;
    SetQuadAlpha(*m_box, alpha);
    SetQuadAlpha(m_font->Quad(), alpha);
}

// --- drawing ------------------------------------------------------------------------------

void KC_GUI_LINEBOX::Draw()
{
    if (!m_built || !IsVisible())
        return;
    m_box->SubmitPlaced(m_box->transform);
    DrawText();
}

void KC_GUI_LINEBOX::DrawText()
{
    KS_QUAD& quad = m_font->Quad();
    // The parent of quad.transform is read and replaced below, so a quad without a transform goes
    // through SetTransform first.
    if (!quad.transform)
        quad.SetTransform(nullptr);
    KS_TRANSFORM3 textWorld = m_textTransform.GetWorld();
    // The copy already holds the world placement; keeping its parent would apply the ancestors a
    // second time.
    textWorld.parent = nullptr;
    KS_TRANSFORM3* const savedParent = quad.transform->parent;
    const int32_t savedAlignment = m_font->alignment;
    quad.transform->parent = &textWorld;
    m_font->alignment = m_alignment;

    const float x = static_cast<float>(m_font->AlignOffsetX(m_text));
    const float y = static_cast<float>(-TruncateToInt32(m_margins[3]));
    // Sum is the pen's distance from the start of the text: after glyphs advancing 8 and 6 with a
    // letter spacing of 1, the third is drawn at x + 16. The caret is not added to it, so the text
    // does not shift as the caret blinks.
    float sum = 0.0f;
    for (size_t i = 0; i < m_text.size(); ++i) {
        if (static_cast<int32_t>(i) == m_caret && m_caretVisible)
            (void)m_font->DrawChar(kCaret, x + sum - 2.0f, y);
        const int32_t advance = m_font->DrawChar(m_text[i], x + sum, y);
        sum += static_cast<float>(advance + letterSpacing);
    }
    // The loop stops before the position after the last character, so a caret there, or in an
    // empty text, is drawn here.
    if (m_caret == static_cast<int32_t>(m_text.size()) && m_caretVisible)
        (void)m_font->DrawChar(kCaret, x + sum - 2.0f, y);

    // textWorld is a local, so the quad must not keep pointing at it after the return.
    quad.transform->parent = savedParent;
    m_font->alignment = savedAlignment;
}

// --- input ------------------------------------------------------------------------------

KS_GUI_EVENT* KC_GUI_LINEBOX::Update()
{
    if (!HasFocus()) {
        m_caretVisible = false;
        return nullptr;
    }
    if (m_blinkTimer > 0.0f)
        m_blinkTimer -= g_frameDelta;
    // At most one flip per call: the timer restarts from the full blinkTime, and time overshot by
    // a long frame is dropped.
    if (m_blinkTimer <= 0.0f) {
        m_blinkTimer = blinkTime;
        m_caretVisible = !m_caretVisible;
    }
    return nullptr;
}

KS_GUI_EVENT* KC_GUI_LINEBOX::OnMouseDown()
{
    Event().code = kGuiEventNone;
    // Unless the focus is locked, a left press settles it both ways: inside the area takes it,
    // anywhere else gives it up.
    if (LeftButtonWentDown() && !pressFocusLocked) {
        const bool inside = m_built && m_inputArea.Contains(PointerX(), PointerY());
        SetFocusFlag(inside);
        if (inside)
            Event().code = kGuiEventPressed;
    } else if (HasFocus() && m_built) {
        HandleKey();
    }
    return RecordIfRaised();
}

void KC_GUI_LINEBOX::HandleKey()
{
    const int code = g_input ? g_input->lastCode : 0;
    // Any key restarts the blink with the caret shown, so it stays visible while the user types or
    // moves it.
    if (code != 0) {
        m_blinkTimer = blinkTime;
        m_caretVisible = true;
    }
    switch (code) {
    case kKeyBackspace:
        // With "abc" and the caret at 2 this removes the b and leaves the caret at 1. The caret
        // stays between 0 and the text's length in each of these cases.
        if (m_caret > 0) {
            m_text.erase(static_cast<size_t>(m_caret - 1), 1);
            --m_caret;
        }
        return;
    case kKeyLeft:
        if (m_caret > 0)
            --m_caret;
        return;
    case kKeyRight:
        if (m_caret < static_cast<int32_t>(m_text.size()))
            ++m_caret;
        return;
    case kKeyDelete:
        if (m_caret < static_cast<int32_t>(m_text.size()))
            m_text.erase(static_cast<size_t>(m_caret), 1);
        return;
    default:
        break;
    }
    const wchar_t character = g_input ? g_input->typed[0] : 0;
    if (!MayInsert(code, character))
        return;
    m_text.insert(static_cast<size_t>(m_caret), 1, character);
    ++m_caret;
    Event().code = kGuiEventValueChanged;
}

bool KC_GUI_LINEBOX::MayInsert(int code, wchar_t character) const
{
    if (character == 0 || character == L'\t' || IsControlCharacter(character))
        return false;
    if (m_text.size() >= characterLimit)
        return false;
    const int32_t width = TextWidth(m_text);
    if (width >= pixelLimit)
        return false;
    if (NeverInserts(code))
        return false;
    if (refusedCharacters.find(character) != std::wstring::npos)
        return false;
    // Room for two such characters is asked for, not one. In an area 192 wide, a character
    // advancing 10 with spacing 1 is refused at a text width of 170 (170 + 22 = 192 is not below
    // 192) and accepted at 169.
    const float needed = static_cast<float>(width) +
                         2.0f * static_cast<float>(m_font->CharAdvance(character) + letterSpacing);
    if (!(m_inputArea.size1 > needed))
        return false;
    return m_caret <= static_cast<int32_t>(m_text.size());
}

} // namespace KAV
