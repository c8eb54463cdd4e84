#pragma once
// Picks the language folder ("data/" followed by the language name in this game),
// mounts it as a resource group and hands out the strings.xml found through the
// repository. A language whose folder is missing gives way to the default language,
// then to the fallback language.
//
// Works on g_resources; without a repository nothing is mounted or found.

#include <string>

#include <pugixml.hpp>

namespace KAV {

class KCStringTable;

class KCLanguageManager {
public:
    static constexpr const char* kStringsFileName = "strings.xml";

    KCLanguageManager() = default;
    // Unloads the language.
    ~KCLanguageManager();
    KCLanguageManager(const KCLanguageManager&) = delete;
    KCLanguageManager& operator=(const KCLanguageManager&) = delete;

    // The language of an empty request, and the first one tried after the requested one.
    void SetDefaultLanguage(const std::string& language) { m_defaultLanguage = language; }
    // The last language tried.
    void SetFallbackLanguage(const std::string& language) { m_fallbackLanguage = language; }
    // Put in front of a language name to make its folder, relative to the resource root.
    void SetBasePath(const std::string& path) { m_basePath = path; }
    // The application identifier; kept for the callers that want it, not used here.
    void SetApplicationName(const std::string& name) { m_applicationName = name; }

    [[nodiscard]] const std::string& DefaultLanguage() const { return m_defaultLanguage; }
    [[nodiscard]] const std::string& FallbackLanguage() const { return m_fallbackLanguage; }
    // The language whose folder is mounted; empty when none is.
    [[nodiscard]] const std::string& CurrentLanguage() const { return m_currentLanguage; }
    [[nodiscard]] const std::string& BasePath() const { return m_basePath; }
    [[nodiscard]] const std::string& ApplicationName() const { return m_applicationName; }
    // The held strings.xml (one repository reference), or null.
    [[nodiscard]] pugi::xml_document* StringsDocument() const { return m_stringsDocument; }

    // Makes the language current (an empty name means the default language) unless it
    // is already, then returns strings.xml found by its bare name: the root's files
    // first, then the groups in mounting order. Null when there is none or it does not
    // parse. The manager holds one reference on the document until Unload.
    pugi::xml_document* SelectLanguage(const std::string& name);
    // Tries the name, then the default, then the fallback language; the first that
    // mounts wins.
    void LoadLanguage(const std::string& name);
    // Mounts the language's folder (or archive) when the repository finds files there,
    // and makes it the current language. False, changing nothing, otherwise; also for a
    // name that is not one plain folder name (empty, "..", or with a separator).
    bool TryLanguage(const std::string& name);
    [[nodiscard]] std::string LanguagePath(const std::string& name) const
    {
        return m_basePath + name;
    }
    // Gives back the held document, frees what nobody references and unmounts the
    // current language's folder. Nothing when neither a document nor a language is held.
    void Unload();

    // The start-up step: selects the default language and loads its strings into the
    // table. Without strings.xml the fatal load error ends the process.
    void LoadDefaultStrings(KCStringTable& table);

private:
    std::string m_defaultLanguage;
    std::string m_fallbackLanguage;
    std::string m_currentLanguage;
    std::string m_basePath;
    std::string m_applicationName;
    // The group mounted for the current language: unmounting by this path still works
    // when the base path changed after mounting.
    std::string m_mountedPath;
    pugi::xml_document* m_stringsDocument = nullptr;
};

} // namespace KAV
