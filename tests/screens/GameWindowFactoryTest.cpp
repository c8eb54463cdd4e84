#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/gui/KCWindow.h"
#include "engine/gui/KCWindow_Editbox.h"
#include "engine/gui/KCWindow_Simple.h"
#include "game/screens/GameWindowFactory.h"

namespace KAV {
namespace {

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
    EXPECT_NE(dynamic_cast<KCWindow_Simple*>(
                  FromText(R"(<window _type="G_WINDOW_SIMPLE" _name="Back"/>)").get()),
              nullptr);
    EXPECT_NE(dynamic_cast<KCWindow_Editbox*>(
                  FromText(R"(<window _type="G_WINDOW_EDITBOX" _name="E"/>)").get()),
              nullptr);
}

TEST(GameWindowFactoryTest, OnlyTypesOfTheListRegister)
{
    EXPECT_FALSE(RegisterFallbackWindow("TWindow_Pack", nullptr));
    EXPECT_FALSE(RegisterFallbackWindow("gg_window_shop", nullptr));
}

TEST(GameWindowFactoryTest, GuiKeysHaveTheirTexts)
{
    EXPECT_EQ(kGuiKeyPagination, "gui_pagination");
    EXPECT_EQ(kGuiKeyOpen, "gui_open");
    EXPECT_EQ(kGuiKeyClose, "gui_close");
    EXPECT_EQ(kGuiKeyActive, "gui_active");
    EXPECT_EQ(kGuiKeyNumber, "gui_number");
    EXPECT_EQ(kGuiKeyStar, "gui_star");
}

} // namespace
} // namespace KAV
