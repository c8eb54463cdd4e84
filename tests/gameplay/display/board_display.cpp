// Shows one shipped level on the SDL backend and lets the mouse play it: the left button
// drags a selection with the square, the right button with the cross, the release opens it.
// Not part of the game: the display test drives it under Xvfb.
//
//   board_display [level resource name]    (default "pack02 001.xml", a 10 by 10 picture)

#include <memory>
#include <string>
#include <utility>

#include "engine/core/KCEventDispatcher.h"
#include "engine/core/KCPropertyMap.h"
#include "engine/platform/FatalLoadError.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/scene/G_SPRITE.h"
#include "engine/scene/KCFontManager.h"
#include "engine/window/KCInputState.h"
#include "game/gameplay/GEElement.h"
#include "game/gameplay/gcLevelLayout.h"
#include "game/gameplay/gcProcess.h"
#include "tests/support/DisplayProgram.h"

namespace {

using namespace KAV;

// A resource name is a mounted folder, a space and a file name, so the folders in the names below
// have to be listed here. A level from a pack other than pack02 would need its folder added.
constexpr const char* kGroups[] = {
    "", "data", "data/share/main/other", "data/share/image/gameplay", "data/share/font", "pack02"};
constexpr const char* kEffects = "data/share/main/other gameplay_effects.xml";
constexpr const char* kNumbers = "data/share/main/other gameplay_numbers.xml";
constexpr const char* kFonts = "data/share/font fonts.xml";
constexpr uint32_t kScreenColor = 0xff444444;
constexpr uint32_t kPaperColor = 0xFFF6F1E7;

// Members are destroyed from last to first, so the board goes before the layout, files, fonts and
// dispatcher it was given pointers to.
struct BoardScreen {
    KCEventDispatcher dispatcher;
    KCFontManager fonts;
    KCPropertyMap files;
    gcLevelLayout layout;
    std::unique_ptr<gcProcess> board;
    G_SPRITE paper;
    int32_t heldTool = 0; // the tool of the button held down, 0 when none
};

// Callers take 0 to mean that the button has no tool, which works only while neither FILLED nor
// EMPTY is 0.
int32_t ToolForButton(int32_t code)
{
    if (code == MOUSE_LEFT)
        return GEElement::FILLED;
    if (code == MOUSE_RIGHT)
        return GEElement::EMPTY;
    return 0;
}

// Callers use the result without a null test and give it back with ReleaseXml once they have read
// it.
pugi::xml_document* Require(const std::string& name)
{
    pugi::xml_document* document = g_resources->GetXmlByName(name);
    if (!document)
        FatalLoadError(name);
    return document;
}

class BoardProgram : public DisplayProgram {
public:
    explicit BoardProgram(std::string levelName) : levelName_(std::move(levelName)) {}

    bool Init() override
    {
        for (const char* group : kGroups)
            MountResourceGroup(group);
        screen_ = std::make_unique<BoardScreen>();
        BoardScreen& screen = *screen_;
        (void)screen.fonts.Load(kFonts);
        screen.files.SetText("numbers", kNumbers);

        pugi::xml_document* effects = Require(kEffects);
        screen.layout.LoadEffects(effects->document_element(), &screen.fonts);
        g_resources->ReleaseXml(effects);

        screen.board = std::make_unique<gcProcess>(
            &screen.layout, gcBoardServices{&screen.dispatcher, &screen.fonts, &screen.files});
        pugi::xml_document* level = Require(levelName_);
        const pugi::xml_node root = level->document_element();
        // The settings are read first, and if they fail the cells are not read at all.
        const bool loaded = screen.layout.Load(root.child("settings")) &&
                            screen.board->Load(root.child("gElements"));
        // The outcome is kept in a variable so that the document is released before either return;
        // root points into it and must not be used from here on.
        g_resources->ReleaseXml(level);
        if (!loaded)
            return false;
        screen.layout.BindSprites();
        screen.board->Show();
        screen.dispatcher.Dispatch(gcProcess::kEventLevelStarted);
        // Has to follow the layout's Load, because the paper takes its size and place from the
        // board's.
        LayPaper(screen);
        return true;
    }

    // The paper is drawn between the update and the board, so the board's ink lands on top of it.
    void Frame() override
    {
        screen_->board->Update();
        screen_->paper.Draw();
        screen_->board->Draw();
    }

    void ButtonDown(int32_t code) override
    {
        const int32_t tool = ToolForButton(code);
        if (tool == 0)
            return;
        // The tool counts as held whatever PressAt answers. A second button pressed meanwhile
        // replaces it: after left then right, releasing left does nothing and releasing right
        // commits the crosses.
        screen_->heldTool = tool;
        (void)screen_->board->PressAt(tool);
    }

    void MouseMove() override
    {
        if (screen_->heldTool != 0)
            (void)screen_->board->DragTo(screen_->heldTool);
    }

    void ButtonUp(int32_t code) override
    {
        const int32_t tool = ToolForButton(code);
        if (tool == 0 || tool != screen_->heldTool)
            return;
        // Cleared before the commit, so that moves after the release no longer drag.
        screen_->heldTool = 0;
        (void)screen_->board->CommitSelection(tool, false);
    }

    // Undoes Init in reverse: the board is hidden and emptied before the layout's sprites and the
    // paper let go of their textures, and the screen that owns them all is freed last.
    void End() override
    {
        screen_->board->Hide();
        screen_->board->ClearLevel();
        screen_->layout.UnbindSprites();
        screen_->paper.UnbindTexture();
        screen_.reset();
    }

private:
    // Paper under the board and its clues, so the ink reads as it will in the game.
    static void LayPaper(BoardScreen& screen)
    {
        const gcLevelLayout& layout = screen.layout;
        screen.paper.SetTexture(G_SPRITE::Placeholder());
        screen.paper.SetHotSpotCode(0);
        // The 140 extra pixels split into 120 before the board, for the clues, and 20 after it. A
        // board 200 wide at x 300 gets paper from 180 to 520, while the board itself ends at 500.
        screen.paper.SetSize(static_cast<float>(layout.boardWidth) + 140.0f,
                             static_cast<float>(layout.boardHeight) + 140.0f);
        screen.paper.transform->position =
            KS_VECTOR3{layout.boardOriginX - 120.0f, layout.boardOriginY - 120.0f, 0.0f};
        screen.paper.SetColor(kPaperColor);
    }

    std::string levelName_;
    std::unique_ptr<BoardScreen> screen_;
};

} // namespace

int main(int argc, char** argv)
{
    BoardProgram program(argc > 1 ? argv[1] : "pack02 001.xml");
    // A POSIX exit status keeps only the low eight bits, so a shell sees 148 for true and 108 for
    // false. Neither is 0, so a script has to compare the numbers.
    return KAV::RunDisplayProgram(program, L"Board", kScreenColor, argv) ? 100500 : -100500;
}
