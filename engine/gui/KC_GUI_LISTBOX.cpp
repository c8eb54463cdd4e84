/*
 * Holds rows of text with one selected index and draws the first of them over a background panel.
 * AcquireResources readies the textures and the panel, then runs Build once the font description
 * is there. Draw and OnMouseDown share m_rowHeight and PanelGeometry, so a click lands on the row
 * that was drawn under it; a change to one needs the same change in the other. OnMouseMove gives
 * the list the focus while the pointer is over it, and both clicks and arrow keys need that focus.
 */
#include "engine/gui/KC_GUI_LISTBOX.h"

#include <algorithm>

#include "engine/core/StringUtils.h"
#include "engine/core/Utf8.h"
#include "engine/gui/GuiResources.h"

namespace KAV {

namespace {

constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;

// Rows of a panel: a count below one would divide by zero, so it counts as one.
int32_t RowHeightOf(float panelHeight, int32_t rows)
{
    // The fraction is cut off: a panel 205 high with 10 rows gives 20, leaving 5 at the bottom.
    // More rows than pixels give 0, which OnMouseDown checks for.
    return TruncateToInt32(panelHeight / static_cast<float>(std::max(rows, 1)));
}

} // namespace

KC_GUI_LISTBOX::KC_GUI_LISTBOX(int32_t id, const std::string& highlightTexture,
                               const std::string& panelTexture, const std::string& sliderTexture,
                               const std::string& fontTexture, const std::string& fontName,
                               float sliderDistance)
    : KC_GUI_OBJECT(id), m_highlightTextureName(highlightTexture), m_fontTextureName(fontTexture),
      m_sliderTextureName(sliderTexture), m_fontName(fontName),
      m_panel(std::make_unique<KC_GUI_PANEL>(1, panelTexture)), m_sliderDistance(sliderDistance)
{
    SetType(kGuiTypeListbox);
    m_panel->Transform().parent = &Transform();
    // Rows and highlight hang from the list's own transform, so a panel dragged by itself would
    // slide away from them.
    m_panel->Drag().movable = false;
    m_highlightTransform.parent = &Transform();
    m_rowTransform.parent = &Transform();
}

KC_GUI_LISTBOX::~KC_GUI_LISTBOX()
{
    ReleaseResources();
}

// --- rows ---------------------------------------------------------------------------------

void KC_GUI_LISTBOX::Clear()
{
    m_rows.clear();
    // The old index would otherwise point into whatever rows are added next.
    m_selection = -1;
}

void KC_GUI_LISTBOX::AddItem(const std::string& utf8)
{
    // Rows past the limit are dropped without notice.
    if (m_rows.size() < rowLimit)
        m_rows.push_back(Utf8ToWide(utf8));
}

const std::wstring* KC_GUI_LISTBOX::GetSelectedText() const
{
    // An index that no longer fits the rows counts as no selection. The pointer returned leads
    // into m_rows, so use it before the rows change.
    if (m_selection < 0 || m_selection >= static_cast<int32_t>(m_rows.size()))
        return nullptr;
    return &m_rows[static_cast<size_t>(m_selection)];
}

std::wstring KC_GUI_LISTBOX::GetFirstItemText() const
{
    return m_rows.empty() ? std::wstring() : m_rows.front();
}

void KC_GUI_LISTBOX::SelectByText(const std::wstring& text)
{
    // The search does not stop at a match, so the last duplicate wins: "a" in the rows a, b, a
    // selects index 2. Without a match the selection stays as it was.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i] == text)
            m_selection = static_cast<int32_t>(i);
    }
}

void KC_GUI_LISTBOX::SetVisibleCount(int32_t count)
{
    m_drawnRows = count;
    // Until the panel has a quad only the count is kept, and Build derives the height from it.
    if (m_panel->Quad())
        m_rowHeight = RowHeightOf(m_panel->Quad()->Height(), count);
}

void KC_GUI_LISTBOX::ColourFont(uint32_t argb)
{
    if (!m_font || !m_font->Quad().vertices)
        return;
    for (int i = 0; i < kQuadVertexCount; ++i)
        m_font->Quad().vertices[i].color = argb;
}

void KC_GUI_LISTBOX::SetFontColor(uint32_t argb)
{
    m_color = argb;
    // Replaces a separate selected colour too, so selected and other rows look alike after this
    // call.
    m_selectedColor = argb;
    ColourFont(argb);
}

