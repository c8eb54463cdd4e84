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

#include "engine/core/KCEngine.h"
#include "engine/platform/null/KCNullPlatform.h"
#include "engine/resources/KCResourceManager.h"

namespace KAV::testing {

class TempRoot {
public:
    TempRoot()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kav_shell_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_path = std::filesystem::canonical(pattern).string() + "/";
    }
    ~TempRoot()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

    // Ends in "/".
    [[nodiscard]] const std::string& Path() const { return m_path; }

    // Writes the file, making its folders.
    void Write(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path file = m_path + relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    void MakeFolder(const std::string& relative) const
    {
        std::filesystem::create_directories(m_path + relative);
    }
    // A binary PPM of one grey, which the image decoder reads.
    void WriteTexture(const std::string& relative, int width, int height) const
    {
        std::string bytes =
            "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
        bytes.append(static_cast<size_t>(width) * height * 3, '\x60');
        Write(relative, bytes);
    }
    [[nodiscard]] std::string Read(const std::string& relative) const
    {
        std::ifstream in(m_path + relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    [[nodiscard]] bool Exists(const std::string& relative) const
    {
        return std::filesystem::exists(m_path + relative);
    }

private:
    std::string m_path;
};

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
