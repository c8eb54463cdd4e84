/*
 * Runs a widget tree on known files and scripted input. SetUp writes the files and puts its own
 * repository in g_resources until TearDown, Build makes the tree from an XML string, and the input
 * helpers write g_input or g_frameDelta before dispatching through the root node. Build has to
 * come before Widget and the input helpers, which use the tree without a null test. The mouse and
 * key helpers return the code of the event the tree answers with, or 0 for none.
 */
#pragma once
// Test support for the widgets: the engine on the null platform, a repository over a fresh
// folder of small textures (binary PPM) and a font whose printable ASCII glyphs all advance
// 8 pixels, and helpers that play the input state the way the message pump fills it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include <pugixml.hpp>

#include "engine/gui/GuiReader.h"
#include "engine/gui/KC_GUI_OBJECT.h"
#include "engine/gui/KC_GUI_ROOT.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/render/KCRenderer.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/window/KCInputState.h"
#include "tests/support/NullEngine.h"

namespace KAV::testing {

class GuiFixture : public ::testing::Test {
protected:
    // WriteFont puts this into each glyph, so a test can work out text widths: five characters
    // advance 40 pixels.
    static constexpr int kGlyphAdvance = 8;

    void SetUp() override
    {
        ASSERT_EQ(engine.Start(), -108);
        std::string pattern = (std::filesystem::temp_directory_path() / "kav_gui_XXXXXX").string();
        // mkdtemp replaces the six X in place, so the pattern has to be a writable string. Each
        // test gets a folder of its own.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Ends in a slash because file names are appended to it directly.
        root = std::filesystem::canonical(pattern).string() + "/";
        std::filesystem::create_directories(root + "gui");
        WriteTexture("button.ppm", 100, 20); // five 20 by 20 frames
        WriteTexture("panel.ppm", 200, 90);
        WriteTexture("corner.ppm", 16, 16);
        WriteTexture("tall.ppm", 16, 24);
        WriteTexture("tile.ppm", 8, 8);
        WriteTexture("bar.ppm", 400, 20); // two 200 by 20 halves
        WriteTexture("runner.ppm", 20, 20);
        WriteTexture("slider13.ppm", 130, 10); // thirteen 10-pixel cells
        WriteTexture("line.ppm", 200, 40);
        WriteTexture("dot.ppm", 20, 10);
        WriteTexture("knob.ppm", 20, 20);
        WriteFont("font.xml");

        KS_RESOURCE_PATHS paths;
        paths.startFolder = paths.resourceRoot = paths.currentFolder = root;
        repository = std::make_unique<KCResourceManager>(paths);
        ASSERT_EQ(repository->LoadGroup("gui"), kGroupMounted);
        // Kept so that TearDown can put the engine's own repository back.
        engineRepository = g_resources;
        g_resources = repository.get();
        g_frameDelta = 0.0f;
    }

    // The tree goes first, while g_resources is still the repository it took its textures from.
    // The global is then switched back before that repository is freed, so it never points to a
    // dead one.
    void TearDown() override
    {
        gui.reset();
        g_resources = engineRepository;
        repository.reset();
        // With an error code, remove_all reports trouble there instead of throwing, so a failed
        // cleanup does not fail the test.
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
        // Binary PPM has three bytes a pixel, all mid-grey here: the 8 by 8 tile needs 192 after
        // its header.
        bytes.append(static_cast<size_t>(width) * height * 3, '\x80');
        Write("gui/" + file, bytes);
    }

    void WriteFont(const std::string& file) const
    {
        std::string xml = "<font><info face=\"Test\" size=\"10\"/>"
                          "<common lineHeight=\"12\" base=\"10\" scaleW=\"128\" scaleH=\"128\"/>"
                          "<chars>";
        // Codes 32 to 126, from the space to the tilde, make 95 glyphs.
        for (int c = 32; c < 127; ++c)
            xml += "<char id=\"" + std::to_string(c) +
                   "\" x=\"0\" y=\"0\" width=\"6\" height=\"10\" xoffset=\"0\" yoffset=\"0\" "
                   "xadvance=\"" +
                   std::to_string(kGlyphAdvance) + "\"/>";
        xml += "</chars></font>";
        Write("gui/" + file, xml);
    }

