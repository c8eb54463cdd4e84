#pragma once
// Help pages: a paged grid of pictures and texts with a page indicator and a close button.

#include <cstdint>
#include <memory>

#include "engine/gui/KCWindow.h"
#include "engine/gui/KIPagesDelegate.h"

namespace KAV {

class KCPages;

class gcWindow_Help : public KCWindow, public KIPagesDelegate {
public:
    static constexpr int32_t kCloseId = 2;

    gcWindow_Help();
    ~gcWindow_Help() override = default;

    void OnLoadXml(const pugi::xml_node& window) override;
    void OnGuiLoaded(const pugi::xml_node& gui) override;
    void OnButton(int32_t widgetId) override;

    [[nodiscard]] std::unique_ptr<KCPagesItem> CreateItem(const pugi::xml_node& node,
                                                          int32_t index) override;

    [[nodiscard]] KCPages& Grid() const { return *m_grid; }

private:
    KCPages* m_grid; // in the object list, which owns it
    int32_t m_pageNumberId = 0;
};

} // namespace KAV
