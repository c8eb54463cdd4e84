/*
 * Keeps the window creators in one map keyed by type name: Register fills it, Find reads it, and
 * CreateRegisteredWindow calls the creator found to make the window.
 */
#include "engine/gui/KCWindowCreatorMap.h"

#include "engine/gui/KCWindow.h"

namespace KAV {

std::map<std::string, KCWindowCreatorMap::Creator>& KCWindowCreatorMap::Creators()
{
    static std::map<std::string, Creator> creators;
    return creators;
}

KCWindowCreatorMap::Creator KCWindowCreatorMap::Register(const std::string& type, Creator creator)
{
    Creators()[type] = creator;
    return creator;
}

KCWindowCreatorMap::Creator KCWindowCreatorMap::Find(const std::string& type)
{
    // A lookup with find adds nothing, whereas operator[] would insert a null entry for an unknown
    // type.
    const auto found = Creators().find(type);
    return found == Creators().end() ? nullptr : found->second;
}

std::unique_ptr<KCWindow> CreateRegisteredWindow(const std::string& type)
{
    const KCWindowCreatorMap::Creator creator = KCWindowCreatorMap::Find(type);
    return creator ? creator() : nullptr;
}

} // namespace KAV
