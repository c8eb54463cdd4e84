#pragma once
// One value of a property map, held at once as a signed and an unsigned
// integer, a float, a text and a two-float vector. Every setter fills every
// field; all but SetBool tell the change function (set by the owning map).

#include <cstdint>
#include <string>

#include "engine/core/KS_VECTOR.h"

namespace KAV {

class KCProperty {
public:
    using ChangeFunction = void (*)(intptr_t owner, KCProperty* property);

    int32_t intValue = 0;
    uint32_t uintValue = 0;
    float floatValue = 0.0f;
    std::string text;
    KS_VECTOR2 vector;  // from an "x y" text, else (0, 0)
    intptr_t owner = 0; // the map that holds this property
    ChangeFunction onChange = nullptr;

    KCProperty() = default;
    // A copy takes the value only: it belongs to no map until a map adopts it,
    // so a copy kept outside can never call into a map that is gone.
    KCProperty(const KCProperty& other);
    KCProperty& operator=(const KCProperty& other);

    void SetBool(bool value); // does not notify
    void SetInt(int32_t value);
    void SetUInt(uint32_t value);
    void SetFloat(float value);
    void SetText(const std::string& value);

    [[nodiscard]] bool GetBool() const { return intValue != 0; }
    [[nodiscard]] int32_t GetInt() const { return intValue; }
    [[nodiscard]] uint32_t GetUInt() const { return uintValue; }
    [[nodiscard]] float GetFloat() const { return floatValue; }
    [[nodiscard]] const std::string& GetText() const { return text; }

    // The change function of every property in a map: tells the owning map.
    static void OnChanged(intptr_t owner, KCProperty* property);

private:
    void CopyValue(const KCProperty& other);
    void Notify();
};

} // namespace KAV
