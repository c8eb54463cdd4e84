/*
 * Runs the puzzle screen from loading to drawing. LoadSettings comes before LoadLevel, because
 * each level copies the settings into its own fields and would otherwise copy the built-in
 * defaults. LoadLevel reads the document into the layout, the board and the decoration, and sets
 * m_loaded only once they all succeed; Draw, ClearLevel and the level part of Update do nothing
 * without that flag. Show and Hide bind and unbind the pictures, so replacing a level on show runs
 * as hide, load, show. Update advances the behaviours first, then the level, then the effects.
 */
#include "game/gameplay/gcGameplay.h"

#include <cstdio>

#include "engine/app/KCSoundLibrary.h"
#include "engine/core/KCEventDispatcher.h"
#include "engine/core/KCPropertyMap.h"
#include "engine/core/StringUtils.h"
#include "engine/gui/KCWindow.h"
#include "engine/platform/FatalLoadError.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/render/KCRenderer.h"
#include "engine/render/KS_TEXTURE.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/services/KCLevel.h"
#include "engine/services/KCPack.h"
#include "engine/services/KCPackManager.h"
#include "engine/services/KCPlayer.h"
#include "engine/services/KCPlayerManager.h"
#include "game/gameplay/gcCommand_Open.h"

namespace KAV {

namespace {

// The gameplay file's entry as a document; the fatal load error "gameplay.<entry>" otherwise.
pugi::xml_document* RequireEntry(const KCPropertyMap* files, const std::string& entry)
{
    // A null map, an unknown entry, no resource manager and a document that cannot be had all end
    // in the same fatal error. Callers use the result without a null check, so they rely on
    // FatalLoadError not returning.
    const KCProperty* name = files ? files->Find(entry) : nullptr;
    pugi::xml_document* document =
        name && g_resources ? g_resources->GetXmlByName(name->GetText()) : nullptr;
    if (!document)
        FatalLoadError("gameplay." + entry);
    return document;
}

} // namespace

gcGameplay::gcGameplay(const gcGameplayServices& services)
    : m_services(services), m_boardServices{services.dispatcher, services.fonts,
                                            services.gameplayFiles}
{
    // Non-empty text is enough here, so even "0" turns the inapp edition on; EditionFlag, by
    // contrast, evaluates the value.
    if (const KCProperty* inapp = m_services.edition ? m_services.edition->Find("inapp") : nullptr)
        m_inappEdition = !inapp->GetText().empty();
    // Built in this order so that each hears the cell events before the next: the clue
    // numbers and the board, the decoration, the controls, then the gameplay itself.
    m_board = std::make_unique<gcProcess>(&m_layout, m_boardServices);
    m_ambient = std::make_unique<gcAmbient>(&m_layout, services.dispatcher, services.fonts,
                                            services.gameplayFiles);
    // The manager gets this object as an integer along with a static function, and a hint request
    // hands the same integer back. It also keeps to a pointer into m_services, which is declared
    // before m_controls and so outlives it.
    m_controls = std::make_unique<gcControlsManager>(reinterpret_cast<intptr_t>(this),
                                                     &gcGameplay::HintRequested, &m_services);
    m_controls->AddDelegate(this);
    // Takes plain pointers to the layout and the board. Both are declared before m_hintFlight, so
    // they are destroyed after it; keep that order when moving members.
    m_hintFlight = std::make_unique<gcHintFlight>(&m_layout, m_board.get(), services.dispatcher);
    m_hintFlight->SetLandedHandler([this](gcElement* cell) { OnHintLanded(cell); });
    // The handlers are set before AddListener, so no event can reach this object while one is
    // still unbound.
    SetHandler(gcCommand_Open::kEventCellRight,
               CellClosure::Bind<&gcGameplay::OnCellOpenedRight>(this));
    SetHandler(gcCommand_Open::kEventMoveRight,
               CellsClosure::Bind<&gcGameplay::OnMoveAllRight>(this));
    SetHandler(gcCommand_Open::kEventCellWrong,
               CellClosure::Bind<&gcGameplay::OnCellOpenedWrong>(this));
    SetHandler(gcCommand_Open::kEventMoveWrong,
               CellsClosure::Bind<&gcGameplay::OnMoveWithErrors>(this));
    SetHandler(gcCommand_Open::kEventCellsClosed,
               CellsClosure::Bind<&gcGameplay::OnCellsClosed>(this));
    if (m_services.dispatcher)
        m_services.dispatcher->AddListener(this);
}

// Stops listening first, so no event arrives during the teardown. The queues are cleared by hand
// because they hold plain pointers to the fly-texts: members die in reverse order of declaration,
// which would free m_flyTexts before m_bonusQueues.
gcGameplay::~gcGameplay()
{
    if (m_services.dispatcher)
        m_services.dispatcher->RemoveListener(this);
    m_behaviours.DeleteAll();
    m_bonusQueues.clear();
    m_flyTexts.clear();
}

// --- files -----------------------------------------------------------------------------------

bool gcGameplay::LoadSettings()
{
    pugi::xml_document* document = RequireEntry(m_services.gameplayFiles, "settings");
    const pugi::xml_node root = document->document_element();
    m_moneyPerCell = AsciiToInt(root.attribute("sunime_one").value());
    m_moneyPerBonus = AsciiToInt(root.attribute("sunime_bonus").value());
    // A missing attribute reads as an empty string, which strtoul turns into 0, so the cap becomes
    // 0 and not the default of 4.
    m_hintCap =
        static_cast<uint32_t>(std::strtoul(root.attribute("max_hints").value(), nullptr, 10));
    // g_resources needs no check here: RequireEntry only obtains a document when it is set.
    g_resources->ReleaseXml(document);
    return true;
}

void gcGameplay::LoadEffects()
{
    pugi::xml_document* document = RequireEntry(m_services.gameplayFiles, "effects");
    const pugi::xml_node root = document->document_element();
    // The layout reads its effects first, because the bonus template below looks up its "money"
    // animation there.
    m_layout.LoadEffects(root, m_services.fonts);
    m_hintFlight->Load(root.child("hint_fly"));
    m_bonusTemplate.Load(root.child("bonus_effect"), m_layout.FindAnimation("money"),
                         m_services.fonts, m_services.strings);
    g_resources->ReleaseXml(document);
}

bool gcGameplay::LoadControls()
{
    return m_controls->LoadAll();
}

// --- the current player, pack and level ------------------------------------------------------

KCPlayer* gcGameplay::CurrentPlayer() const
{
    return m_services.players ? m_services.players->GetCurrentPlayer() : nullptr;
}

KCPack* gcGameplay::CurrentPack() const
{
    return m_services.packs ? m_services.packs->currentPack : nullptr;
}

KCLevel* gcGameplay::CurrentLevel() const
{
    const KCPack* pack = CurrentPack();
    return pack ? pack->currentLevel : nullptr;
}

bool gcGameplay::IsTutorialLevel() const
{
    const KCPack* pack = CurrentPack();
    // A lesson is recognised by the special value in the pack's levelsOpen, not by a name; without
    // a current pack the answer is false.
    return pack && pack->levelsOpen == KCPackManager::kTutorialList;
}

bool gcGameplay::EditionFlag(const std::string& key) const
{
    const KCProperty* flag = m_services.edition ? m_services.edition->Find(key) : nullptr;
    // Accepts a flag stored as a boolean or as text that reads as true; a missing key counts as
    // false.
    return flag && (flag->GetBool() || StringToBool(flag->GetText()));
}

bool gcGameplay::IsInputBlocked() const
{
    return m_inputBlocked || m_hintFlight->IsInputBlocked();
}

// --- levels ----------------------------------------------------------------------------------

bool gcGameplay::LoadLevel(const std::string& path)
{
    // Skipped on a restart, since ClearLevel has already emptied the path; the tutorial is then
    // not closed, and Restart goes on to show its step 0.
    if (!m_levelPath.empty())
        (void)CloseLevel();
    m_finished = false;
    m_lost = false;
    m_inputBlocked = false;
    m_tutorialWinPending = false;
    // The player's item counts are needed below. By this point the previous level has already been
    // closed.
    if (!CurrentPlayer())
        return false;
    // The board's sprites are read afresh: a screen on show gives its bindings back first
    // and takes the new ones once the level stands.
    const bool wasShown = m_shown;
    if (wasShown)
        Hide();
    // On failure the method returns without calling Show, so a screen that was on show stays
    // hidden.
    if (!LoadLevelDocument(path)) {
        // Nothing of a half-read level stays behind for the next load.
        m_board->ClearLevel();
        m_levelPath.clear();
        return false;
    }
    // Only the name is set here; the texture itself is bound by Show.
    if (const KCPack* pack = CurrentPack())
        m_background.SetTextureName(pack->GetText("background"));
    const KCPlayer* player = CurrentPlayer();
    // The player's "error" items replace both the default and the copy LoadLevelDocument has just
    // made: with 3 items, both fields become 3.
    m_allowedErrors = m_levelAllowedErrors = player->GetItemCount("error");
    m_ambient->ErrorPanel().SetAllowed(m_levelAllowedErrors);
    // ClearLevel leaves the held hints at 0, so a lesson starts with 1 and another level with the
    // player's "hint_start" count. The inapp edition adds nothing here.
    if (!m_inappEdition)
        m_hintsHeld +=
            IsTutorialLevel() ? 1u : static_cast<uint32_t>(player->GetItemCount("hint_start"));
    m_controls->SetHintCount(m_hintsHeld);
    ExecuteCommand("control::hint::visible::true");
    ExecuteCommand("control::store::visible::true");
    ExecuteCommand("control::reset_selection::visible::true");
    m_loaded = true;
    m_paused = false;
    if (KCLevel* level = CurrentLevel()) {
        // A level without the property counts from 0, so its first load stores 1. Restart comes
        // through here too and counts as another play.
        const KCProperty* count = level->properties.Find("play_count");
        level->properties.SetUInt("play_count", (count ? count->GetUInt() : 0u) + 1u);
    }
    if (wasShown)
        Show();
    // Sent last, so listeners find the level loaded and, if the screen was on show, its pictures
    // bound again.
    DispatchNow(kEventLevelLoaded);
    return true;
}

bool gcGameplay::LoadLevelDocument(const std::string& path)
{
    pugi::xml_document* document = g_resources ? g_resources->GetXmlByName(path) : nullptr;
    if (!document)
        FatalLoadError(path);
    m_levelPath = path;
    // The running level works on copies, which leaves the settings intact for the next load.
    m_levelAllowedErrors = m_allowedErrors;
    m_levelHintCap = m_hintCap;
    m_levelMoneyPerCell = m_moneyPerCell;
    m_levelMoneyPerBonus = m_moneyPerBonus;
    const pugi::xml_node root = document->document_element();
    const bool laidOut = m_layout.Load(root.child("settings"));
    if (!laidOut && m_layout.IsGridTooLarge())
        std::fprintf(stderr, "level \"%s\" is refused: its grid of %d by %d cells exceeds %d a side\n",
                     path.c_str(), m_layout.columns, m_layout.rows, gcLevelLayout::kMaxCellsASide);
    // Each step runs only if the one before it succeeded, so the board is never read against a
    // refused layout. The document is released on either outcome.
    const bool loaded = laidOut && m_board->Load(root.child("gElements")) && m_ambient->Load();
    g_resources->ReleaseXml(document);
    return loaded;
}

bool gcGameplay::CloseLevel()
{
    if (!m_loaded)
        return false;
    ClearLevel();
    if (Host())
        Host()->CloseTutorial();
    return true;
}

void gcGameplay::ClearLevel()
{
    // RunPendingWinCheck has to come before the resets below, while the time, errors, hints and
    // money still describe the level being left.
    if (!m_loaded)
        return;
    // Left before its sweep ended (a quit, a restart, the way back): the win still counts.
    RunPendingWinCheck();
    m_loaded = false;
    m_levelPath.clear();
    m_levelTime = 0.0f;
    m_errors = 0;
    m_hintsEarned = m_hintsHeld = m_hintsUsed = 0;
    m_moneyEarned = 0;
    m_board->ClearLevel();
    m_hintFlight->Clear();
    m_ambient->ErrorPanel().Clear();
    m_ambient->ErrorPanel().SetCount(0);
    m_ambient->SetMoney(0);
    m_behaviours.DeleteAll();
    // Coins still flying belong to the level left: they land nowhere and pay nothing more.
    m_bonusQueues.clear();
    m_flyTexts.clear();
    // The timer that would have brought the music back went with the behaviours.
    if (m_musicLowered)
        RestoreMusicVolume();
}

void gcGameplay::Restart()
{
    // Without a level there is nothing to load again (an empty name is no file).
    if (!m_loaded || m_levelPath.empty())
        return;
    // A copy is needed: ClearLevel empties m_levelPath, and LoadLevel takes its path by reference.
    const std::string path = m_levelPath;
    ClearLevel();
    // Also resets m_shown, so LoadLevel does not call Show itself and the call below is the only
    // one.
    Hide();
    (void)LoadLevel(path);
    Show();
    if (Host())
        Host()->ShowTutorialStep(0);
}

void gcGameplay::Show()
{
    m_background.BindTexture();
    // Packs ship pictures of different widths, and the sprite keeps the size it had.
    if (const KS_TEXTURE* picture = m_background.texture)
        m_background.SetSize(static_cast<float>(picture->width), static_cast<float>(picture->height));
    m_background.SetHotSpotCode(0);
    // Back to the origin, because DrawBackground sets only x and takes y and z from here.
    if (m_background.transform)
        m_background.transform->position = KS_VECTOR3{};
    m_ambient->Show();
    m_controls->ShowAll();
    m_layout.BindSprites();
    m_board->Show();
    ResetEffects();
    m_shown = true;
}

// Leaves m_bonusTemplate bound, since its pictures serve every level; UnbindEffects gives those
// back.
void gcGameplay::Hide()
{
    m_background.UnbindTexture();
    m_ambient->Hide();
    m_controls->HideAll();
    m_layout.UnbindSprites();
    m_board->Hide();
    m_hintFlight->UnbindTextures();
    for (auto& flyText : m_flyTexts)
        flyText->UnbindTextures();
    m_shown = false;
}

void gcGameplay::UnbindEffects()
{
    for (auto& [name, animation] : m_layout.animations)
        animation.UnbindTexture();
    m_bonusTemplate.UnbindTextures();
    m_hintFlight->UnbindTextures();
}

// Restarts nothing: it only binds the textures of the hint flight and of the fly-texts still in
// the air, the counterpart of what Hide unbinds.
void gcGameplay::ResetEffects()
{
    m_hintFlight->BindTextures();
    for (auto& flyText : m_flyTexts)
        flyText->BindTextures();
}

// --- the frame -------------------------------------------------------------------------------

int32_t gcGameplay::Update()
{
    // Runs before the check, so timers go on while the level is paused or absent, and a behaviour
    // that pauses or closes the level stops the rest of this same frame.
    m_behaviours.Update();
    if (!m_loaded || m_paused)
        return -1;
    // Counted only past the check above, so pauses do not add to the level time.
    m_levelTime += g_frameDelta;
    m_ambient->ErrorPanel().Update();
    (void)m_controls->UpdateAll();
    m_board->Update();
    // Comes after the controls and the board, so a lesson's win found during their updates is
    // settled in the same frame.
    SettleTutorialWin();
    UpdateEffects();
    return 0;
}

void gcGameplay::UpdateEffects()
{
    // A queue's last stage deletes its fly-text; queues started meanwhile come after.
    std::vector<std::unique_ptr<BonusQueue>> running = std::move(m_bonusQueues);
    // Queues started during the loop land in this emptied member. Added to the vector being
    // walked, they could reallocate it and break the iteration.
    m_bonusQueues.clear();
    std::vector<std::unique_ptr<BonusQueue>> kept;
    for (auto& queue : running)
        if (!queue->Update())
            kept.push_back(std::move(queue));
    // For example, with queues A, B and C running, B finishing and D started meanwhile, the member
    // ends as A, C, D; D gets its first update next frame.
    for (auto& queue : m_bonusQueues)
        kept.push_back(std::move(queue));
    m_bonusQueues = std::move(kept);
    m_hintFlight->Update();
    // Follows the queues, so a fly-text deleted by a queue's last stage is no longer in the list.
    for (auto& flyText : m_flyTexts)
        flyText->Update();
}

// A pack's background narrower than the screen repeats across it: a pattern that repeats
// across the screen ships as one strip of it, a sliver of the memory of the whole picture.
// Each copy is drawn at the picture's own size, so every pixel shows the texel it would in
// the whole picture.
void gcGameplay::DrawBackground()
{
    const KS_TEXTURE* texture = m_background.texture;
    const bool missing = !texture || (g_renderer && texture == g_renderer->DefaultTexture());
    // The default texture is drawn once and not repeated. The width test also protects the loop
    // below, where a step of 0 would never reach the right edge.
    if (missing || texture->width <= 0 || !m_background.transform) {
        m_background.Draw();
        return;
    }
    const float step = static_cast<float>(texture->width);
    // On a screen 1024 wide, a strip of 256 would be drawn at 0, 256, 512 and 768; a picture at
    // least as wide as the screen is drawn once.
    for (float x = 0.0f; x < KCWindow::kScreenWidth; x += step) {
        m_background.transform->position.x = x;
        m_background.Draw();
    }
    m_background.transform->position.x = 0.0f;
}

void gcGameplay::Draw()
{
    // Unlike Update, this does not look at m_paused, so a paused level is still drawn.
    if (!m_loaded)
        return;
    DrawBackground();
    m_ambient->DrawBlocks();
    m_ambient->DrawEar(m_ambient->UpEar());
    m_ambient->DrawEar(m_ambient->LeftEar());
    m_ambient->DrawCursorLines();
    m_board->Draw();
    m_ambient->DrawOverlay();
    for (int32_t key :
         {gcControlsManager::kHint, gcControlsManager::kStore, gcControlsManager::kResetSelection,
          gcControlsManager::kCheckMode, gcControlsManager::kPause})
        m_controls->Draw(key);
    // Drawn after the board and the controls, since the hint and the coins fly across them.
    DrawEffects();
}

void gcGameplay::DrawEffects()
{
    m_hintFlight->Draw();
    for (auto& flyText : m_flyTexts)
        flyText->Draw();
}

// --- helpers ---------------------------------------------------------------------------------

void gcGameplay::PlaySound(const std::string& name) const
{
    if (m_services.sounds)
        (void)m_services.sounds->PlaySound(name);
}

void gcGameplay::DispatchNow(int32_t id) const
{
    if (m_services.dispatcher)
        m_services.dispatcher->Dispatch(id);
}

void gcGameplay::DispatchQueued(int32_t id) const
{
    if (m_services.dispatcher)
        m_services.dispatcher->Dispatch(id, true);
}

// Keeps the tally that Result reports in step with the amount held by the decoration; ClearLevel
// sets both to 0.
void gcGameplay::AddMoney(int32_t amount)
{
    m_moneyEarned += amount;
    m_ambient->AddMoney(amount);
}

// Returns a copy, which stays valid after the level is gone. Take it before ClearLevel, which
// zeroes the numbers.
gcLevelResult gcGameplay::Result() const
{
    gcLevelResult result;
    result.inappEdition = m_inappEdition;
    result.levelTime = m_levelTime;
    result.errors = m_errors;
    result.hintsEarned = m_hintsEarned;
    result.hintsHeld = m_hintsHeld;
    result.hintsUsed = m_hintsUsed;
    result.moneyEarned = m_moneyEarned;
    return result;
}

} // namespace KAV
