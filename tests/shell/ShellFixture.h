#pragma once
// Test support for the shell: a fresh resource root to write small data files into, served by
// a repository that stands in for g_resources, on the null platform with the engine state
// initialised (no window: tests that draw start the engine themselves).

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/KCEngine.h"
#include "engine/platform/null/KCNullPlatform.h"
#include "engine/resources/KCResourceManager.h"
#include "tests/support/TempRoot.h"

namespace KAV::testing {

// Makes `repository` g_resources while it lives, giving back what was there before.
class RepositoryScope {
public:
    explicit RepositoryScope(const std::string& root)
    {
        KS_RESOURCE_PATHS paths;
        paths.startFolder = paths.resourceRoot = paths.currentFolder = root;
        repository = std::make_unique<KCResourceManager>(paths);
        m_previous = g_resources;
        g_resources = repository.get();
    }
    ~RepositoryScope() { g_resources = m_previous; }
    RepositoryScope(const RepositoryScope&) = delete;
    RepositoryScope& operator=(const RepositoryScope&) = delete;

    std::unique_ptr<KCResourceManager> repository;

private:
    KCResourceManager* m_previous = nullptr;
};

// The engine state on the null platform (no window), a data root and a user folder.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetPlatform(&platform);
        KCEngine::Init();
        // What the engine's start would read from the null platform's desktop.
        g_engine->desktopWidth = 1280;
        g_engine->desktopHeight = 1024;
        platform.SetUserDataFolder(user.Path() + "share");
        resources = std::make_unique<RepositoryScope>(data.Path());
    }
    void TearDown() override
    {
        resources.reset();
        SetPlatform(nullptr);
    }

    // The root's own files and "data/share/main/other", as start-up mounts them.
    void MountConfigGroups() const
    {
        g_resources->LoadMain();
        g_resources->LoadGroup("data/share/main/other");
    }

    KCNullPlatform platform;
    TempRoot data;
    TempRoot user;
    std::unique_ptr<RepositoryScope> resources;
};

// One key/value element per pair, as the property maps read them.
inline std::string Params(std::initializer_list<std::pair<const char*, const char*>> entries)
{
    std::string text;
    for (const auto& [key, value] : entries)
        text += std::string("<param key=\"") + key + "\" value=\"" + value + "\"/>";
    return text;
}

} // namespace KAV::testing
