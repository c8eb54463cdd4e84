#pragma once
// The purchase service behind the purchase manager: prices the products, buys them, and is
// given a draw and an update call every frame.

#include <string>

namespace KAV {

class KC_IGP_MANAGER;

class KC_IGP_WRAPPER_I {
public:
    virtual ~KC_IGP_WRAPPER_I() = default;
    // Keeps the key and the manager. The window handle is the platform's, opaque here.
    virtual bool Init(const std::string& applicationKey, void* window, KC_IGP_MANAGER* manager);
    // Prices the catalogue, then tells the delegate OnProductsReady.
    virtual void RequestProducts() = 0;
    // The shop's service button.
    virtual void ShopAction() = 0;
    // Starts buying the product with that id.
    virtual void Purchase(const std::string& productId) = 0;
    virtual void Draw() = 0;
    virtual void Update() = 0;

    [[nodiscard]] KC_IGP_MANAGER* GetManager() const { return m_manager; }
    [[nodiscard]] const std::string& GetApplicationKey() const { return m_applicationKey; }

protected:
    KC_IGP_MANAGER* m_manager = nullptr;
    std::string m_applicationKey;
};

} // namespace KAV
