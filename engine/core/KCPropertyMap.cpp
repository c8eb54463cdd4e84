/*
 * Stores properties by key and routes their changes to one listener. A setter for a known key runs
 * the property's setter, which comes back through OnChanged to NotifyChanged and from there to the
 * listener. For a new key it fills a detached property and lets Insert copy and adopt it. Since
 * each owner field holds the address of its map, entries must be adopted again whenever they are
 * copied into another map.
 */
#include "engine/core/KCPropertyMap.h"

namespace KAV {

KCPropertyMap* g_propertyMap = nullptr;

// KCProperty's copy constructor leaves owner and onChange null, so the copied entries would report
// to nobody without AdoptAll.
KCPropertyMap::KCPropertyMap(const KCPropertyMap& other)
    : m_entries(other.m_entries), m_listenerUserData(other.m_listenerUserData),
      m_listener(other.m_listener)
{
    AdoptAll();
}

// Values are replaced without running any property setter, so the listener hears nothing. Pointers
// obtained earlier from Find must not be used afterwards.
KCPropertyMap& KCPropertyMap::operator=(const KCPropertyMap& other)
{
    if (this == &other)
        return *this;
    m_entries = other.m_entries;
    m_listenerUserData = other.m_listenerUserData;
    m_listener = other.m_listener;
    AdoptAll();
    return *this;
}

KCPropertyMap::~KCPropertyMap() = default;

void KCPropertyMap::Adopt(KCProperty& property)
{
    property.owner = reinterpret_cast<intptr_t>(this);
    property.onChange = &KCProperty::OnChanged;
}

void KCPropertyMap::AdoptAll()
{
    for (auto& entry : m_entries)
        Adopt(entry.second);
}

// Adoption has to follow emplace, because the stored copy does not take over owner or onChange
// from fresh. For a key already present, emplace would keep the old value, so callers try Find
// first.
void KCPropertyMap::Insert(const std::string& key, const KCProperty& fresh)
{
    Adopt(m_entries.emplace(key, fresh).first->second);
}

void KCPropertyMap::SetBool(const std::string& key, bool value)
{
    if (KCProperty* existing = Find(key)) {
        existing->SetBool(value);
        return;
    }
    KCProperty fresh;
    fresh.SetBool(value);
    Insert(key, fresh);
}

void KCPropertyMap::SetInt(const std::string& key, int32_t value)
{
    if (KCProperty* existing = Find(key)) {
        existing->SetInt(value);
        return;
    }
    // With no change function set yet, the Notify inside SetInt calls nobody.
    KCProperty fresh;
    fresh.SetInt(value);
    Insert(key, fresh);
}

void KCPropertyMap::SetUInt(const std::string& key, uint32_t value)
{
    if (KCProperty* existing = Find(key)) {
        existing->SetUInt(value);
        return;
    }
    KCProperty fresh;
    fresh.SetUInt(value);
    Insert(key, fresh);
}

void KCPropertyMap::SetFloat(const std::string& key, float value)
{
    if (KCProperty* existing = Find(key)) {
        existing->SetFloat(value);
        return;
    }
    KCProperty fresh;
    fresh.SetFloat(value);
    Insert(key, fresh);
}

void KCPropertyMap::SetText(const std::string& key, const std::string& value)
{
    if (KCProperty* existing = Find(key)) {
        existing->SetText(value);
        return;
    }
    KCProperty fresh;
    fresh.SetText(value);
    Insert(key, fresh);
}

void KCPropertyMap::SetTextString(const std::string& key, std::string value)
{
    SetText(key, value);
}

void KCPropertyMap::SetName(const std::string& name)
{
    SetText("name", name);
}

void KCPropertyMap::SetListener(intptr_t userData, Listener listener)
{
    m_listenerUserData = userData;
    m_listener = listener;
}

// A property does not know its own key, so the entries are searched for its address. Equal values
// under other keys do not match, and the cost grows with the size of the map.
void KCPropertyMap::NotifyChanged(KCProperty& property)
{
    if (m_listener == nullptr)
        return;
    for (auto& entry : m_entries) {
        if (&entry.second == &property)
            m_listener(m_listenerUserData, entry.first, &entry.second);
    }
}

// Existing entries stay unless a loaded key replaces their value. When a key occurs twice the
// later element wins, and if its value goes through SetText the listener hears that as a change.
void KCPropertyMap::LoadXml(const pugi::xml_node& node)
{
    for (const pugi::xml_node child : node.children()) {
        // Comments and text between the elements are not entries.
        if (child.type() != pugi::node_element)
            continue;
        const std::string key = child.attribute("key").as_string();
        const std::string value = child.attribute("value").as_string();
        if (value == "true") {
            SetBool(key, true);
        } else if (value == "false") {
            SetBool(key, false);
        } else {
            SetText(key, value);
        }
    }
}

// Only the text form is written, so the other forms are rebuilt from it on loading.
void KCPropertyMap::SaveXml(pugi::xml_node node) const
{
    for (const auto& entry : m_entries) {
        pugi::xml_node param = node.append_child("param");
        param.append_attribute("key") = entry.first.c_str();
        param.append_attribute("value") = entry.second.text.c_str();
    }
}

const KCProperty* KCPropertyMap::Find(const std::string& key) const
{
    const auto found = m_entries.find(key);
    return found != m_entries.end() ? &found->second : nullptr;
}

// The pointer stays valid while other keys are inserted, since std::map does not move its nodes.
KCProperty* KCPropertyMap::Find(const std::string& key)
{
    const auto found = m_entries.find(key);
    return found != m_entries.end() ? &found->second : nullptr;
}

void SetGlobalProperty(const std::string& key, const std::string& value)
{
    if (g_propertyMap != nullptr)
        g_propertyMap->SetText(key, value);
}

} // namespace KAV
