#pragma once
// Test support: the engine started on the null platform, with hooks a test can fill in.

#include <cstdlib>
#include <memory>

#include "engine/app/KCEngine.h"
#include "engine/window/KCInputState.h"
#include "engine/render/KCRenderer.h"
#include "engine/platform/null/KCNullPlatform.h"
#include "engine/platform/null/KCNullRenderDevice.h"
#include "engine/resources/KCResourceManager.h"

namespace KAV::testing {

class NullEngine {
public:
    NullEngine()
    {
        // OpenAL's silent output, unless a test chose another driver first.
        setenv("ALSOFT_DRIVERS", "null", 0);
        SetPlatform(&platform);
        DeleteAllHooks();
        KCEngine::Init();
    }
    ~NullEngine()
    {
        if (g_renderer || g_input)
            KCEngine::Shutdown();
        for (KS_CALLBACK** slot : ownedHooks)
            if (*slot) {
                delete *slot;
                *slot = nullptr;
            }
        SetPlatform(nullptr);
    }
    NullEngine(const NullEngine&) = delete;
    NullEngine& operator=(const NullEngine&) = delete;

    // Installs a hook record that the fixture frees.
    void Hook(KS_CALLBACK*& slot, KS_CALLBACK::Function function)
    {
        delete slot;
        slot = KS_CALLBACK::Create(function);
        ownedHooks.push_back(&slot);
    }

    int Start() { return KCEngine::Start(""); }

    // Replaces the engine's repository (which reads the program's own root) by one over the
    // given folder, which must end in "/".
    void UseRepositoryAt(const std::string& root)
    {
        KS_RESOURCE_PATHS paths;
        paths.startFolder = paths.resourceRoot = paths.currentFolder = root;
        delete g_resources;
        g_resources = new KCResourceManager(paths);
    }
    KCNullRenderDevice& Device() { return *platform.Device(); }

    KCNullPlatform platform;

private:
    std::vector<KS_CALLBACK**> ownedHooks;
};

} // namespace KAV::testing
