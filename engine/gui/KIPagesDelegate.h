#pragma once
// What the owner of a paged grid takes part in: making the items, and hearing clicks, the
// start of a drag and page changes.

#include <cstdint>
#include <memory>

#include <pugixml.hpp>

namespace KAV {

class KCPagesItem;

class KIPagesDelegate {
public:
    virtual ~KIPagesDelegate() = default;

    // The item for a node of the grid configuration; null skips the node (and does not use
    // up the index).
    [[nodiscard]] virtual std::unique_ptr<KCPagesItem> CreateItem(const pugi::xml_node& node,
                                                                  int32_t index) = 0;
    virtual void OnItemClicked(KCPagesItem* item) {}
    virtual void OnSlideStarted() {}
    virtual void OnPageChanged(int32_t page) {}
};

} // namespace KAV
