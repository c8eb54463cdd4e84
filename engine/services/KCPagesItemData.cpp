/*
 * Fills a grid item from its XML element and answers typed lookups on its properties. Widget
 * markup goes through a process-wide table keyed by its raw text, so items with equal markup share
 * one read-only document, which goes away with its last holder.
 */
#include "engine/services/KCPagesItemData.h"

#include "engine/core/StringUtils.h"

#include <map>
#include <mutex>
#include <sstream>

namespace KAV {

namespace {

// The one document of each distinct description (compared as written out), while some item
// holds it.
std::shared_ptr<const pugi::xml_document> SharedCopy(const pugi::xml_node& gui)
{
    std::ostringstream written;
    gui.print(written, "", pugi::format_raw);
    const std::string text = written.str();
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<const pugi::xml_document>> copies;
    std::lock_guard lock(mutex);
    // Weak entries keep no document alive, so dead ones and their text keys have to be swept out
    // here.
    std::erase_if(copies, [](const auto& entry) { return entry.second.expired(); });
    // An item can drop the last reference without taking this mutex, even just after the sweep, so
    // lock() may still give null; the new copy then replaces the dead entry.
    if (const auto found = copies.find(text); found != copies.end())
        if (auto shared = found->second.lock())
            return shared;
    auto copy = std::make_shared<pugi::xml_document>();
    copy->append_copy(gui);
    copies[text] = copy;
    return copy;
}

} // namespace

KCPagesItemData::KCPagesItemData(const pugi::xml_node& node, int32_t itemIndex) : index(itemIndex)
{
    LoadXml(node);
}

void KCPagesItemData::LoadXml(const pugi::xml_node& node)
{
    if (const pugi::xml_attribute size = node.attribute("size")) {
        KS_INT_PAIR pair;
        ParseIntPair(size.value(), pair);
        width = pair.first;
        height = pair.second;
    }
    if (const pugi::xml_node gui = node.child("GUI"))
        m_gui = SharedCopy(gui);
    if (const pugi::xml_node property = node.child("property"))
        properties.LoadXml(property);
}

const KCProperty* KCPagesItemData::GetProperty(const std::string& key) const
{
    return properties.Find(key);
}

std::string KCPagesItemData::GetText(const std::string& key) const
{
    // Goes through the virtual GetProperty, so an override also decides what the typed getters
    // see.
    const KCProperty* property = GetProperty(key);
    return property ? property->GetText() : std::string();
}

int32_t KCPagesItemData::GetInt(const std::string& key) const
{
    const KCProperty* property = GetProperty(key);
    return property ? property->GetInt() : 0;
}

} // namespace KAV
