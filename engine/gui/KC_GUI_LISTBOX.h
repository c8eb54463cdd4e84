#pragma once
// A list of one-line wide texts on a background panel, one row per fixed-height slot, the
// selected row drawn over a highlight in its own colour. A left click picks a row; while the
// pointer is over the list the up and down arrows move the selection. Rows are drawn
// verbatim; the list does not scroll.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/KC_GUI_OBJECT.h"
#include "engine/gui/KC_GUI_PANEL.h"
#include "engine/gui/KS_HIT_AREA.h"
#include "engine/scene/KCBitmapFont.h"
#include "engine/scene/KS_QUAD.h"

namespace KAV {

class KC_GUI_LISTBOX : public KC_GUI_OBJECT {
public:
    static constexpr uint32_t kNoRowLimit = std::numeric_limits<uint32_t>::max();
    static constexpr int32_t kAllRows = 99999;

    KC_GUI_LISTBOX(int32_t id, const std::string& highlightTexture, const std::string& panelTexture,
                   const std::string& sliderTexture, const std::string& fontTexture,
                   const std::string& fontName, float sliderDistance);
    ~KC_GUI_LISTBOX() override;

    void Draw() override;
    // The arrow keys, on their release; never reported.
    KS_GUI_EVENT* OnMouseUp() override;
    KS_GUI_EVENT* OnMouseDown() override;
    // The focus follows the pointer over the list; never reported.
    KS_GUI_EVENT* OnMouseMove() override;
    void SetSize(int32_t width, int32_t height) override;
    void AcquireResources() override;
    void ReleaseResources() override;
    void SetAlpha(float alpha) override;

    // No rows and no selection.
    void Clear();
    // Appends while fewer rows than the limit.
    void AddItem(const std::string& utf8);
    // Null when nothing valid is selected.
    [[nodiscard]] const std::wstring* GetSelectedText() const;
    [[nodiscard]] std::wstring GetFirstItemText() const;
    // The last row equal to the text becomes the selection; none leaves it.
    void SelectByText(const std::wstring& text);
    void SetVisibleCount(int32_t count);
    // Both text colours.
    void SetFontColor(uint32_t argb);
    void SetSelectedFontColor(uint32_t argb) { m_selectedColor = argb; }
    // A row background and the number of row slots drawn (0: all).
    void SetRowTexture(const std::string& name, int32_t count);

    [[nodiscard]] int32_t Selection() const { return m_selection; }
    void SetSelection(int32_t row) { m_selection = row; }
    [[nodiscard]] int32_t RowHeight() const { return m_rowHeight; }
    [[nodiscard]] int32_t DrawnRows() const { return m_drawnRows; }
    [[nodiscard]] const std::vector<std::wstring>& Rows() const { return m_rows; }
    [[nodiscard]] KC_GUI_PANEL& Panel() { return *m_panel; }
    [[nodiscard]] bool IsBuilt() const { return m_built; }

    uint32_t rowLimit = kNoRowLimit;
    int32_t textOffsetX = 0;
    int32_t textOffsetY = 0;

private:
    void Build(const pugi::xml_node& fontElement);
    void ColourFont(uint32_t argb);
    void PanelGeometry(float& width, float& height, float& x, float& y) const;

    std::string m_rowTextureName;
    std::string m_highlightTextureName;
    std::string m_fontTextureName;
    std::string m_sliderTextureName; // kept; nothing draws it
    std::string m_fontName;
    KS_TEXTURE* m_rowTexture = nullptr;
    KS_TEXTURE* m_highlightTexture = nullptr;
    KS_TEXTURE* m_fontTexture = nullptr;
    KS_HIT_AREA m_inputArea;
    bool m_built = false;
    int32_t m_drawnRows = 3;
    int32_t m_selection = 0;
    int32_t m_insetDivisor = 20;
    int32_t m_rowHeight = 0;
    std::unique_ptr<KC_GUI_PANEL> m_panel;
    std::unique_ptr<KCBitmapFont> m_font;
    uint32_t m_color = 0xFF000000;
    uint32_t m_selectedColor = 0xFF000000;
    std::unique_ptr<KS_QUAD> m_highlight;
    std::unique_ptr<KS_QUAD> m_row;
    KS_TRANSFORM3 m_highlightTransform;
    KS_TRANSFORM3 m_rowTransform;
    float m_sliderDistance = 0.0f; // kept; nothing uses it
    std::vector<std::wstring> m_rows;
};

} // namespace KAV