void KC_GUI_LISTBOX::SetRowTexture(const std::string& name, int32_t count)
{
    m_rowTextureName = name;
    // A count of 0 stands for no limit on the drawn rows. Build creates the row quad, so the name
    // has to be given before it runs.
    m_drawnRows = count == 0 ? kAllRows : count;
}

// --- building and resources ------------------------------------------------------------

void KC_GUI_LISTBOX::Build(const pugi::xml_node& fontElement)
{
    const float panelHeight = m_panel->Quad() ? m_panel->Quad()->Height() : 0.0f;
    m_rowHeight = RowHeightOf(panelHeight, m_drawnRows);
    m_font = std::make_unique<KCBitmapFont>(fontElement, m_fontTexture);
    ColourFont(m_color);
    if (!m_row && !m_rowTextureName.empty() && m_rowTexture) {
        m_row = std::make_unique<KS_QUAD>(m_rowTexture, &m_rowTransform);
        m_row->SetHotSpot(4, 0.0f, 0.0f);
        // A row texture sets the row height by its own size: a panel of 200 with 10 rows gives 20,
        // but a texture 24 high makes it 24.
        m_rowHeight = TruncateToInt32(m_row->Height());
    }
    m_highlight = std::make_unique<KS_QUAD>();
    if (m_highlightTexture)
        (void)m_highlight->InitFromTexture(m_highlightTexture, &m_highlightTransform);
    else
        m_highlight->SetTransform(&m_highlightTransform);
    m_highlight->SetHotSpot(4, 0.0f, 0.0f);
    const KS_QUAD* panel = m_panel->Quad();
    m_inputArea =
        KS_HIT_AREA::Rectangle(panel ? panel->Width() : 0.0f, panelHeight, &m_panel->Transform());
    m_built = true;
}

void KC_GUI_LISTBOX::AcquireResources()
{
    auto take = [](KS_TEXTURE*& texture, const std::string& name) {
        if (!texture || texture == GuiDefaultTexture())
            texture = AcquireGuiTexture(name);
    };
    take(m_highlightTexture, m_highlightTextureName);
    if (!m_rowTextureName.empty())
        take(m_rowTexture, m_rowTextureName);
    take(m_fontTexture, m_fontTextureName);
    // Has to come before Build, which takes the row height and the input area from the panel's
    // quad.
    m_panel->AcquireResourcesTree();
    if (m_built) {
        (void)m_highlight->SetTexture(m_highlightTexture);
        if (m_row)
            (void)m_row->SetTexture(m_rowTexture);
        (void)m_font->Quad().SetTexture(m_fontTexture);
    } else if (pugi::xml_document* description = AcquireGuiXml(m_fontName)) {
        Build(description->child("font"));
        ReleaseGuiXml(description);
    }
    SetAlpha(Alpha());
}

void KC_GUI_LISTBOX::ReleaseResources()
{
    // The loop works on the members themselves, so the quads below are handed whatever pointer
    // each release leaves there.
    for (KS_TEXTURE** texture : {&m_highlightTexture, &m_rowTexture, &m_fontTexture}) {
        if (*texture)
            ReleaseGuiTexture(*texture);
    }
    if (m_built) {
        (void)m_highlight->SetTexture(m_highlightTexture);
        if (m_row)
            (void)m_row->SetTexture(m_rowTexture);
        (void)m_font->Quad().SetTexture(m_fontTexture);
    }
    m_panel->ReleaseResourcesTree();
}

void KC_GUI_LISTBOX::SetAlpha(float alpha)
{
    // Each part is checked by itself, since none exists before the build and the row quad is
    // optional even after it.
    if (m_row)
        SetQuadAlpha(*m_row, alpha);
    if (m_highlight)
        SetQuadAlpha(*m_highlight, alpha);
    if (m_font)
        SetQuadAlpha(m_font->Quad(), alpha);
    m_panel->SetAlphaTree(alpha);
}

void KC_GUI_LISTBOX::SetSize(int32_t width, int32_t height)
{
    if (!m_built)
        return;
    m_inputArea.size1 = static_cast<float>(width);
    m_inputArea.size2 = static_cast<float>(height);
    m_rowHeight = RowHeightOf(static_cast<float>(height), m_drawnRows);
    m_panel->SetSize(width, height);
    if (!m_font)
        return;
    const auto lineHeight = static_cast<float>(m_font->LineHeight());
    // Row and highlight take the font's line height, not m_rowHeight, so gaps can show between
    // them.
    for (KS_QUAD* quad : {m_highlight.get(), m_row.get()}) {
        if (!quad)
            continue;
        SetQuadSize(*quad, static_cast<float>(width), lineHeight);
        quad->SetHotSpot(4, 0.0f, 0.0f);
    }
}

