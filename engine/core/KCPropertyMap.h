#pragma once
// The engine's bag of named settings: an ordered map from key (compared as
// bytes) to KCProperty, with one optional listener that hears every change of
// an existing value (never an insertion). Every property inside a map has the
// map as owner and KCProperty::OnChanged as change function.

#include <cstdint>
#include <map>
#include <string>

#include <pugixml.hpp>

#include "engine/core/KCProperty.h"

namespace KAV {

class KCPropertyMap {
public:
    using Entries = std::map<std::string, KCProperty>;
    using Listener = void (*)(intptr_t userData, const std::string& key, KCProperty* property);

    KCPropertyMap() = default;
    // Copies the entries and the listener; the copies then belong to this map.
    KCPropertyMap(const KCPropertyMap& other);
    KCPropertyMap& operator=(const KCPropertyMap& other);
    virtual ~KCPropertyMap();

    // Each inserts the key when it is new (no listener hears that), otherwise
    // runs the property's own setter, which notifies as that setter does.
    void SetBool(const std::string& key, bool value);
    void SetInt(const std::string& key, int32_t value);
    void SetUInt(const std::string& key, uint32_t value);
    void SetFloat(const std::string& key, float value);
    void SetText(const std::string& key, const std::string& value);
    void SetTextString(const std::string& key, std::string value);
    void SetName(const std::string& name); // SetText with the key "name"

    void SetListener(intptr_t userData, Listener listener);
    [[nodiscard]] intptr_t GetListenerUserData() const { return m_listenerUserData; }
    [[nodiscard]] Listener GetListener() const { return m_listener; }

    // Calls the listener for every entry that is the given property.
    void NotifyChanged(KCProperty& property);

    // Every child element becomes an entry: attribute "key" (empty when missing)
    // and "value"; the exact texts "true" and "false" are stored as booleans.
    void LoadXml(const pugi::xml_node& node);
    // Appends one "param" element per entry, in key order, with "key" and the
    // property's text as "value".
    void SaveXml(pugi::xml_node node) const;

    [[nodiscard]] const Entries& GetEntries() const { return m_entries; }
    // The property under key, or null when the map has no such key.
    [[nodiscard]] const KCProperty* Find(const std::string& key) const;
    [[nodiscard]] KCProperty* Find(const std::string& key);

private:
    // Inserts a value that was filled in outside the map (so nobody heard it).
    void Insert(const std::string& key, const KCProperty& fresh);
    void Adopt(KCProperty& property);
    void AdoptAll();

    Entries m_entries;
    intptr_t m_listenerUserData = 0;
    Listener m_listener = nullptr;
};

// The engine's global settings map (the command line and the configuration);
// null until the engine makes it.
extern KCPropertyMap* g_propertyMap;

// SetText on g_propertyMap; does nothing while there is no global map.
void SetGlobalProperty(const std::string& key, const std::string& value);

} // namespace KAV
