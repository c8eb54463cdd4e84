#pragma once
// What the player sees while the loader thread prepares the game: a background, a logo, a
// looping animation and splash pictures shown one after another on their own backdrop, each
// fading after its time; any key or button skips the top one. Once the loading is complete
// and every splash has gone, the window "Fade_Transition" covers the screen, and the screen
// reports itself done when that window's show has ended.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/KC_LOADER.h"
#include "engine/scene/G_ANIMATION.h"
#include "engine/scene/G_SPRITE.h"
#include "engine/scene/KC_BOT_LIST.h"
#include "engine/scene/KS_QUAD.h"

namespace KAV {

class KCWindowManager;

class gcLoaderScreen : public KC_LOADER {
public:
    static constexpr const char* kDescription = "data/share/main/other screen_loading.xml";
    static constexpr const char* kFadeWindow = "Fade_Transition";
    static constexpr float kDefaultTimeFade = 0.2f;
    static constexpr float kDefaultTimePerSplash = 2.0f;

    // Reads the description. The worker runs on the loader thread once Start is called;
    // `windows` is the manager whose fade window ends the screen (null: none). `resourceRoot`
    // is the folder the splash files are named in.
    gcLoaderScreen(Worker worker, KCWindowManager* windows, std::string resourceRoot);
    ~gcLoaderScreen() override;

    bool Start() override;
    [[nodiscard]] bool IsDone() const override;
    void Draw() override;
    void Update() override;

    // Starts the fade of the splash on top; false when none is left.
    bool FadeOutSplash();
    // A key or button: the splash on top goes at once and the next one gets its full time.
    void SkipSplash();
    void OnFadeShown();

    [[nodiscard]] G_SPRITE& Background() { return m_background; }
    [[nodiscard]] G_SPRITE& Logo() { return m_logo; }
    [[nodiscard]] G_ANIMATION& Animation() { return m_animation; }
    [[nodiscard]] size_t SplashCount() const { return m_splashes.size(); }
    [[nodiscard]] const KS_QUAD& Splash(size_t index) const { return *m_splashes.at(index); }
    [[nodiscard]] int32_t SplashIndex() const { return m_splashIndex; }
    [[nodiscard]] float SplashTime() const { return m_splashTime; }
    [[nodiscard]] float TimePerSplash() const { return m_timePerSplash; }
    [[nodiscard]] float TimeFade() const { return m_timeFade; }
    [[nodiscard]] uint32_t BackColor() const { return m_backColor; }
    [[nodiscard]] bool SplashesGone() const;
    // The sprites the init hook binds and the draw hook unbinds.
    void BindSprites();
    void UnbindSprites();

private:
    static void FadeShownCallback(intptr_t screen);
    void ReadDescription();
    void ReadSplashes(const pugi::xml_node& splashes);
    void AddSplash(const pugi::xml_node& splash);
    void DrawSplashes();

    KCWindowManager* m_windows;
    std::string m_resourceRoot;
    G_SPRITE m_background;
    G_SPRITE m_logo;
    G_ANIMATION m_animation;
    // Which of the three the description gave: the others are not drawn.
    bool m_hasBackground = false;
    bool m_hasLogo = false;
    bool m_hasAnimation = false;
    float m_timeFade = kDefaultTimeFade;
    float m_timePerSplash = kDefaultTimePerSplash;
    uint32_t m_backColor = 0xFF000000;
    G_SPRITE m_backColorSprite;
    KS_TEXTURE* m_backColorTexture = nullptr;
    std::vector<std::unique_ptr<KS_QUAD>> m_splashes;
    // Set by the fade window's callback; IsDone asks for it (and opens the window) each frame.
    bool m_done = false;
    int32_t m_splashIndex = 0;
    float m_splashTime = 0.0f;
    KC_BOT_LIST m_fadeBots;
};

} // namespace KAV
