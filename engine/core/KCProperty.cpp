/*
 * Converts one value into its integer, float, text and vector forms and passes changes on to the
 * owning map. A setter writes all the forms before it calls Notify, so whoever hears the change
 * reads a consistent property. Notify goes through onChange to OnChanged, which turns owner back
 * into the map and calls its NotifyChanged.
 */
#include "engine/core/KCProperty.h"

#include <cmath>

#include "engine/core/KCPropertyMap.h"
#include "engine/core/StringUtils.h"

namespace KAV {

namespace {

// Negative values keep the bits of their signed truncation, as a 32-bit
// conversion through the signed value would give.
uint32_t FloatToUInt32(float value)
{
    // NaN fails both range tests below and would reach the final cast, which is undefined for it.
    if (std::isnan(value))
        return 0;
    // For example, -1.5 truncates to -1 and becomes 4294967295.
    if (value < 0.0f)
        return static_cast<uint32_t>(TruncateToInt32(value));
    if (value >= 4294967296.0f)
        return UINT32_MAX;
    return static_cast<uint32_t>(value);
}

} // namespace

KCProperty::KCProperty(const KCProperty& other)
{
    CopyValue(other);
}

// The target keeps its own owner and onChange, so a property inside a map stays attached to it.
// Nobody is notified.
KCProperty& KCProperty::operator=(const KCProperty& other)
{
    if (this != &other)
        CopyValue(other);
    return *this;
}

void KCProperty::CopyValue(const KCProperty& other)
{
    intValue = other.intValue;
    uintValue = other.uintValue;
    floatValue = other.floatValue;
    text = other.text;
    vector = other.vector;
}

void KCProperty::Notify()
{
    if (onChange != nullptr)
        onChange(owner, this);
}

void KCProperty::SetBool(bool value)
{
    intValue = value ? 1 : 0;
    uintValue = value ? 1u : 0u;
    floatValue = value ? 1.0f : 0.0f;
    text = BoolToString(value);
    vector = KS_VECTOR2{};
}

void KCProperty::SetInt(int32_t value)
{
    intValue = value;
    uintValue = static_cast<uint32_t>(value);
    floatValue = static_cast<float>(value);
    text = IntToString(value);
    vector = KS_VECTOR2{};
    Notify();
}

// Above INT32_MAX the signed form wraps: 4294967295 gives intValue -1.
void KCProperty::SetUInt(uint32_t value)
{
    intValue = static_cast<int32_t>(value);
    uintValue = value;
    floatValue = static_cast<float>(value);
    text = UIntToString(value);
    vector = KS_VECTOR2{};
    Notify();
}

void KCProperty::SetFloat(float value)
{
    intValue = TruncateToInt32(value);
    uintValue = FloatToUInt32(value);
    floatValue = value;
    text = FloatToString(value);
    vector = KS_VECTOR2{};
    Notify();
}

void KCProperty::SetText(const std::string& value)
{
    ParseInt(value, intValue);
    ParseUInt(value, uintValue);
    ParseFloat(value, floatValue);
    text = value;
    vector = KS_VECTOR2{};
    vector.Parse(value);
    Notify();
}

void KCProperty::OnChanged(intptr_t owner, KCProperty* property)
{
    if (owner == 0 || property == nullptr)
        return;
    reinterpret_cast<KCPropertyMap*>(owner)->NotifyChanged(*property);
}

} // namespace KAV
