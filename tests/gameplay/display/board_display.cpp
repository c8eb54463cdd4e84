// Shows one shipped level on the SDL backend and lets the mouse play it: the left button
// drags a selection with the square, the right button with the cross, the release opens it.
// Not part of the game: the display test drives it under Xvfb.
//
//   board_display [level resource name]    (default "pack02 001.xml", a 10 by 10 picture)

#include <memory>
#include <string>

#include "engine/app/KCEngine.h"
#include "engine/core/KCEventDispatcher.h"
#include "engine/core/KCPropertyMap.h"
#include "engine/platform/FatalLoadError.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/platform/KIPlatform.h"
#include "engine/platform/sdl/KCPlatformFactory.h"
#include "engine/render/KCRenderer.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/scene/G_SPRITE.h"
#include "engine/scene/KCFontManager.h"
#include "engine/window/KCInputState.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/gcLevelLayout.h"
#include "game/gameplay/gcProcess.h"

namespace {

using namespace KAV;

constexpr const char* kGroups[] = {
    "", "data", "data/share/main/other", "data/share/image/gameplay", "data/share/font", "pack02"};
constexpr const char* kEffects = "data/share/main/other gameplay_effects.xml";
constexpr const char* kNumbers = "data/share/main/other gameplay_numbers.xml";
constexpr const char* kFonts = "data/share/font fonts.xml";
constexpr uint32_t kScreenColor = 0xff444444;
constexpr uint32_t kPaperColor = 0xFFF6F1E7;

std::string g_levelName = "pack02 001.xml";

struct BoardScreen {
    KCEventDispatcher dispatcher;
    KCFontManager fonts;
    KCPropertyMap files;
    gcLevelLayout layout;
    std::unique_ptr<gcProcess> board;
    G_SPRITE paper;
    int32_t heldTool = 0; // the tool of the button held down, 0 when none
};

BoardScreen* g_screen = nullptr;

int32_t ToolForButton(intptr_t code)
{
    if (code == MOUSE_LEFT)
        return GEElement::FILLED;
    if (code == MOUSE_RIGHT)
        return GEElement::EMPTY;
    return 0;
}

pugi::xml_document* Require(const std::string& name)
{
    pugi::xml_document* document = g_resources->GetXmlByName(name);
    if (!document)
        FatalLoadError(name);
    return document;
}

int OnInit(intptr_t)
{
    for (const char* group : kGroups)
        MountResourceGroup(group);
    g_screen = new BoardScreen;
    BoardScreen& screen = *g_screen;
    (void)screen.fonts.Load(kFonts);
    screen.files.SetText("numbers", kNumbers);

    pugi::xml_document* effects = Require(kEffects);
    screen.layout.LoadEffects(effects->document_element(), &screen.fonts);
    g_resources->ReleaseXml(effects);

    screen.board = std::make_unique<gcProcess>(
        &screen.layout, gcBoardServices{&screen.dispatcher, &screen.fonts, &screen.files});
    pugi::xml_document* level = Require(g_levelName);
    const pugi::xml_node root = level->document_element();
    const bool loaded =
        screen.layout.Load(root.child("settings")) && screen.board->Load(root.child("gElements"));
    g_resources->ReleaseXml(level);
    if (!loaded)
        return -112;
    screen.layout.BindSprites();
    screen.board->Show();
    screen.dispatcher.Dispatch(gcProcess::kEventLevelStarted);

    // Paper under the board and its clues, so the ink reads as it will in the game.
    const gcLevelLayout& layout = screen.layout;
    screen.paper.SetTexture(G_SPRITE::Placeholder());
    screen.paper.SetHotSpotCode(0);
    screen.paper.SetSize(static_cast<float>(layout.boardWidth) + 140.0f,
                         static_cast<float>(layout.boardHeight) + 140.0f);
    screen.paper.transform->position =
        KS_VECTOR3{layout.boardOriginX - 120.0f, layout.boardOriginY - 120.0f, 0.0f};
    screen.paper.SetColor(kPaperColor);
    g_engine->updateCap = 60;
    g_engine->drawCap = 60;
    g_frameTimer->largestStep = 1.0f / 30.0f;
    return 1;
}

int OnUpdate(intptr_t)
{
    return 1;
}

int OnFrame(intptr_t)
{
    if (!g_screen)
        return 1;
    g_screen->board->Update();
    g_screen->paper.Draw();
    g_screen->board->Draw();
    return 1;
}

int OnButtonDown(intptr_t code)
{
    const int32_t tool = ToolForButton(code);
    if (!g_screen || tool == 0)
        return 1;
    g_screen->heldTool = tool;
    (void)g_screen->board->PressAt(tool);
    return 1;
}

int OnMouseMove(intptr_t)
{
    if (g_screen && g_screen->heldTool != 0)
        (void)g_screen->board->DragTo(g_screen->heldTool);
    return 1;
}

int OnButtonUp(intptr_t code)
{
    const int32_t tool = ToolForButton(code);
    if (!g_screen || tool == 0 || tool != g_screen->heldTool)
        return 1;
    g_screen->heldTool = 0;
    (void)g_screen->board->CommitSelection(tool, false);
    return 1;
}

int OnClose(intptr_t)
{
    g_engine->runFlag = false;
    return 1;
}

int OnEnd(intptr_t)
{
    if (g_screen) {
        g_screen->board->Hide();
        g_screen->board->ClearLevel();
        g_screen->layout.UnbindSprites();
        g_screen->paper.UnbindTexture();
    }
    delete g_screen;
    g_screen = nullptr;
    KCEngine::Shutdown();
    return 1;
}

void Install(KS_CALLBACK*& slot, KS_CALLBACK::Function function)
{
    delete slot;
    slot = KS_CALLBACK::Create(function);
}

int Entry(intptr_t)
{
    KCEngine::Instance();
    Install(g_hooks.hookInit, OnInit);
    Install(g_hooks.hookUpdate, OnUpdate);
    Install(g_hooks.hookDraw, OnFrame);
    Install(g_hooks.hookButtonDown, OnButtonDown);
    Install(g_hooks.hookButtonUp, OnButtonUp);
    Install(g_hooks.hookMouseMove, OnMouseMove);
    Install(g_hooks.hookClose, OnClose);
    Install(g_hooks.hookEnd, OnEnd);
    if (KCEngine::Start("") < 0)
        return -100500;
    g_renderer->clearColor = kScreenColor;
    GetPlatform()->SetWindowTitle(L"Board");
    KCEngine::Run();
    return 100500;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1)
        g_levelName = argv[1];
    KAV::SetPlatform(KAV::CreateDefaultPlatform());
    KAV::KCEngine::InstallDefaultHooks(Entry);
    return KAV::KCEngine::Main(1, argv);
}
