#pragma once
// One trophy of the trophy grid: its open picture once unlocked, its closed one before,
// with name, description and bonus. It follows unlocks as they happen.

#include <cstdint>
#include <string>

#include "engine/core/gListener.h"
#include "engine/gui/KCPagesItem.h"

namespace KAV {

class G_TROPHY;
class KCEventDispatcher;
class KCStringTable;

class gcPagesItem_Trophy : public KCPagesItem, public gListener {
public:
    static constexpr int32_t kClosedImageId = 0;
    static constexpr int32_t kOpenImageId = 1;
    static constexpr int32_t kNameLabelId = 2;
    static constexpr int32_t kDescriptionLabelId = 3;
    static constexpr int32_t kBonusLabelId = 4;
    static constexpr int32_t kTrophyUnlockedEvent = -1;

    gcPagesItem_Trophy(const pugi::xml_node& node, int32_t index, const KCStringTable* strings);
    ~gcPagesItem_Trophy() override;

    void AcquireResources() override;
    void Refresh() override;
    void OnTrophyUnlocked(G_TROPHY* trophy);

    // The trophy the item's "trophy" property names; null when none does.
    [[nodiscard]] G_TROPHY* Trophy() const;
    [[nodiscard]] std::string TrophyName() const;

private:
    void ApplyVisibility();

    KCEventDispatcher* m_dispatcher;
};

} // namespace KAV
