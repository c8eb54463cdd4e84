/*
 * Fills one shop entry's widgets from the store catalogue and decides whether its buy button takes
 * presses. ReadEntry is the centre: it looks up the entry for the item's type, fills the text,
 * price and picture members, then has ApplyTexts and ApplyState push them to the widgets.
 * ApplyState ends in SetBuyable, which combines the state with what the player and the running
 * level allow. The constructor and Refresh both go through ReadEntry, and m_loaded pairs each
 * acquisition of resources with one release.
 */
#include "game/screens/gcPagesItem_Shop.h"

#include "engine/core/KCStringTable.h"
#include "engine/core/StringUtils.h"
#include "engine/core/Utf8.h"
#include "engine/gui/KC_GUI_BUTTON5.h"
#include "engine/gui/KC_GUI_IMAGE.h"
#include "engine/gui/KC_GUI_ROOT.h"
#include "engine/gui/KC_GUI_WLABEL.h"
#include "engine/scene/KC_BASE.h"
#include "engine/services/KCStoreItem.h"
#include "engine/services/KC_IGP_MANAGER.h"
#include "engine/services/KS_IGP_PRODUCT.h"
#include "game/screens/ScreenWindows.h"
#include "game/screens/gcPlayer.h"
#include "game/screens/gcScreenHost.h"

