/*
 * Builds the product list from XML and hands it to the purchase service that the manager owns.
 * Load fills the list first and only then initialises the service, which receives the manager
 * itself and prices that same list. Lookups return pointers into the list, or null when nothing
 * matches.
 */
#include "engine/services/KC_IGP_MANAGER.h"

#include "engine/services/KC_IGP_WRAPPER_TEST.h"

namespace KAV {

// Only the first letter counts, so "C" and "consumable" give the same kind; null and empty text
// reach the default.
uint8_t ProductTypeFromText(const char* text)
{
    switch (text ? text[0] : '\0') {
    case 'C':
    case 'c':
        return KS_IGP_PRODUCT::kConsumable;
    case 'N':
    case 'n':
        return KS_IGP_PRODUCT::kNonConsumable;
    default:
        return KS_IGP_PRODUCT::kOtherKind;
    }
}

KC_IGP_MANAGER& KC_IGP_MANAGER::Instance()
{
    static KC_IGP_MANAGER manager;
    return manager;
}

KC_IGP_MANAGER::KC_IGP_MANAGER() : m_wrapper(std::make_unique<KC_IGP_WRAPPER_TEST>())
{}

KC_IGP_MANAGER::KC_IGP_MANAGER(std::unique_ptr<KC_IGP_WRAPPER_I> wrapper)
    : m_wrapper(std::move(wrapper))
{}

KC_IGP_MANAGER::~KC_IGP_MANAGER() = default;

bool KC_IGP_MANAGER::Load(const pugi::xml_node& element, const std::string& defaultKey,
                          void* window)
{
    if (!element)
        return false;
    for (const pugi::xml_node item : element.children("item")) {
        KS_IGP_PRODUCT product;
        product.name = item.attribute("name").value();
        product.productId = item.attribute("product_id").value();
        product.type = ProductTypeFromText(item.attribute("type").value());
        m_products.push_back(std::move(product));
    }
    // Without a service, a filled catalogue alone counts as loaded.
    if (!m_wrapper)
        return true;
    const pugi::xml_attribute key = element.attribute("app_key");
    // Init must precede RequestProducts: it stores the manager, through which the service reaches
    // the products.
    const bool ready = m_wrapper->Init(key ? key.value() : defaultKey, window, this);
    if (ready)
        m_wrapper->RequestProducts();
    return ready;
}

KS_IGP_PRODUCT* KC_IGP_MANAGER::FindByName(const std::string& name)
{
    // With duplicate names the earliest item wins.
    for (KS_IGP_PRODUCT& product : m_products) {
        if (product.name == name)
            return &product;
    }
    return nullptr;
}

KS_IGP_PRODUCT* KC_IGP_MANAGER::FindByProductId(const std::string& productId)
{
    for (KS_IGP_PRODUCT& product : m_products) {
        if (product.productId == productId)
            return &product;
    }
    return nullptr;
}

} // namespace KAV
