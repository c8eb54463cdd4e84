/*
 * Shows pictures while a worker loads, and decides when the loading screen may end. The
 * constructor turns an XML description into sprites and a list of splash quads; Start then
 * launches the worker, and Update and Draw play the pictures. m_splashIndex ties the parts
 * together: it moves on as splashes time out or are skipped, and once it passes the last one the
 * window manager is updated and drawn too. IsDone then opens the fade window, whose callback sets
 * m_done. The destructor first waits for the worker and only then takes the pictures apart.
 */
#include "game/shell/gcLoaderScreen.h"

#include <sstream>

#include "engine/gui/KCWindow.h"
#include "engine/gui/KCWindowManager.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/render/KCRenderer.h"
#include "engine/resources/FileSystem.h"
#include "engine/resources/KCResourceManager.h"
#include "engine/scene/KC_BOT_COLOR.h"

namespace KAV {

namespace {

// The end colour of a splash's fade: white, fully transparent.
constexpr uint32_t kFadedOut = 0x00FFFFFF;
constexpr int kCentreAnchor = 4;

// "a r g b", each 0 to 255, alpha in the most significant byte.
uint32_t ReadBackColor(const char* text)
{
    // Each channel is clamped and shifted in from the right: "128 300 -5 16" gives 0x80FF0010.
    // Reading stops at the first missing or unreadable number without filling up, so "255 0" gives
    // 0x0000FF00, whose alpha is zero.
    std::istringstream in(text);
    uint32_t color = 0;
    for (int i = 0; i < 4; ++i) {
        int channel = 0;
        if (!(in >> channel))
            return color;
        color = (color << 8) | static_cast<uint32_t>(channel < 0 ? 0 : channel > 255 ? 255 : channel);
    }
    return color;
}

} // namespace

gcLoaderScreen::gcLoaderScreen(Worker worker, KCWindowManager* windows, std::string resourceRoot)
    : KC_LOADER(worker), m_windows(windows), m_resourceRoot(std::move(resourceRoot))
{
    // Read first, because the description may replace m_backColor, which the backdrop takes below.
    ReadDescription();
    // The backdrop covers the whole picture behind each splash and fades with it.
    if (g_renderer)
        m_backColorTexture = g_renderer->CreateTexture(2, 2);
    if (m_backColorTexture)
        m_backColorSprite.SetTexture(m_backColorTexture);
    m_backColorSprite.SetSize(static_cast<float>(kBaseWidth), static_cast<float>(kBaseHeight));
    // With the anchor in its centre and its position at half the base size, the backdrop reaches
    // from 0 to the full width and height.
    m_backColorSprite.SetHotSpotCode(kCentreAnchor);
    m_backColorSprite.transform->position.x = static_cast<float>(kBaseWidth) / 2.0f;
    m_backColorSprite.transform->position.y = static_cast<float>(kBaseHeight) / 2.0f;
    m_backColorSprite.SetColor(m_backColor);
}

gcLoaderScreen::~gcLoaderScreen()
{
    // The worker writes into this screen's progress until it returns.
    WaitForWorker();
    // The window belongs to the manager and can outlive this screen, so a callback left behind
    // would call into a destroyed object. The userData test leaves a callback set by someone else
    // alone.
    if (m_windows)
        if (KCWindow* fade = m_windows->FindWindow(kFadeWindow);
            fade && fade->showEndCallback.userData == reinterpret_cast<intptr_t>(this))
            fade->showEndCallback.Clear();
    // The fades point at the splash quads, so they go before m_splashes is cleared.
    m_fadeBots.DeleteAll();
    if (g_renderer) {
        // The default texture is the renderer's shared one and must not be released here, nor for
        // the splashes below.
        if (m_backColorTexture && m_backColorTexture != g_renderer->DefaultTexture())
            (void)g_renderer->ReleaseTexture(m_backColorTexture);
        for (const std::unique_ptr<KS_QUAD>& splash : m_splashes)
            if (splash->texture && splash->texture != g_renderer->DefaultTexture())
                (void)g_renderer->ReleaseTexture(splash->texture);
    }
    m_splashes.clear();
}

// --- the description -------------------------------------------------------------------------

void gcLoaderScreen::ReadDescription()
{
    pugi::xml_document* document = g_resources ? g_resources->GetXmlByName(kDescription) : nullptr;
    // Without a description there are no splashes, so SplashesGone is true from the start and only
    // the loading itself is waited for.
    if (!document)
        return;
    const pugi::xml_node root = document->document_element();
    m_hasBackground = m_background.Load(root.child("background"));
    m_hasLogo = m_logo.Load(root.child("logo"));
    if (const pugi::xml_node animation = root.child("animation")) {
        // Without its "ANIMATION" settings it still shows its picture.
        (void)m_animation.Load(animation);
        m_hasAnimation = true;
    }
    ReadSplashes(root.child("splashes"));
    (void)g_resources->ReleaseXml(document);
}

void gcLoaderScreen::ReadSplashes(const pugi::xml_node& splashes)
{
    if (!splashes)
        return;
    m_timePerSplash = splashes.attribute("time_per_splash").as_float(kDefaultTimePerSplash);
    m_timeFade = splashes.attribute("time_fade").as_float(kDefaultTimeFade);
    if (const pugi::xml_attribute back = splashes.attribute("back_color"))
        m_backColor = ReadBackColor(back.value());
    // Any child element counts as a splash, whatever its name; comments and text between them are
    // skipped.
    for (const pugi::xml_node splash : splashes.children())
        if (splash.type() == pugi::node_element)
            AddSplash(splash);
}

void gcLoaderScreen::AddSplash(const pugi::xml_node& splash)
{
    const std::string path = m_resourceRoot + splash.child("FILE").text().as_string();
    // The file is read straight from the disk, so the data may only name one inside the
    // resource folder.
    if (!g_renderer || !IsRegularFile(path) || !IsPathInsideFolder(path, m_resourceRoot))
        return;
    KS_TEXTURE* texture = g_renderer->LoadTextureFile(path);
    // A picture that can't be loaded is left out altogether, so it takes up no time in the
    // sequence.
    if (!texture || texture == g_renderer->DefaultTexture())
        return;
    auto quad = std::make_unique<KS_QUAD>(texture, nullptr);
    if (const pugi::xml_node pos = splash.child("POS")) {
        std::istringstream in(pos.text().as_string());
        in >> quad->transform->position.x >> quad->transform->position.y;
        quad->transform->position.z = 0.0f;
    }
    // Only the presence of HOT_SPOT matters: its content isn't read, and the anchor is always the
    // centre.
    if (splash.child("HOT_SPOT"))
        quad->SetHotSpot(kCentreAnchor, 0.0f, 0.0f);
    m_splashes.push_back(std::move(quad));
}

void gcLoaderScreen::BindSprites()
{
    // The backdrop is not part of this pair: its texture is made in the constructor and released
    // in the destructor.
    m_background.BindTexture();
    m_logo.BindTexture();
    m_animation.BindTexture();
}

void gcLoaderScreen::UnbindSprites()
{
    m_background.UnbindTexture();
    m_logo.UnbindTexture();
    m_animation.UnbindTexture();
}

// --- running -----------------------------------------------------------------------------------

bool gcLoaderScreen::Start()
{
    const bool started = KC_LOADER::Start();
    m_animation.Play();
    return started;
}

bool gcLoaderScreen::SplashesGone() const
{
    // With no splashes this holds at once, since 0 >= 0. It also stays true if SkipSplash pushes
    // the index beyond the end.
    return m_splashIndex >= static_cast<int32_t>(m_splashes.size());
}

void gcLoaderScreen::Update()
{
    (void)m_animation.Update();
    // Runs even after the last splash has been counted as gone, because its fade has only just
    // begun then.
    m_fadeBots.Update();
    if (!SplashesGone()) {
        // A splash's time starts when the one before begins to fade, not when that fade ends. With
        // three splashes at the default 2.0 the fades start at about 2, 4 and 6, and the windows
        // are updated from then on.
        m_splashTime += g_frameDelta;
        if (m_splashTime >= m_timePerSplash)
            SkipSplash();
    }
    if (SplashesGone() && m_windows)
        m_windows->Update();
}

void gcLoaderScreen::SkipSplash()
{
    m_splashTime = 0.0f;
    (void)FadeOutSplash();
    // Moved on only after FadeOutSplash, which picks its splash by the current index; the other
    // way round, the next picture would fade instead.
    m_splashIndex += 1;
}

bool gcLoaderScreen::FadeOutSplash()
{
    if (m_splashIndex < 0 || SplashesGone())
        return false;
    KS_QUAD* splash = m_splashes[static_cast<size_t>(m_splashIndex)].get();
    m_fadeBots.Add(NewBotColor(m_timeFade, splash, kFadedOut, 0.0f));
    return true;
}

void gcLoaderScreen::Draw()
{
    if (m_hasBackground)
        m_background.Draw();
    if (m_hasLogo)
        m_logo.Draw();
    if (m_hasAnimation)
        m_animation.Draw();
    DrawSplashes();
    // The fade window covers the pictures: it is drawn over them, never under.
    if (SplashesGone() && m_windows)
        m_windows->Draw();
}

void gcLoaderScreen::DrawSplashes()
{
    // From the last to the first, so the first is on top; each over its own backdrop, which
    // fades with it.
    for (auto it = m_splashes.rbegin(); it != m_splashes.rend(); ++it) {
        KS_QUAD& splash = **it;
        // The first vertex stands for the whole quad, and a quad without vertices counts as fully
        // transparent.
        const uint32_t alpha = splash.vertices ? splash.vertices[0].color >> 24 : 0;
        // The backdrop's own alpha is scaled by the splash's: 200 under a half-faded splash of 128
        // gives 200 * 128 / 255 = 100.
        const uint32_t backAlpha = ((m_backColor >> 24) * alpha) / 255;
        m_backColorSprite.SetColor((backAlpha << 24) | (m_backColor & 0x00FFFFFF));
        m_backColorSprite.Draw();
        splash.SubmitPlaced(splash.transform);
    }
}

bool gcLoaderScreen::IsDone() const
{
    // Without a manager or a fade window there is nothing to wait for, and the screen is done at
    // once. Otherwise the window is opened and its callback set on every call until m_done stops
    // it.
    if (GetProgress() >= 100 && SplashesGone() && !m_done) {
        KCWindow* fade = m_windows ? m_windows->Open(kFadeWindow, false) : nullptr;
        if (!fade)
            return true;
        fade->showEndCallback.Set(reinterpret_cast<intptr_t>(this), &FadeShownCallback);
    }
    return m_done;
}

void gcLoaderScreen::FadeShownCallback(intptr_t screen)
{
    reinterpret_cast<gcLoaderScreen*>(screen)->OnFadeShown();
}

void gcLoaderScreen::OnFadeShown()
{
    // Set before the window is hidden, so that IsDone doesn't open it again.
    m_done = true;
    if (KCWindow* fade = m_windows ? m_windows->FindOpenWindow(kFadeWindow) : nullptr) {
        fade->Hide(false);
        // Cleared so that a later show of the same window no longer calls this screen.
        fade->showEndCallback.Clear();
    }
}

} // namespace KAV
