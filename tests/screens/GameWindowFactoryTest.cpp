/*
 * Checks the two ways of making a window from a type name. CreateGameWindow reads a parsed
 * document and wants both a _type and a _name, while CreateRegisteredWindow takes the bare type
 * and looks in the creator map. The two keep separate sets of types, so a name known to one can be
 * refused by the other. A refusal is a null pointer, and the class of a result is checked with a
 * dynamic_cast.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/gui/KCWindow.h"
#include "engine/gui/KCWindow_Editbox.h"
#include "engine/gui/KCWindow_Simple.h"
#include "engine/gui/KCWindowCreatorMap.h"
#include "game/screens/GameWindowFactory.h"
#include "game/screens/gcWindow_BarHealth.h"
#include "game/screens/gcWindow_BarMoney.h"
#include "game/screens/gcWindow_ConfirmEx.h"
#include "game/screens/gcWindow_Level.h"
#include "game/screens/gcWindow_Pack.h"
#include "game/screens/gcWindow_Players.h"
#include "game/screens/gcWindow_Title.h"
#include "game/screens/gcWindow_TitleTop.h"

namespace KAV {
namespace {

// The document is gone when this returns, so the window must not be made to read its nodes
// afterwards. Callers look only at null and at the class.
std::unique_ptr<KCWindow> FromText(const std::string& xml)
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml.c_str()));
    return CreateGameWindow(document);
}

TEST(GameWindowFactoryTest, MakesOnlyListedTypesWithANameAndAType)
{
    struct Case {
        const char* xml;
        bool makesWindow;
    };
    // The first case has an XML declaration, which must not hide the window element. Type names
    // are matched with their case. The last case also lacks a name, so it is refused whatever its
    // type.
    const Case cases[] = {
        {R"(<?xml version="1.0"?><window _type="G_WINDOW_SIMPLE" _name="Back"/>)", true},
        {R"(<window _type="G_WINDOW_EDITBOX" _name="Players_EditBox"/>)", true},
        {R"(<window _type="G_WINDOW_SIMPLE"/>)", false},
        {R"(<window _name="Back"/>)", false},
        {R"(<window _type="g_window_simple" _name="Back"/>)", false},
        {R"(<window _type="G_WINDOW_CONFIRM" _name="Confirm_Exit"/>)", false},
        {R"(<window _type="GG_WINDOW_SHOP"/>)", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromText(c.xml) != nullptr, c.makesWindow) << c.xml;
}

TEST(GameWindowFactoryTest, TheEngineTypesMakeTheirClasses)
{
    // The temporary window lives until the comparison is done. If none was made, the cast of null
    // gives null and the check fails without a crash.
    EXPECT_NE(dynamic_cast<KCWindow_Simple*>(
                  FromText(R"(<window _type="G_WINDOW_SIMPLE" _name="Back"/>)").get()),
              nullptr);
    EXPECT_NE(dynamic_cast<KCWindow_Editbox*>(
                  FromText(R"(<window _type="G_WINDOW_EDITBOX" _name="E"/>)").get()),
              nullptr);
}

TEST(GameWindowFactoryTest, OnlyTypesOfTheListRegister)
{
    // The creator map makes windows of this type, as the next test shows, but that doesn't put it
    // on the factory's list.
    EXPECT_FALSE(RegisterFallbackWindow("TWindow_Pack", nullptr));
    EXPECT_FALSE(RegisterFallbackWindow("gg_window_shop", nullptr));
}

TEST(GameWindowFactoryTest, TheMenuWindowsRegisterTheirTypes)
{
    // Nothing is registered here: the types must already be in the creator map when the test runs.
    EXPECT_NE(dynamic_cast<gcWindow_Title*>(CreateRegisteredWindow("GG_WINDOW_TITLE").get()), nullptr);
    EXPECT_NE(dynamic_cast<gcWindow_TitleTop*>(CreateRegisteredWindow("GG_WINDOW_TITLE_TOP").get()),
              nullptr);
    EXPECT_NE(dynamic_cast<gcWindow_Players*>(CreateRegisteredWindow("GG_WINDOW_PLAYERS").get()),
              nullptr);
    EXPECT_NE(
        dynamic_cast<gcWindow_ConfirmEx*>(CreateRegisteredWindow("GG_WINDOW_CONFIRM_EX").get()),
        nullptr);
    EXPECT_NE(dynamic_cast<gcWindow_Pack*>(CreateRegisteredWindow("TWindow_Pack").get()), nullptr);
    // The factory's own types are not in the creator map, and the other way round.
    EXPECT_EQ(CreateRegisteredWindow("GG_WINDOW_LEVEL"), nullptr);
    EXPECT_EQ(FromText(R"(<window _type="GG_WINDOW_TITLE" _name="Title"/>)"), nullptr);
    EXPECT_NE(dynamic_cast<gcWindow_Level*>(
                  FromText(R"(<window _type="GG_WINDOW_LEVEL" _name="Levels"/>)").get()),
              nullptr);
    // The type is a plain lookup key and need not resemble its class: GG_WINDOW_SUNIME makes
    // gcWindow_BarMoney.
    EXPECT_NE(dynamic_cast<gcWindow_BarMoney*>(
                  FromText(R"(<window _type="GG_WINDOW_SUNIME" _name="Sumie"/>)").get()),
              nullptr);
    EXPECT_NE(dynamic_cast<gcWindow_BarHealth*>(
                  FromText(R"(<window _type="GG_WINDOW_HEALTH" _name="Heart"/>)").get()),
              nullptr);
}

TEST(GameWindowFactoryTest, GuiKeysHaveTheirTexts)
{
    // The texts are compared letter by letter, so an edit to one of them fails here although the
    // code still compiles.
    EXPECT_EQ(kGuiKeyPagination, "gui_pagination");
    EXPECT_EQ(kGuiKeyOpen, "gui_open");
    EXPECT_EQ(kGuiKeyClose, "gui_close");
    EXPECT_EQ(kGuiKeyActive, "gui_active");
    EXPECT_EQ(kGuiKeyNumber, "gui_number");
    EXPECT_EQ(kGuiKeyStar, "gui_star");
}

} // namespace
} // namespace KAV
