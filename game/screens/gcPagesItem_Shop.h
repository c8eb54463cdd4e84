#pragma once
// One good of the shop: its name, annotation, price, picture and buy button, read from the
// store catalogue entry the current player may buy next. The buy button is usable only when
// the player can pay, the good is needed and, for goods of the level, a level runs.

#include <cstdint>
#include <string>

#include "engine/gui/KCPagesItem.h"

namespace KAV {

class KCStringTable;
class KC_GUI_OBJECT;

class gcPagesItem_Shop : public KCPagesItem {
public:
    static constexpr int32_t kBuyId = 1;
    static constexpr int32_t kNameLabelId = 2;
    static constexpr int32_t kAnnotationLabelId = 3;
    static constexpr int32_t kPriceLabelId = 4;
    static constexpr int32_t kImageId = 5;
    static constexpr int32_t kUnavailableId = 6;

    enum State : int32_t { kNormal = 0, kLoading = 1, kUnavailable = 2 };

    gcPagesItem_Shop(const pugi::xml_node& node, int32_t index, const KCStringTable* strings);
    ~gcPagesItem_Shop() override;

    void AcquireResources() override;
    void ReleaseResources() override;
    // Taken only when the buy button took the release.
    int32_t OnTouchUp(int32_t code) override;
    void Refresh() override;

    // Re-reads the catalogue entry and shows it.
    void ReadEntry();
    void ApplyTexts();
    void ApplyState(int32_t state);
    void SetBuyable(bool flag);

    [[nodiscard]] const std::string& Type() const { return m_type; }
    [[nodiscard]] int32_t Price() const { return m_price; }
    [[nodiscard]] const std::string& PriceText() const { return m_priceText; }
    [[nodiscard]] const std::wstring& Annotation() const { return m_annotation; }
    [[nodiscard]] const std::string& Image() const { return m_image; }
    [[nodiscard]] bool IsGameplayOnly() const { return m_gameplayOnly; }
    [[nodiscard]] bool IsAvailable() const { return m_available; }
    [[nodiscard]] int32_t State() const { return m_state; }
    // The buy button takes presses.
    [[nodiscard]] bool IsBuyable() const;

private:
    void CaptureDefaults();
    [[nodiscard]] bool IsNeeded() const;
    [[nodiscard]] KC_GUI_OBJECT* Widget(int32_t id) const;

    std::wstring m_defaultAnnotation;
    std::string m_defaultImage;
    std::string m_type;
    int32_t m_price = 0;
    std::string m_priceText;
    std::wstring m_annotation;
    std::string m_image;
    bool m_loaded = false;
    bool m_gameplayOnly = false;
    bool m_available = true;
    int32_t m_state = kNormal;
};

} // namespace KAV