    // Builds a tree from a description (its root element's children), acquires resources.
    KC_GUI_OBJECT& Build(const std::string& xml)
    {
        document.reset();
        EXPECT_TRUE(document.load_string(xml.c_str())) << xml;
        // Frees the tree of an earlier Build, so references taken from it through Widget end here.
        gui = std::make_unique<KC_GUI_ROOT>();
        gui->BuildFromXml(document.document_element());
        gui->AcquireResources();
        return gui->Node();
    }

    template <class T>
    T& Widget(int id)
    {
        KC_GUI_OBJECT* found = gui->Node().FindChild(id);
        EXPECT_NE(found, nullptr) << "no widget " << id;
        T* typed = dynamic_cast<T*>(found);
        EXPECT_NE(typed, nullptr) << "widget " << id << " has another class";
        return *typed;
    }

    // --- input, as the pump and the owner would deliver it ----------------------------
    static int Code(KS_GUI_EVENT* event) { return event ? event->code : 0; }

    // The dispatch takes no position, so it has to be in g_input first. It stays there for the
    // Press and Release that follow.
    int MoveTo(int x, int y)
    {
        g_input->mouseX = x;
        g_input->mouseY = y;
        return Code(gui->Node().DispatchMouseMove());
    }
    int Press(int button = MOUSE_LEFT)
    {
        // Older key states are aged before the new one is written; the other way round, the fresh
        // press would age before the tree saw it.
        g_input->AgeKeys();
        g_input->keys[button] = KEY_PRESSED;
        g_input->lastCode = button;
        return Code(gui->Node().DispatchMouseDown());
    }
    int Release(int button = MOUSE_LEFT)
    {
        g_input->AgeKeys();
        g_input->keys[button] = KEY_RELEASED;
        return Code(gui->Node().DispatchMouseUp());
    }
    // Only the release's code comes back. A test that cares about the move or the press calls
    // those helpers itself.
    int ClickAt(int x, int y)
    {
        MoveTo(x, y);
        Press();
        return Release();
    }
    // A key press with the text the system paired with it.
    int Key(int code, wchar_t typed = 0)
    {
        g_input->AgeKeys();
        // The mask keeps the index within 256 keys, while lastCode keeps the whole code: 0x125
        // marks slot 0x25.
        g_input->keys[code & 0xFF] = KEY_PRESSED;
        g_input->lastCode = code;
        g_input->typed[0] = typed;
        // Ends the text after one character; without a typed character the text is empty.
        g_input->typed[1] = 0;
        // Keys travel through the same dispatch as mouse buttons, and KeyUp likewise uses the one
        // for releases.
        return Code(gui->Node().DispatchMouseDown());
    }
    int KeyUp(int code)
    {
        g_input->AgeKeys();
        g_input->keys[code & 0xFF] = KEY_RELEASED;
        return Code(gui->Node().DispatchMouseUp());
    }
    // The frame time is set back to 0, so time passes for the widgets only inside a tick.
    void Tick(float seconds)
    {
        g_frameDelta = seconds;
        (void)gui->Node().DispatchUpdate();
        g_frameDelta = 0.0f;
    }

    // Tells a file the repository has no entry for, -1, from one that is known but unused, 0.
    int References(const std::string& file) const
    {
        const KCResource* entry = repository->Find("gui " + file);
        return entry ? entry->referenceCount : -1;
    }

    NullEngine engine;
    std::string root;
    std::unique_ptr<KCResourceManager> repository;
    KCResourceManager* engineRepository = nullptr;
    pugi::xml_document document;
    std::unique_ptr<KC_GUI_ROOT> gui;
};

} // namespace KAV::testing