// --- drawing and input ------------------------------------------------------------------

void KC_GUI_LISTBOX::PanelGeometry(float& width, float& height, float& x, float& y) const
{
    const KS_QUAD* panel = m_panel->Quad();
    width = panel ? panel->Width() : 0.0f;
    height = panel ? panel->Height() : 0.0f;
    const KS_TRANSFORM3 world = m_panel->Transform().GetWorld();
    x = world.position.x;
    y = world.position.y;
}

void KC_GUI_LISTBOX::Draw()
{
    if (!m_built || !IsVisible())
        return;
    m_panel->Draw();
    float width = 0.0f, height = 0.0f, x = 0.0f, y = 0.0f;
    PanelGeometry(width, height, x, y);
    const int32_t w = TruncateToInt32(width);
    const int32_t h = TruncateToInt32(height);
    // Starts at the panel's left edge plus an inset of w / m_insetDivisor: for a width of 200 and
    // a divisor of 20 that is x - 90.
    const float textX = x - static_cast<float>(w / 2 - w / m_insetDivisor);
    // Puts the first line half a line height above its row's centre: a height of 200, rows of 20
    // and a line of 16 give y - 98, where the row's centre is y - 90.
    const float textY =
        y - static_cast<float>(h / 2 - m_rowHeight / 2 + (m_font ? m_font->LineHeight() : 0) / 2);
    const int32_t count = std::min(m_drawnRows, static_cast<int32_t>(m_rows.size()));
    for (int32_t i = 0; i < count; ++i) {
        // Offset of the row's centre from the panel's centre: at a height of 200 and rows of 20,
        // row 0 is at -90 and row 1 at -70. The quads hang from the list's transform, whereas the
        // text starts from world coordinates.
        const float rowY = static_cast<float>(i * m_rowHeight) - height / 2.0f +
                           static_cast<float>(m_rowHeight) / 2.0f;
        if (m_row)
            m_row->DrawAt(0.0f, rowY, 0.0f, 1.0f, 1.0f);
        const bool selected = i == m_selection;
        if (selected)
            m_highlight->DrawAt(0.0f, rowY, 0.0f, 1.0f, 1.0f);
        if (!m_font)
            continue;
        // All rows share the font's one quad, so its colour is set again before each line.
        ColourFont(selected ? m_selectedColor : m_color);
        m_font->Draw(
            textX + static_cast<float>(textOffsetX),
            static_cast<float>(TruncateToInt32(static_cast<float>(i * m_rowHeight) + textY) +
                               textOffsetY),
            m_rows[static_cast<size_t>(i)]);
    }
}

KS_GUI_EVENT* KC_GUI_LISTBOX::OnMouseMove()
{
    SetFocusFlag(m_built && m_inputArea.Contains(PointerX(), PointerY()));
    return nullptr;
}

KS_GUI_EVENT* KC_GUI_LISTBOX::OnMouseDown()
{
    Event().code = kGuiEventNone;
    if (!m_built || !HasFocus() || !LeftButtonWentDown() ||
        !m_inputArea.Contains(PointerX(), PointerY()))
        return nullptr;
    // Rows of no height (more slots than pixels) cannot be told apart: nothing is picked.
    if (m_rowHeight <= 0)
        return nullptr;
    float width = 0.0f, height = 0.0f, x = 0.0f, y = 0.0f;
    PanelGeometry(width, height, x, y);
    const int32_t row =
        TruncateToInt32((PointerY() - y + height / 2.0f) / static_cast<float>(m_rowHeight));
    m_selection = std::min(row, static_cast<int32_t>(m_rows.size()) - 1);
    return Raise(kGuiEventPressed);
}

KS_GUI_EVENT* KC_GUI_LISTBOX::OnMouseUp()
{
    if (!HasFocus())
        return nullptr;
    // Down stops at the last row and Up at row 0; from -1, Down goes to the first row, and in an
    // empty list it stays at -1.
    const int32_t last = static_cast<int32_t>(m_rows.size()) - 1;
    if (GuiKeyState(kKeyDown) == 255)
        m_selection = std::min(m_selection + 1, last);
    else if (GuiKeyState(kKeyUp) == 255)
        m_selection = std::max(m_selection - 1, 0);
    return nullptr;
}

} // namespace KAV
