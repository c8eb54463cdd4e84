#include "engine/app/KCLanguageManager.h"

#include "engine/platform/FatalLoadError.h"
#include "engine/core/KCStringTable.h"
#include "engine/resources/KCResourceManager.h"

namespace KAV {

namespace {

// The language name comes from the settings file and becomes part of a path: it must
// stay one folder below the base path.
[[nodiscard]] bool IsPlainFolderName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of("/\\") == std::string::npos;
}

} // namespace

KCLanguageManager::~KCLanguageManager()
{
    Unload();
}

pugi::xml_document* KCLanguageManager::SelectLanguage(const std::string& name)
{
    // A copy: the name may be the current language, which Unload clears.
    const std::string wanted = name.empty() ? m_defaultLanguage : name;
    if (wanted != m_currentLanguage) {
        Unload();
        LoadLanguage(wanted);
    }
    if (!m_stringsDocument && g_resources)
        m_stringsDocument = g_resources->GetXmlByName(kStringsFileName);
    return m_stringsDocument;
}

void KCLanguageManager::LoadLanguage(const std::string& name)
{
    if (TryLanguage(name) || TryLanguage(m_defaultLanguage))
        return;
    (void)TryLanguage(m_fallbackLanguage);
}

bool KCLanguageManager::TryLanguage(const std::string& name)
{
    if (!g_resources || !IsPlainFolderName(name))
        return false;
    // The repository's own mounting answers whether the folder or archive exists: a
    // stray plain file of that name, or an empty folder, holds no strings and must not
    // stop the fallback.
    const std::string path = LanguagePath(name);
    const int result = g_resources->LoadGroup(path);
    if (result != kGroupMounted && result != kGroupUnchanged)
        return false;
    m_currentLanguage = name;
    m_mountedPath = path;
    return true;
}

void KCLanguageManager::Unload()
{
    // A document found without a language of its own (in a group mounted by others) is
    // given back too: kept, it would outlive a later switch to a language that has one.
    if (m_currentLanguage.empty() && !m_stringsDocument)
        return;
    if (g_resources) {
        if (m_stringsDocument)
            g_resources->ReleaseXml(m_stringsDocument);
        g_resources->PurgeUnused();
        if (!m_currentLanguage.empty())
            g_resources->UnloadGroup(m_mountedPath);
    }
    m_stringsDocument = nullptr;
    m_currentLanguage.clear();
    m_mountedPath.clear();
}

void KCLanguageManager::LoadDefaultStrings(KCStringTable& table)
{
    const pugi::xml_document* document = SelectLanguage("");
    if (!document)
        FatalLoadError(kStringsFileName);
    table.Load(*document);
}

} // namespace KAV
