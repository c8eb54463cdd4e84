#pragma once
// Test support for the drawables: the engine on the null platform with a repository over a
// fresh folder of small textures (binary PPM, which the image decoder reads), so a test can
// bind by name and count the references the repository holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/render/KCRenderer.h"
#include "engine/resources/KCResourceManager.h"
#include "tests/support/NullEngine.h"

namespace KAV::testing {

class SpriteFixture : public ::testing::Test {
protected:
    // The group every test texture lives in; names are "img <file>".
    static constexpr const char* kGroup = "img";

    void SetUp() override
    {
        ASSERT_EQ(engine.Start(), -108); // no init hook: the engine stands, nothing runs
        std::string pattern =
            (std::filesystem::temp_directory_path() / "kav_scene_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = std::filesystem::canonical(pattern).string() + "/";
        std::filesystem::create_directories(root + kGroup);
        WriteTexture("wide.ppm", 100, 50);
        WriteTexture("grid.ppm", 256, 128);
        WriteTexture("corner.ppm", 10, 20);
        WriteTexture("tall.ppm", 12, 30);
        WriteTexture("edge.ppm", 4, 4);
        Write(std::string(kGroup) + "/broken.ppm", "not a picture");

        KS_RESOURCE_PATHS paths;
        paths.startFolder = paths.resourceRoot = paths.currentFolder = root;
        repository = std::make_unique<KCResourceManager>(paths);
        ASSERT_EQ(repository->LoadGroup(kGroup), kGroupMounted);
        engineRepository = g_resources;
        g_resources = repository.get();
    }

    void TearDown() override
    {
        g_resources = engineRepository;
        repository.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    void Write(const std::string& relative, const std::string& bytes) const
    {
        std::ofstream out(root + relative, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    void WriteTexture(const std::string& file, int width, int height) const
    {
        std::string bytes =
            "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
        bytes.append(static_cast<size_t>(width) * height * 3, '\x80');
        Write(std::string(kGroup) + "/" + file, bytes);
    }

    static std::string Name(const std::string& file) { return std::string(kGroup) + " " + file; }

    // The references the repository counts on a texture entry.
    int References(const std::string& file) const
    {
        const KCResource* entry = repository->Find(Name(file));
        return entry ? entry->referenceCount : -1;
    }

    static KS_TEXTURE* DefaultTexture() { return g_renderer->DefaultTexture(); }

    NullEngine engine;
    std::string root;
    std::unique_ptr<KCResourceManager> repository;
    KCResourceManager* engineRepository = nullptr;
};

} // namespace KAV::testing
