#pragma once
// One product of the in-app purchase catalogue, priced by the purchase service.

#include <cstdint>
#include <string>

namespace KAV {

struct KS_IGP_PRODUCT {
    static constexpr uint8_t kConsumable = 0;
    static constexpr uint8_t kNonConsumable = 1;
    static constexpr uint8_t kOtherKind = 2;

    bool available = false; // the service has priced it
    uint8_t type = kOtherKind;
    std::string name;      // the game's name (the shop's items refer to it)
    std::string productId; // the store's identifier, used for buying
    std::string priceText; // as the store shows it
    std::string priceValueText;
    double priceValue = 0.0;
};

} // namespace KAV
