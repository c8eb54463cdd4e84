/*
 * Loads and draws what surrounds the puzzle's cells: block grid and border, two ears, cursor
 * lines, error panel and money counter. Load fetches the document that the gameplay files name,
 * and LoadFrom hands its children to the parts. Sizes and origin are read from the layout during
 * loading, so the layout must be filled in before. Show and Hide bind and unbind the textures
 * around the drawing, which is split into several calls so that the caller decides what comes
 * between them.
 */
#include "game/gameplay/gcAmbient.h"

#include "engine/core/KCPropertyMap.h"
#include "engine/core/StringUtils.h"
#include "engine/platform/FatalLoadError.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/scene/KCFontText.h"
#include "game/gameplay/gcLevelLayout.h"

namespace KAV {

gcAmbient::gcAmbient(gcLevelLayout* layout, KCEventDispatcher* dispatcher,
                     const KCFontManager* fonts, const KCPropertyMap* gameplayFiles)
    : m_layout(layout), m_fonts(fonts), m_gameplayFiles(gameplayFiles), m_blockGrid(layout),
      m_lines(dispatcher), m_errorPanel(dispatcher)
{}

bool gcAmbient::Load()
{
    const KCProperty* entry = m_gameplayFiles ? m_gameplayFiles->Find("ambient") : nullptr;
    pugi::xml_document* document =
        entry && g_resources ? g_resources->GetXmlByName(entry->GetText()) : nullptr;
    // A missing entry, no repository and a document that was not found all arrive here as null.
    // FatalLoadError is relied on not to return, since the document is used right after.
    if (!document)
        FatalLoadError("gameplay.ambient");
    // The result is kept aside so that the document is given back whether or not loading
    // succeeded.
    const bool loaded = LoadFrom(document->document_element());
    g_resources->ReleaseXml(document);
    return loaded;
}

bool gcAmbient::LoadFrom(const pugi::xml_node& root)
{
    m_blockGrid.Load(root.child("border"));
    // The chain stops at the first part that fails: without a usable highlight, neither the error
    // panel nor the counter is read.
    return LoadEars(root) && LoadHighlight(root.child("highlight")) &&
           m_errorPanel.Load(root.child("error_panel")) && LoadSunimeCounter(root.child("sunime"));
}

bool gcAmbient::LoadEars(const pugi::xml_node& root)
{
    const gcLevelLayout& layout = *m_layout;
    const pugi::xml_node left = root.child("left_ear");
    const pugi::xml_node up = root.child("up_ear");
    const int32_t leftSize = AsciiToInt(left.attribute("size").value());
    const int32_t upSize = AsciiToInt(up.attribute("size").value());
    // The left ear runs along the rows and takes the vertical measures; the upper one runs along
    // the columns and takes the horizontal ones.
    if (!m_leftEar.Load(left, layout.shiftY, layout.cellHeight, layout.rows, layout.blockRows) ||
        !m_upEar.Load(up, layout.shiftX, layout.cellWidth, layout.columns, layout.blockColumns))
        return false;
    m_leftEar.blocksFromFarEnd = true;
    // Along the cells: a last block the grid does not fill ends with them.
    const auto width = static_cast<float>(layout.CellsWidth());
    const auto height = static_cast<float>(layout.CellsHeight());
    m_upEar.Layout(width, static_cast<float>(upSize));
    m_upEar.transform.position = KS_VECTOR3{layout.boardOriginX, layout.boardOriginY, 0.0f};
    m_upEar.transform.rotation = KS_VECTOR3{};
    m_leftEar.Layout(height, static_cast<float>(leftSize));
    // The left ear is laid out as a strip as long as the cells are high, then placed at the far
    // end of that height and turned. With an origin y of 100 and a height of 300 it sits at y 400.
    m_leftEar.transform.position =
        KS_VECTOR3{layout.boardOriginX, layout.boardOriginY + height, 0.0f};
    m_leftEar.transform.rotation = KS_VECTOR3{0.0f, 0.0f, kLeftEarRotation};
    return true;
}

bool gcAmbient::LoadHighlight(const pugi::xml_node& element)
{
    if (!m_lines.Load(element))
        return false;
    const gcLevelLayout& layout = *m_layout;
    // Layout takes no arguments, so the sizes must be in the fields before it is called.
    m_lines.cellWidth = layout.cellWidth;
    m_lines.cellHeight = layout.cellHeight;
    m_lines.boardWidth = layout.CellsWidth();
    m_lines.boardHeight = layout.CellsHeight();
    m_lines.Layout();
    // Each line gets only the coordinate along its own length; the other one is left alone here.
    if (m_lines.horizontal.transform)
        m_lines.horizontal.transform->position.x = layout.boardOriginX;
    if (m_lines.vertical.transform)
        m_lines.vertical.transform->position.y = layout.boardOriginY;
    return true;
}

bool gcAmbient::LoadSunimeCounter(const pugi::xml_node& element)
{
    // Switched off first, so a load that fails leaves the counter hidden even if an earlier one
    // had succeeded.
    m_moneyEnabled = false;
    if (!element || !m_moneyFont.Load(element, m_fonts))
        return false;
    const pugi::xml_attribute pos = element.attribute("pos");
    if (!pos)
        return false;
    // Starts from the current position, so a number that ParseIntPair does not write keeps its old
    // value.
    KS_INT_PAIR at{m_moneyX, m_moneyY};
    ParseIntPair(pos.value(), at);
    m_moneyX = at.first;
    m_moneyY = at.second;
    m_moneyEnabled = true;
    return true;
}

void gcAmbient::Show()
{
    m_blockGrid.Show();
    m_leftEar.Show();
    m_upEar.Show();
    m_lines.BindTextures();
    m_errorPanel.BindTextures();
}

void gcAmbient::Hide()
{
    m_blockGrid.Hide();
    m_leftEar.Hide();
    m_upEar.Hide();
    m_lines.UnbindTextures();
    m_errorPanel.UnbindTextures();
}

void gcAmbient::OnCommand(std::deque<std::string> tokens)
{
    if (tokens.empty())
        return;
    // Copied, because pop_front destroys the string that front refers to. The panel receives only
    // the words after "errors"; commands with another first word are ignored.
    const std::string first = tokens.front();
    tokens.pop_front();
    if (first == "errors")
        m_errorPanel.OnCommand(tokens);
}

void gcAmbient::DrawBlocks()
{
    m_blockGrid.DrawBlocks();
}

void gcAmbient::DrawEar(gcAmbientEar& ear)
{
    ear.Draw();
}

void gcAmbient::DrawCursorLines()
{
    m_lines.Draw();
}

void gcAmbient::DrawOverlay()
{
    m_blockGrid.DrawBorder();
    m_errorPanel.Draw();
    if (!m_moneyEnabled || !m_moneyFont.font)
        return;
    KCFontText* font = m_moneyFont.font;
    // Set before each draw, since the font object keeps whatever its last user left in it.
    font->color = m_moneyFont.color;
    font->alignment = m_moneyFont.hotSpot;
    font->Draw(static_cast<float>(m_moneyX), static_cast<float>(m_moneyY), L"%i", m_money);
}

} // namespace KAV
