#pragma once
// The in-app purchase catalogue and the one purchase service that prices and sells it.

#include <deque>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/services/KC_IGP_WRAPPER_I.h"
#include "engine/services/KS_IGP_PRODUCT.h"

namespace KAV {

class KC_IGP_DELEGATE;

class KC_IGP_MANAGER {
public:
    // The one manager of the run, with the test service.
    static KC_IGP_MANAGER& Instance();

    // Empty, no delegate, the test service.
    KC_IGP_MANAGER();
    explicit KC_IGP_MANAGER(std::unique_ptr<KC_IGP_WRAPPER_I> wrapper);
    ~KC_IGP_MANAGER();
    KC_IGP_MANAGER(const KC_IGP_MANAGER&) = delete;
    KC_IGP_MANAGER& operator=(const KC_IGP_MANAGER&) = delete;

    // Appends one product per "item" child, then initialises the service with the
    // element's "app_key" (when the attribute is there) or the default key and asks it to
    // price the products. False for a missing element or a service that refuses.
    bool Load(const pugi::xml_node& element, const std::string& defaultKey, void* window);

    [[nodiscard]] KS_IGP_PRODUCT* FindByName(const std::string& name);
    [[nodiscard]] KS_IGP_PRODUCT* FindByProductId(const std::string& productId);

    // A deque, so the products the service and the game point at never move.
    [[nodiscard]] std::deque<KS_IGP_PRODUCT>& GetProducts() { return m_products; }
    void SetDelegate(KC_IGP_DELEGATE* delegate) { m_delegate = delegate; }
    [[nodiscard]] KC_IGP_DELEGATE* GetDelegate() const { return m_delegate; }
    [[nodiscard]] KC_IGP_WRAPPER_I* GetWrapper() const { return m_wrapper.get(); }

private:
    std::deque<KS_IGP_PRODUCT> m_products;
    KC_IGP_DELEGATE* m_delegate = nullptr;
    std::unique_ptr<KC_IGP_WRAPPER_I> m_wrapper;
};

// The product kind of a "type" text: C or c consumable, N or n non-consumable, else other.
[[nodiscard]] uint8_t ProductTypeFromText(const char* text);

} // namespace KAV
