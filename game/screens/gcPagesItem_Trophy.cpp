/*
 * Shows a trophy's texts and pictures in a grid item and swaps the pictures when the trophy is
 * unlocked. AcquireResources fills the widgets from the trophy the item names, while Refresh and
 * the unlock event only redo the visibility. The trophy is looked up by name at each use, so no
 * pointer to it is kept between calls. The item listens on the dispatcher from construction to
 * destruction.
 */
#include "game/screens/gcPagesItem_Trophy.h"

#include "engine/core/KCEventDispatcher.h"
#include "engine/core/Utf8.h"
#include "engine/gui/KC_GUI_IMAGE.h"
#include "engine/gui/KC_GUI_ROOT.h"
#include "engine/gui/KC_GUI_WLABEL.h"
#include "engine/services/G_TROPHY.h"
#include "engine/services/KCTrophyManager.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcScreenHost.h"

namespace KAV {

namespace {

using TrophyClosure = Closure<void(G_TROPHY*)>;

// Gives null when the item has no root, the id is not found or the widget is of another type, so
// callers need a single test.
template <typename T>
T* ItemWidget(const KCPagesItem& item, int32_t id)
{
    KC_GUI_ROOT* root = item.GetGuiRoot();
    if (!root)
        return nullptr;
    return dynamic_cast<T*>(root->Node().FindChild(id));
}

void ShowPicture(const KCPagesItem& item, int32_t id, const std::string& texture)
{
    if (auto* image = ItemWidget<KC_GUI_IMAGE>(item, id)) {
        image->SetTexture(texture);
        // The base class has already acquired its resources when this runs, so the newly named
        // texture is acquired here.
        image->AcquireResources();
    }
}

void SetItemLabel(const KCPagesItem& item, int32_t id, const std::wstring& text)
{
    if (auto* label = ItemWidget<KC_GUI_WLABEL>(item, id))
        label->SetWideText(text);
}

} // namespace

gcPagesItem_Trophy::gcPagesItem_Trophy(const pugi::xml_node& node, int32_t index,
                                       const KCStringTable* strings)
    : KCPagesItem(node, index, strings), m_dispatcher(ScreenHost().Services().dispatcher)
{
    // The handler is in place before the item registers, so an event cannot reach it without one.
    SetHandler(kTrophyUnlockedEvent, TrophyClosure::Bind<&gcPagesItem_Trophy::OnTrophyUnlocked>(this));
    if (m_dispatcher)
        m_dispatcher->AddListener(this);
}

gcPagesItem_Trophy::~gcPagesItem_Trophy()
{
    // The dispatcher was given a raw pointer to this item, which must be withdrawn before the item
    // goes. Using the stored m_dispatcher ensures it is the same dispatcher that took the
    // registration.
    if (m_dispatcher)
        m_dispatcher->RemoveListener(this);
}

std::string gcPagesItem_Trophy::TrophyName() const
{
    const KCProperty* name = GetProperty("trophy");
    return name ? name->GetText() : std::string();
}

G_TROPHY* gcPagesItem_Trophy::Trophy() const
{
    KCTrophyManager* trophies = ScreenHost().Services().trophies;
    const std::string name = TrophyName();
    return trophies && !name.empty() ? trophies->Find(name) : nullptr;
}

void gcPagesItem_Trophy::AcquireResources()
{
    KCPagesItem::AcquireResources();
    const G_TROPHY* trophy = Trophy();
    // An item naming no trophy shows its description as it stands.
    if (!trophy)
        return;
    SetItemLabel(*this, kNameLabelId, ScreenWindows::Text(trophy->name));
    SetItemLabel(*this, kDescriptionLabelId, ScreenWindows::Text(trophy->desc));
    SetItemLabel(*this, kBonusLabelId, Utf8ToWide(std::to_string(trophy->bonus)));
    ShowPicture(*this, kOpenImageId, trophy->imageOpen.TextureName());
    ShowPicture(*this, kClosedImageId, trophy->imageClose.TextureName());
    ApplyVisibility();
}

void gcPagesItem_Trophy::ApplyVisibility()
{
    const G_TROPHY* trophy = Trophy();
    if (!trophy)
        return;
    // Both pictures follow one flag, so exactly one is meant to show: unlocked gives widget 1
    // visible and widget 0 hidden, locked the reverse.
    SetGuiObjectVisible(kOpenImageId, trophy->unlocked);
    SetGuiObjectVisible(kClosedImageId, !trophy->unlocked);
}

void gcPagesItem_Trophy::Refresh()
{
    ApplyVisibility();
}

void gcPagesItem_Trophy::OnTrophyUnlocked(G_TROPHY* trophy)
{
    // The event carries whichever trophy was unlocked, so the item compares names and ignores the
    // others.
    if (trophy && trophy->name == TrophyName())
        ApplyVisibility();
}

} // namespace KAV
