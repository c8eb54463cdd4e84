/*
 * Owns the player profiles, tracks the current one and moves the whole list between memory and the
 * XML file. Load builds each profile through the factory and reports to the delegate, so both have
 * to be set before it runs. It also decides m_loaded, without which Save refuses to write. The
 * current player is a plain pointer into the owned list, so removal has to clear it.
 */
#include "engine/services/KCPlayerManager.h"

#include <cstdio>

#include "engine/core/Utf8.h"
#include "engine/resources/FileSystem.h"
#include "engine/services/KIPlayerManagerDelegate.h"
#include "engine/services/SavedXmlFile.h"

namespace KAV {

KCPlayerManager::KCPlayerManager() : m_factory([] { return std::make_unique<KCPlayer>(); })
{}

KCPlayerManager::~KCPlayerManager() = default;

void KCPlayerManager::Load(const std::string& folder)
{
    const std::string path = folder + kFileName;
    pugi::xml_document document;
    std::string reason;
    const SavedFileState state = ReadSavedXml(path, document, &reason);
    // KeepDamagedAside runs only for a damaged file, and an empty result means it was not kept;
    // that case falls to the last branch, where m_loaded is not set.
    if (state != SavedFileState::Parsed) {
        // A damaged file is only overwritten once it is kept aside; one that could not be
        // read at all may hold every profile, so this run writes nothing over it.
        if (state == SavedFileState::Absent ||
            (state == SavedFileState::Damaged && !KeepDamagedAside(path).empty()))
            m_loaded = true;
        else if (state == SavedFileState::Unreadable)
            std::fprintf(stderr, "Could not read %s (%s); it is left as it is and the "
                                 "profiles will not be saved this run\n",
                         path.c_str(), reason.c_str());
        else
            std::fprintf(stderr, "Could not read %s; the profiles will not be saved\n",
                         path.c_str());
        if (m_delegate)
            m_delegate->OnPlayersLoaded(this);
        return;
    }
    m_loaded = true;
    const pugi::xml_node root = document.document_element();
    // Copied out now because the document is released before the name is used.
    const std::wstring current = Utf8ToWide(root.attribute("current").value());
    AddPlayersFrom(root);
    document.reset();
    if (m_delegate)
        m_delegate->OnPlayersLoaded(this);
    // With players A and B and current="B" in the file, an empty list first selects A, then B, so
    // the delegate hears of two changes. An unknown name leaves A current.
    if (!current.empty())
        SelectPlayerByName(current);
}

void KCPlayerManager::AddPlayersFrom(const pugi::xml_node& root)
{
    for (const pugi::xml_node element : root.children()) {
        if (element.type() != pugi::node_element)
            continue;
        std::unique_ptr<KCPlayer> player = m_factory();
        player->LoadXml(element);
        // Names identify profiles in every lookup here, so a second one of the same name could not
        // be found; it is dropped. The check needs the name LoadXml has just read.
        if (FindPlayer(player->name) != nullptr)
            continue;
        KCPlayer* added = AddPlayer(std::move(player));
        // True only for the first player put into an empty list; loading more players onto
        // existing ones keeps the current one.
        if (m_players.size() == 1)
            SelectPlayer(*added);
    }
}

void KCPlayerManager::SaveDocument(pugi::xml_document& document) const
{
    pugi::xml_node root = document.append_child("Players");
    // With no current player the attribute is empty, which Load takes as no choice, leaving the
    // first player selected.
    const std::string current = m_current ? m_current->GetNameUtf8() : std::string();
    root.append_attribute("current").set_value(current.c_str());
    for (const auto& player : m_players)
        player->SaveXml(root.append_child("player"));
}

std::string KCPlayerManager::Save(const std::string& folder) const
{
    const std::string path = folder + kFileName;
    if (!m_loaded) {
        const std::string reason = "the profiles were never read, so " + path + " is kept";
        std::fprintf(stderr, "Not saving players: %s\n", reason.c_str());
        return reason;
    }
    if (!folder.empty() && !IsDirectory(folder))
        CreateDirectoryTree(folder);
    pugi::xml_document document;
    SaveDocument(document);
    if (!SaveXmlReplacing(document, path, "\t"))
        return "could not write " + path;
    return {};
}

KCPlayer* KCPlayerManager::FindPlayer(const std::wstring& name) const
{
    for (const auto& player : m_players) {
        if (player->name == name)
            return player.get();
    }
    return nullptr;
}

bool KCPlayerManager::SelectPlayer(const KCPlayer& player)
{
    return SelectPlayerByName(player.name);
}

bool KCPlayerManager::SelectPlayerByName(const std::wstring& name)
{
    KCPlayer* found = FindPlayer(name);
    if (found == nullptr)
        return false;
    // Set before the two calls below, so both already see the new current player. Selecting the
    // current player again repeats them.
    m_current = found;
    found->OnSelected();
    if (m_delegate)
        m_delegate->OnCurrentPlayerChanged(this, found);
    return true;
}

bool KCPlayerManager::RemovePlayer(const std::wstring& name)
{
    for (auto it = m_players.begin(); it != m_players.end(); ++it) {
        if ((*it)->name != name)
            continue;
        // Compared and cleared before the erase, which destroys the profile.
        if (m_current == it->get())
            m_current = nullptr;
        m_players.erase(it);
        // Leaves at once: the erase invalidated the iterator, and `name` may refer to the removed
        // profile's own name.
        return true;
    }
    return false;
}

KCPlayer* KCPlayerManager::AddPlayer(std::unique_ptr<KCPlayer> player)
{
    // Null is kept out because the loops over the list dereference every entry unchecked.
    if (!player)
        return nullptr;
    m_players.push_back(std::move(player));
    return m_players.back().get();
}

std::list<std::wstring> KCPlayerManager::GetPlayerNames() const
{
    std::list<std::wstring> names;
    for (const auto& player : m_players)
        names.push_back(player->name);
    return names;
}

} // namespace KAV
