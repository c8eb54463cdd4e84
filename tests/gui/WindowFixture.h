#pragma once
// Test support for the windows: the engine on the null platform, a repository over a fresh
// folder (group "win") holding a five-frame button strip and whatever descriptions a test
// writes, and helpers that play the input and the clock the way the game loop does.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/gui/KCWindow.h"
#include "engine/gui/KCWindowManager.h"
#include "engine/gui/KC_GUI_OBJECT.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/window/KCInputState.h"
#include "tests/support/NullEngine.h"
#include "tests/support/TempRoot.h"

namespace KAV::testing {

// A window that records its hooks in order.
class ProbeWindow : public KCWindow {
public:
    void OnLoadXml(const pugi::xml_node&) override { Note("load:" + GetName()); }
    void OnGuiLoaded(const pugi::xml_node&) override { Note(FindWidget(3) ? "gui:3" : "gui:none"); }
    void OnLoadSettings(const pugi::xml_node&) override { Note("settings"); }
    void OnShowBegin() override { Note("showBegin"); }
    void OnShowEnd() override { Note("showEnd"); }
    void OnHideBegin() override { Note("hideBegin"); }
    void OnHideEnd() override { Note("hideEnd"); }
    void OnActivate() override { Note("activate"); }
    void OnDeactivate() override { Note("deactivate"); }
    void OnButton(int32_t id) override { Note("button:" + std::to_string(id)); }
    void Note(const std::string& what) { log += what + ";"; }

    std::string log;
};

class WindowFixture : public ::testing::Test {
protected:
    // The button of the test descriptions: 20 by 20 pixels, centred on its position.
    static constexpr const char* kButton =
        R"(<BUTTON5 ID="3" TEXTURE="win button.ppm"><POSITION>0 0</POSITION></BUTTON5>)";

    void SetUp() override
    {
        ASSERT_EQ(engine.Start(), -108);
        files.WriteTexture("win/button.ppm", 100, 20);
        KS_RESOURCE_PATHS paths;
        paths.startFolder = paths.resourceRoot = paths.currentFolder = files.Path();
        repository = std::make_unique<KCResourceManager>(paths);
        ASSERT_EQ(repository->LoadGroup("win"), kGroupMounted);
        engineRepository = g_resources;
        g_resources = repository.get();
        g_frameDelta = 0.0f;
    }

    void TearDown() override
    {
        g_resources = engineRepository;
        repository.reset();
    }

    // A window element of the given attributes and inner XML.
    static std::string Describe(const std::string& attributes, const std::string& inner = "")
    {
        return "<window " + attributes + ">" + inner + "</window>";
    }

    // Loads a window of type T from a description and positions it.
    template <typename T = ProbeWindow>
    std::unique_ptr<T> Load(const std::string& description)
    {
        pugi::xml_document document;
        EXPECT_TRUE(document.load_string(description.c_str()));
        auto window = std::make_unique<T>();
        window->LoadXml(document.document_element());
        window->ComputeShowHidePositions();
        return window;
    }

    // Writes a description into the group folder so the repository finds "win <file>".
    void WriteWindow(const std::string& file, const std::string& description)
    {
        files.Write("win/" + file, description);
        ASSERT_NE(repository->LoadGroup("win"), kGroupEmpty);
    }

    // One frame of the given length for a window or a manager.
    template <typename T>
    static void Tick(T& target, float seconds)
    {
        g_frameDelta = seconds;
        target.Update();
        g_frameDelta = 0.0f;
    }

    static void MoveTo(int x, int y)
    {
        g_input->mouseX = x;
        g_input->mouseY = y;
    }
    static void PressLeft()
    {
        g_input->AgeKeys();
        g_input->keys[MOUSE_LEFT] = KEY_PRESSED;
    }
    static void ReleaseLeft()
    {
        g_input->AgeKeys();
        g_input->keys[MOUSE_LEFT] = KEY_RELEASED;
    }
    // A click at a point through a window's own input hooks.
    static KS_GUI_EVENT* ClickWindow(KCWindow& window, int x, int y)
    {
        MoveTo(x, y);
        (void)window.OnMouseMove();
        PressLeft();
        (void)window.OnMouseDown(MOUSE_LEFT);
        ReleaseLeft();
        return window.OnMouseUp(MOUSE_LEFT);
    }
    // The same through the manager; true when a window took the release.
    static bool ClickManager(KCWindowManager& manager, int x, int y)
    {
        MoveTo(x, y);
        (void)manager.OnMouseMove();
        PressLeft();
        (void)manager.OnMouseDown(MOUSE_LEFT);
        ReleaseLeft();
        return manager.OnMouseUp(MOUSE_LEFT);
    }

    NullEngine engine;
    TempRoot files;
    std::unique_ptr<KCResourceManager> repository;
    KCResourceManager* engineRepository = nullptr;
};

} // namespace KAV::testing
