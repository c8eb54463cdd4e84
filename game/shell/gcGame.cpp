/*
 * Connects the shared services, the puzzle screen and the windows, and takes them through loading,
 * saving and shutdown. The constructor passes the services on and starts listening for events;
 * Init then loads the edition's files in an order where later steps use earlier ones. Preloading
 * and unloading the menus work by window name on windows that Init has created. Shutdown gives
 * pictures and sounds back, saves, and detaches the screen host, and it must run while the
 * services object still exists.
 */
#include "game/shell/gcGame.h"

#include "engine/gui/KCWindow.h"
#include "engine/gui/KCWindowManager.h"
#include "engine/platform/FatalLoadError.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/services/KCAdManager.h"
#include "engine/services/KC_IGP_MANAGER.h"
#include "game/screens/GameWindowFactory.h"
#include "game/shell/gcConfig.h"
#include "game/shell/gcServices.h"
#include "game/shell/gcTutorialManager.h"

namespace KAV {

namespace {

// The windows the player meets first after the title, loaded while the loading screen shows
// so that opening them never waits for their pictures.
constexpr const char* kTitleWindows[] = {"Title", "Title_Top"};
// Loaded on every platform, whereas the title windows are left out on the touch platforms.
constexpr const char* kMenuWindows[] = {"Options", "Confirm_Exit", "Players", "Packs",
                                        "Sidebar", "Trophy",       "Levels"};

// The caller owes one release through DropXml for the reference it gets.
pugi::xml_document& RequireXml(const std::string& resourceName)
{
    pugi::xml_document* document = g_resources ? g_resources->GetXmlByName(resourceName) : nullptr;
    if (!document)
        FatalLoadError(resourceName);
    return *document;
}

// Accepts null, so the destructor can call it after Shutdown has already cleared m_adDocument.
void DropXml(const pugi::xml_document* document)
{
    if (g_resources && document)
        (void)g_resources->ReleaseXml(document);
}

} // namespace

// `config.services` must not be null, as it is dereferenced here. The constructing thread is
// remembered as the main thread, so the object has to be made there for OnMainThread to answer
// correctly.
gcGame::gcGame(gcConfig& config, std::string resourceRoot)
    : m_config(config), m_services(*config.services), m_resourceRoot(std::move(resourceRoot)),
      m_purchases(&KC_IGP_MANAGER::Instance()), m_ads(&KCAdManager::Instance()),
      m_mainThread(std::this_thread::get_id())
{
    gcGameplayServices gameplayServices;
    gameplayServices.dispatcher = &m_services.eventDispatcher;
    gameplayServices.strings = &m_services.stringTable;
    gameplayServices.sounds = &m_services.soundLibrary;
    gameplayServices.fonts = &m_services.fontManager;
    gameplayServices.packs = &m_services.packManager;
    gameplayServices.players = &m_services.playerManager;
    gameplayServices.windows = &m_services.windowManager;
    gameplayServices.gameplayFiles = &m_config.gameplay;
    gameplayServices.edition = &m_config.edition;
    gameplayServices.host = this;
    m_gameplay = std::make_unique<gcGameplay>(gameplayServices);
    SetWindowManager(&m_services.windowManager);
    InstallHostServices();

    // All four handlers are in place before AddListener, so no event can reach the object while it
    // is half set up.
    SetHandler(kEventCursor, EventClosure::Bind<&gcGame::OnCursorEvent>(this));
    SetHandler(kEventFullscreen, EventClosure::Bind<&gcGame::OnFullscreenEvent>(this));
    SetHandler(kEventMusicVolume, EventClosure::Bind<&gcGame::OnMusicVolumeEvent>(this));
    SetHandler(kEventSoundVolume, EventClosure::Bind<&gcGame::OnSoundVolumeEvent>(this));
    m_services.eventDispatcher.AddListener(this);
}

gcGame::~gcGame()
{
    m_services.eventDispatcher.RemoveListener(this);
    // The host and the two manager delegates are cleared only while they still point to this
    // object, so a successor that has taken over the role keeps it.
    if (&ScreenHost() == static_cast<gcScreenHost*>(this))
        SetScreenHost(nullptr);
    m_services.playerManager.SetDelegate(nullptr);
    if (m_purchases && m_purchases->GetDelegate() == this)
        m_purchases->SetDelegate(nullptr);
    if (m_ads && m_ads->GetDelegate() == this)
        m_ads->SetDelegate(nullptr);
    DropXml(m_adDocument);
}

// The struct carries copies of the manager pointers, so the whole set is installed again whenever
// SetPurchaseManager or SetAdManager changes one.
void gcGame::InstallHostServices()
{
    gcScreenServices services;
    services.dispatcher = &m_services.eventDispatcher;
    services.strings = &m_services.stringTable;
    services.sounds = &m_services.soundLibrary;
    services.fonts = &m_services.fontManager;
    services.packs = &m_services.packManager;
    services.players = &m_services.playerManager;
    services.windows = &m_services.windowManager;
    services.trophies = &m_services.trophyManager;
    services.store = &m_services.storeCatalogue;
    services.purchases = m_purchases;
    services.ads = m_ads;
    services.edition = &m_config.edition;
    services.settings = &m_config.settings;
    SetServices(services);
}

// Has to come before Init if the manager is to load the edition's purchase file. With null,
// LoadPurchases skips that file and still succeeds.
void gcGame::SetPurchaseManager(KC_IGP_MANAGER* purchases)
{
    m_purchases = purchases;
    InstallHostServices();
}

void gcGame::SetAdManager(KCAdManager* ads)
{
    m_ads = ads;
    InstallHostServices();
}

// --- Init ----------------------------------------------------------------------------------

bool gcGame::Fail(const std::string& resourceName)
{
    // The answer is always false, which lets a caller record the name and leave with a single
    // return statement.
    m_failedResource = resourceName;
    return false;
}

// There are two ways to fail. Files fetched through RequireXml end the process when missing; the
// other required ones leave their name in m_failedResource and make this return false. The order
// matters: the pack scan is given the string table, the player factory uses the template loaded
// first, and the windows come after the services they draw on.
bool gcGame::Init()
{
    if (!LoadPlayerTemplate())
        return false;
    m_services.packManager.SetResourceRoot(m_resourceRoot);
    if (!m_services.packManager.Scan(&m_services.stringTable, EditionText("pack_item")))
        return Fail(EditionText("pack_item"));
    if (!LoadSounds())
        return false;
    if (!m_services.trophyManager.Load(EditionText("trophies")))
        return Fail(EditionText("trophies"));
    if (!m_services.fontManager.Load(kFontsFile))
        return Fail(kFontsFile);

    // Profiles made from the file take the template's refill period.
    m_services.playerManager.SetPlayerFactory(gcPlayer::MakeFactory(&m_playerTemplate));
    m_services.playerManager.SetDelegate(this);
    m_services.playerManager.Load(m_config.GetUserFolder());
    m_notificationText = m_services.stringTable.GetWide("m_notification_health");

    if (!LoadPurchases() || !LoadAds())
        return false;
    BuildTutorial();
    if (!LoadStore())
        return false;
    // Optional: without the key nothing is loaded, and a failing load does not stop the game.
    if (!EditionText("leaderboard").empty())
        m_services.leaderboardTable.Load(EditionText("leaderboard"));
    // On the touch platforms the test stops before Load, so a missing cursor file cannot fail the
    // start there.
    if (!m_config.IsMobilePlatform() && !m_cursor.Load(KCCursor::kDefaultFile))
        return Fail(KCCursor::kDefaultFile);
    if (!LoadWindows())
        return false;
    // LoadPurchaseEffect has two ways to fail, both about the same file, so the name is recorded
    // here; LoadWindows records its own.
    if (!LoadPurchaseEffect())
        return Fail(kDataFile);

    // The puzzle screen reports its own missing files; none of them stops the game.
    (void)m_gameplay->LoadSettings();
    (void)m_gameplay->LoadControls();
    m_gameplay->LoadEffects();
    return true;
}

bool gcGame::LoadPlayerTemplate()
{
    const std::string name = EditionText("player");
    pugi::xml_document& document = RequireXml(name);
    m_playerTemplate.LoadXml(document.document_element());
    DropXml(&document);
    return true;
}

bool gcGame::LoadSounds()
{
    pugi::xml_document& document = RequireXml(kSoundsFile);
    KCSoundLibrary& sounds = m_services.soundLibrary;
    (void)sounds.Load(document.child("sound"));
    // Shutdown releases the same two groups, so a group added here must be added there too. One
    // that the file does not define is passed over.
    for (const char* group : {"music", "sounds"})
        if (KCSoundGroup* found = sounds.FindGroup(group))
            (void)found->BindSounds();
    DropXml(&document);
    return true;
}

bool gcGame::LoadPurchases()
{
    const std::string name = EditionText("inapp");
    // Having no purchase file or no manager counts as success, so Init carries on without
    // purchases.
    if (name.empty() || !m_purchases)
        return true;
    pugi::xml_document& document = RequireXml(name);
    // The store's key is a setting, not a secret of the program; a purchase file that
    // names its own key wins.
    (void)m_purchases->Load(document.first_child(), EditionText("inapp_key"), nullptr);
    m_purchases->SetDelegate(this);
    DropXml(&document);
    return true;
}

bool gcGame::LoadAds()
{
    const std::string name = EditionText("ad");
    if (name.empty() || !m_ads)
        return true;
    // Unlike the other documents this one is not dropped at the end of the function; the reference
    // is held until Shutdown or the destructor gives it back.
    m_adDocument = &RequireXml(name);
    m_ads->SetDelegate(this);
    (void)m_ads->Load(m_adDocument->child("ad"));
    RequestVideo();
    return true;
}

bool gcGame::LoadStore()
{
    pugi::xml_document& document = RequireXml(EditionText("store"));
    (void)m_services.storeCatalogue.Load(document.document_element());
    DropXml(&document);
    return true;
}

bool gcGame::LoadWindows()
{
    // The windows find the game through the host as soon as they are made.
    SetScreenHost(this);
    KCWindowManager& windows = m_services.windowManager;
    // Must be set before LoadWindowList, which needs it to make the game's windows.
    windows.SetFallbackCreator(&CreateGameWindow);
    if (!windows.LoadWindowList(EditionText("scenes")))
        return Fail(EditionText("scenes"));
    return true;
}

bool gcGame::LoadPurchaseEffect()
{
    // Tests the same key as LoadPurchases: an edition that sells nothing needs no purchase effect,
    // and "data data.xml" is not asked for one.
    if (EditionText("inapp").empty())
        return true;
    pugi::xml_document* document = g_resources ? g_resources->GetXmlByName(kDataFile) : nullptr;
    if (!document)
        return false;
    const pugi::xml_node purchase = document->document_element().child("purchase");
    // A file without a "purchase" element fails like a missing file, but its reference has to be
    // given back first.
    if (!purchase) {
        DropXml(document);
        return false;
    }
    (void)m_purchaseAnimation.Load(purchase.child("animation"));
    (void)m_purchaseBackground.Load(purchase.child("background"));
    m_purchaseAnimation.BindTexture();
    m_purchaseBackground.BindTexture();
    // Tells Shutdown that both textures are bound; it stays false when the effect was skipped or
    // failed to load.
    m_purchaseEffectBound = true;
    DropXml(document);
    return true;
}

// --- the menu windows ----------------------------------------------------------------------

KCWindow* gcGame::FindCreatedWindow(const std::string& name) const
{
    // Looks only through windows that already exist and makes none, so an unknown name gives null
    // and the preload and unload steps skip it.
    for (const std::unique_ptr<KCWindow>& window : m_services.windowManager.GetWindows())
        if (window->GetName() == name)
            return window.get();
    return nullptr;
}

void gcGame::RefreshAllWindows()
{
    for (const std::unique_ptr<KCWindow>& window : m_services.windowManager.GetWindows())
        window->Refresh();
}

bool gcGame::PreloadMenuScenes()
{
    // Whatever building the windows loaded goes (a window still animating lets go once its
    // hide ends), then only what the first screens need comes back.
    for (const std::unique_ptr<KCWindow>& window : m_services.windowManager.GetWindows())
        if (window->AreResourcesLoaded())
            window->ReleaseResources(false);
    // The purge sits between releasing and loading: done earlier the pictures would still be in
    // use, and done later it would free nothing before the menus ask for memory again.
    if (g_resources)
        (void)g_resources->PurgeUnused();
    auto load = [this](const char* name) {
        if (KCWindow* window = FindCreatedWindow(name))
            window->LoadResources();
    };
    if (!m_config.IsMobilePlatform()) {
        if (G_SPRITE* cursor = m_cursor.Sprite())
            cursor->BindTexture();
        for (const char* name : kTitleWindows)
            load(name);
    }
    for (const char* name : kMenuWindows)
        load(name);
    return true;
}

bool gcGame::UnloadMenuScenes()
{
    // Uses the same lists and platform test as PreloadMenuScenes, so the two stay matched. The
    // cursor's texture is not included; Shutdown unbinds it.
    auto release = [this](const char* name) {
        if (KCWindow* window = FindCreatedWindow(name))
            window->ReleaseResources(false);
    };
    if (!m_config.IsMobilePlatform())
        for (const char* name : kTitleWindows)
            release(name);
    for (const char* name : kMenuWindows)
        release(name);
    return true;
}

// --- saving and shutdown -------------------------------------------------------------------

void gcGame::SaveGameState()
{
    // Keeps a start that broke off early from writing incomplete players and settings over the
    // user's files.
    if (!IsLoaded())
        return;
    // Progress is handed to the current player before the players are saved, so that the file
    // written next contains it.
    m_services.packManager.SaveProgress(m_services.playerManager.GetCurrentPlayer());
    (void)m_services.playerManager.Save(m_config.GetUserFolder());
    m_config.SaveGameSettings();
}

void gcGame::Shutdown()
{
    // Answers the BindTexture in PreloadMenuScenes, under the same platform test.
    if (!m_config.IsMobilePlatform())
        if (G_SPRITE* cursor = m_cursor.Sprite())
            cursor->UnbindTexture();
    (void)m_gameplay->CloseLevel();
    m_gameplay->Hide();
    // The step windows go with the other windows.
    gcTutorialManager::Instance().Clear();
    // The game object outlives the repository: the pictures the puzzle screen keeps for
    // every level go back with everything else.
    m_gameplay->UnbindEffects();
    (void)UnloadMenuScenes();
    // Catches the windows that are not in the name lists and those still holding resources after
    // the gentler release above, such as one stopped in mid-animation.
    for (const std::unique_ptr<KCWindow>& window : m_services.windowManager.GetWindows())
        if (window->AreResourcesLoaded())
            window->ReleaseResources(true);
    if (g_resources)
        (void)g_resources->PurgeUnused();
    m_services.fontManager.ReleaseTextures();
    if (m_purchaseEffectBound) {
        m_purchaseBackground.UnbindTexture();
        m_purchaseAnimation.UnbindTexture();
        // Cleared so that a second call does not unbind the textures again.
        m_purchaseEffectBound = false;
    }
    for (const char* group : {"music", "sounds"}) {
        if (KCSoundGroup* found = m_services.soundLibrary.FindGroup(group)) {
            (void)found->ReleaseSounds();
            found->ClearEntries();
        }
    }
    DropXml(m_adDocument);
    // Cleared because the destructor drops this document too, and one reference must not be
    // released twice.
    m_adDocument = nullptr;
    // Comes after CloseLevel and before AppShutdown deletes the services object, which holds the
    // players and packs being saved.
    SaveGameState();
    // The windows are deleted next; whatever they still ask goes to the default host.
    if (&ScreenHost() == static_cast<gcScreenHost*>(this))
        SetScreenHost(nullptr);
}

// --- small shared steps ----------------------------------------------------------------------

int32_t gcGame::Platform() const
{
    return m_config.PlatformNumber();
}

bool gcGame::EditionFlag(const std::string& key) const
{
    // An edition that lacks the key reads as 0, so a flag is off unless it is set.
    return IntOf(m_config.edition, key) != 0;
}

std::string gcGame::EditionText(const std::string& key) const
{
    return TextOf(m_config.edition, key);
}

bool gcGame::OnMainThread() const
{
    return std::this_thread::get_id() == m_mainThread;
}

} // namespace KAV
