#pragma once
// The trophy screen: a paged grid of every trophy, open or closed, with its title window.

#include <cstdint>
#include <memory>

#include "engine/gui/KCWindow.h"
#include "engine/gui/KIPagesDelegate.h"

namespace KAV {

class KCPages;

class gcWindow_Trophy : public KCWindow, public KIPagesDelegate {
public:
    gcWindow_Trophy();
    ~gcWindow_Trophy() override = default;

    void OnLoadXml(const pugi::xml_node& window) override;
    void OnGuiLoaded(const pugi::xml_node& gui) override;
    void OnShowBegin() override;
    void OnShowEnd() override;
    void OnHideBegin() override;
    void OnHideEnd() override;
    void Refresh() override;
    void OnButton(int32_t) override {}

    [[nodiscard]] std::unique_ptr<KCPagesItem> CreateItem(const pugi::xml_node& node,
                                                          int32_t index) override;

    [[nodiscard]] KCPages& Grid() const { return *m_grid; }

private:
    // While the window moves only the current page is drawn; at rest the neighbours too, so
    // a swipe shows them.
    void SetPaged(bool paged);

    KCPages* m_grid; // in the object list, which owns it
    int32_t m_pageNumberId = 0;
};

} // namespace KAV