namespace KAV {

gcPagesItem_Shop::gcPagesItem_Shop(const pugi::xml_node& node, int32_t index,
                                   const KCStringTable* strings)
    : KCPagesItem(node, index, strings),
      m_type(node.attribute("type").as_string()),
      m_gameplayOnly(node.attribute("gameplayonly").as_bool(false))
{
    // The defaults must be taken before ReadEntry runs, since ReadEntry writes catalogue values
    // over the same label and image.
    if (GetGuiRoot())
        CaptureDefaults();
    ReadEntry();
}

gcPagesItem_Shop::~gcPagesItem_Shop()
{
    // In a destructor this call resolves to this class's own version, and m_loaded makes it do
    // nothing when no resources are held.
    ReleaseResources();
}

KC_GUI_OBJECT* gcPagesItem_Shop::Widget(int32_t id) const
{
    KC_GUI_ROOT* root = GetGuiRoot();
    return root ? root->Node().FindChild(id) : nullptr;
}

void gcPagesItem_Shop::CaptureDefaults()
{
    if (const auto* annotation = dynamic_cast<KC_GUI_WLABEL*>(Widget(kAnnotationLabelId)))
        m_defaultAnnotation = annotation->Text();
    if (auto* image = dynamic_cast<KC_GUI_IMAGE*>(Widget(kImageId)))
        m_defaultImage = image->Sprite().TextureName();
}

void gcPagesItem_Shop::ReadEntry()
{
    const KCStoreItem* entry = ScreenHost().FindStoreItemForPlayer(m_type);
    int32_t state = kNormal;
    if (entry) {
        m_annotation = ScreenWindows::Text(entry->GetText("annotation"));
        m_price = AsciiToInt(entry->GetText("price"));
        m_priceText = IntToString(m_price);
        m_image = entry->GetText("image");
        const std::string productName = entry->GetText("inapp");
        // In the in-app edition a found product replaces only the text of the price. With a
        // catalogue price of 50, m_price stays 50 while m_priceText becomes the product's own
        // text.
        if (ScreenWindows::IsInappEdition() && !productName.empty()) {
            KC_IGP_MANAGER* purchases = ScreenHost().Services().purchases;
            const KS_IGP_PRODUCT* product =
                purchases ? purchases->FindByName(productName) : nullptr;
            if (!product) {
                // No such product: nothing to buy, and the price shown stays as it was.
                state = kLoading;
            } else if (!product->available) {
                m_priceText = WideToUtf8(ScreenWindows::Text("loading"));
                state = kLoading;
            } else {
                m_priceText = product->priceText;
            }
        }
    } else {
        m_annotation = m_defaultAnnotation;
        m_price = 0;
        m_priceText.clear();
        m_image = m_defaultImage;
        state = kUnavailable;
    }
    // Must be set before ApplyState, because SetBuyable reads it.
    m_available = entry != nullptr;
    ApplyTexts();
    ApplyState(state);
}

void gcPagesItem_Shop::ApplyTexts()
{
    if (auto* name = dynamic_cast<KC_GUI_WLABEL*>(Widget(kNameLabelId)))
        name->SetWideText(ScreenWindows::Text(m_type));
    // An empty annotation leaves the label's present text alone, and an empty image name below
    // does the same for the picture.
    if (auto* annotation = dynamic_cast<KC_GUI_WLABEL*>(Widget(kAnnotationLabelId)))
        if (!m_annotation.empty())
            annotation->SetWideText(m_annotation);
    if (auto* price = dynamic_cast<KC_GUI_WLABEL*>(Widget(kPriceLabelId)))
        price->SetWideText(Utf8ToWide(m_priceText));
    if (auto* image = dynamic_cast<KC_GUI_IMAGE*>(Widget(kImageId)))
        if (!m_image.empty())
            image->SetTexture(m_image);
}

void gcPagesItem_Shop::ApplyState(int32_t state)
{
    // A loading item keeps its buy button visible but disabled, whereas an unavailable one hides
    // the button and shows the kUnavailableId widget instead.
    m_state = state;
    SetGuiObjectVisible(kUnavailableId, state == kUnavailable);
    SetGuiObjectVisible(kImageId, true);
    SetGuiObjectVisible(kBuyId, state != kUnavailable);
    SetBuyable(state == kNormal);
}

bool gcPagesItem_Shop::IsNeeded() const
{
    if (m_type == "refill_hint")
        return ScreenHost().CanRefillHints();
    if (m_type == "life_refill") {
        gcPlayer* player = ScreenHost().CurrentPlayer();
        // Refresh does more than answer: it first brings back hearts that are due, then returns
        // true only while one is still waiting. Asking whether the good is needed can therefore
        // change the player's heart count.
        return player && player->health.Refresh();
    }
    return true;
}

void gcPagesItem_Shop::SetBuyable(bool flag)
{
    auto* button = dynamic_cast<KC_GUI_BUTTON5*>(Widget(kBuyId));
    if (!button || !ScreenHost().CurrentPlayer())
        return;
    // A good not marked as gameplay-only passes here with or without a level. One that is marked,
    // asked for while no level is loaded, gets a disabled button even in the normal state.
    const bool inLevel = !m_gameplayOnly || ScreenHost().IsLevelLoaded();
    const bool usable = flag && m_available && inLevel && IsNeeded();
    button->SetState(usable ? KC_GUI_BUTTON5::kNormal : KC_GUI_BUTTON5::kDisabled);
}

bool gcPagesItem_Shop::IsBuyable() const
{
    const auto* button = dynamic_cast<KC_GUI_BUTTON5*>(Widget(kBuyId));
    return button && button->IsVisible() && button->State() != KC_GUI_BUTTON5::kDisabled;
}

int32_t gcPagesItem_Shop::OnTouchUp(int32_t)
{
    KC_GUI_ROOT* root = GetGuiRoot();
    if (!root)
        return 0;
    // The root gets the release whatever it hits, and the widget that took it is kept in
    // lastEvent. Other widgets may react too, but only kBuyId makes the result non-zero.
    root->lastEvent = root->Node().DispatchMouseUp();
    return root->lastEvent && root->lastEvent->id == kBuyId ? kBotStopPass : 0;
}

void gcPagesItem_Shop::AcquireResources()
{
    if (!GetGuiRoot() || m_loaded)
        return;
    // The texture name is set before the base class acquires, so that acquisition works with the
    // current picture.
    ApplyTexts();
    KCPagesItem::AcquireResources();
    m_loaded = true;
}

void gcPagesItem_Shop::ReleaseResources()
{
    if (!m_loaded)
        return;
    KCPagesItem::ReleaseResources();
    m_loaded = false;
}

void gcPagesItem_Shop::Refresh()
{
    ReadEntry();
    if (m_loaded) {
        // The picture may have changed: bind it anew.
        ReleaseResources();
        // The release has to come first: while m_loaded is still true, AcquireResources returns
        // without doing anything.
        AcquireResources();
    }
}

} // namespace KAV
