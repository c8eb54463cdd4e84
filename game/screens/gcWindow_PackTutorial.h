#pragma once
// The list of the tutorial packs: a paged grid of pack cards under the title window
// "Tutorial_Title". A click selects the pack and opens its level list, whose levels start
// with their lessons. The cards are the window's own; the packs stay the pack manager's.

#include <cstdint>
#include <memory>

#include "engine/gui/KCPages.h"
#include "engine/gui/KCWindow.h"
#include "engine/gui/KIPagesDelegate.h"

namespace KAV {

class KCPagesItemData;

class gcWindow_PackTutorial : public KCWindow, public KIPagesDelegate {
public:
    static constexpr const char* kType = "TWindow_PackTutorial";
    static constexpr const char* kTitleWindow = "Tutorial_Title";

    gcWindow_PackTutorial();
    // Takes the grid out of the object list first: the window holds it by value.
    ~gcWindow_PackTutorial() override;

    [[nodiscard]] static std::unique_ptr<KCWindow> Create();

    void OnLoadXml(const pugi::xml_node& window) override;
    void OnGuiLoaded(const pugi::xml_node& gui) override;
    void OnLoadSettings(const pugi::xml_node&) override {}
    void OnShowBegin() override;
    void OnShowEnd() override;
    void OnHideBegin() override;
    void OnButton(int32_t) override {}

    // KIPagesDelegate: the cards are made from the packs, not from the grid file.
    [[nodiscard]] std::unique_ptr<KCPagesItem> CreateItem(const pugi::xml_node&, int32_t) override
    {
        return nullptr;
    }
    void OnItemClicked(KCPagesItem* item) override;

    [[nodiscard]] KCPages& GetGrid() { return m_grid; }

private:
    void AddPackCards();
    [[nodiscard]] static std::unique_ptr<KCPagesItem> MakeCard(const KCPagesItemData& pack,
                                                               int32_t index);

    KCPages m_grid;
    // The "gui" attribute of the "pages" node: the page indicator's widget id.
    int32_t m_pageNumberId = 0;
};

} // namespace KAV
