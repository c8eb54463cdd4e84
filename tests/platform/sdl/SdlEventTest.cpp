// The SDL platform's translation of SDL events into the engine's Windows-style events, fed
// with events pushed onto SDL's own queue. SDL runs on its dummy video driver, asked for by
// SDL_VIDEODRIVER as any headless user would; no window is opened.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "engine/platform/sdl/KCSdlPlatform.h"
#include "tests/platform/sdl/ScopedEnvironment.h"

namespace KAV {
namespace {

using Kind = KS_PLATFORM_EVENT::Kind;

// The part of a platform event that the tests compare. Other fields, such as a mouse position, are
// dropped before the comparison and so are not checked here.
struct KS_EXPECTED_EVENT {
    Kind kind;
    int code;
    // Lets EXPECT_EQ compare whole vectors of events, so order and number count as well as
    // content.
    bool operator==(const KS_EXPECTED_EVENT&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a mismatch would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const KS_EXPECTED_EVENT& event)
{
    return out << "{kind " << static_cast<int>(event.kind) << ", code " << event.code << "}";
}

// --- SDL events as a user's input makes them --------------------------------------------

SDL_Event Key(bool down, SDL_Scancode scancode, SDL_Keycode keycode, Uint16 mod = KMOD_NONE,
              Uint8 repeat = 0)
{
    // Zeroed first, as in the other builders, so that fields not set below have a fixed value
    // instead of stack contents.
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = keycode;
    // The modifiers travel inside the event itself, so a case can state that alt is held without
    // changing SDL's own keyboard state.
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event Button(bool down, Uint8 button)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.button = button;
    event.button.clicks = 1;
    return event;
}

// The coordinates just give the motion a place; the expected event holds a kind and a code, so
// they are not compared.
SDL_Event Motion()
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = 10;
    event.motion.y = 20;
    return event;
}

// The window id stays 0, since no window is open for the event to belong to.
SDL_Event Window(SDL_WindowEventID id)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    return event;
}

SDL_Event Quit()
{
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}

SDL_Event Wheel()
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.y = 1;
    return event;
}

// The key that stands for ordinary keys in the table. A repeat of 1 marks a down that comes from
// holding the key.
SDL_Event AKey(bool down, Uint16 mod = KMOD_NONE, Uint8 repeat = 0)
{
    return Key(down, SDL_SCANCODE_A, SDLK_a, mod, repeat);
}

// The modifier describes the state after the event: set once alt has gone down, clear once it has
// come up.
SDL_Event LeftAlt(bool down)
{
    return Key(down, SDL_SCANCODE_LALT, SDLK_LALT, down ? KMOD_LALT : KMOD_NONE);
}

SDL_Event F4(bool down, Uint16 mod, Uint8 repeat = 0)
{
    return Key(down, SDL_SCANCODE_F4, SDLK_F4, mod, repeat);
}

// One scenario: the events pushed together, and what polling must then return in that order. An
// empty expected list means that the input is swallowed.
struct KS_EVENT_CASE {
    const char* name;
    std::vector<SDL_Event> pushed;
    std::vector<KS_EXPECTED_EVENT> expected;
};

// Windows virtual key numbers, written out here so that the expected values do not come from the
// code under test. F10 is 121 because F1 is 112 and the function keys follow on.
constexpr int kVkA = 65;
constexpr int kVkShift = 16;
constexpr int kVkF10 = 121;

// The rows run in order on one platform, so a key left down in one would still be down in the
// next. The row with an up and no down needs A to be released by the rows before it. An up is
// reported when its down was: A pressed before alt still comes up while alt is held, but A pressed
// under alt gives neither event.
const KS_EVENT_CASE kEventCases[] = {
    // SDL numbers the buttons left 1, middle 2, right 3; the engine wants 1, 4, 2.
    {"buttons are remapped",
     {Button(true, SDL_BUTTON_LEFT), Button(false, SDL_BUTTON_LEFT),
      Button(true, SDL_BUTTON_MIDDLE), Button(false, SDL_BUTTON_MIDDLE),
      Button(true, SDL_BUTTON_RIGHT), Button(false, SDL_BUTTON_RIGHT)},
     {{Kind::ButtonDown, 1},
      {Kind::ButtonUp, 1},
      {Kind::ButtonDown, 4},
      {Kind::ButtonUp, 4},
      {Kind::ButtonDown, 2},
      {Kind::ButtonUp, 2}}},
    {"side buttons and the wheel are not reported",
     {Button(true, SDL_BUTTON_X1), Button(false, SDL_BUTTON_X2), Wheel()},
     {}},
    {"a motion is a mouse move", {Motion()}, {{Kind::MouseMove, 0}}},
    {"a key goes down, repeats and comes up with its virtual key",
     {AKey(true), AKey(true, KMOD_NONE, 1), AKey(false)},
     {{Kind::KeyDown, kVkA}, {Kind::KeyDown, kVkA}, {Kind::KeyUp, kVkA}}},
    {"shift is a key of its own",
     {Key(true, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT),
      Key(false, SDL_SCANCODE_RSHIFT, SDLK_RSHIFT)},
     {{Kind::KeyDown, kVkShift}, {Kind::KeyUp, kVkShift}}},
    {"alt itself never reaches the game", {LeftAlt(true), LeftAlt(false)}, {}},
    {"f10 never reaches the game",
     {Key(true, SDL_SCANCODE_F10, SDLK_F10), Key(false, SDL_SCANCODE_F10, SDLK_F10)},
     {}},
    {"a key typed with alt held is kept from the game, its up too",
     {LeftAlt(true), AKey(true, KMOD_LALT), AKey(false, KMOD_LALT), LeftAlt(false)},
     {}},
    {"right alt filters as the left one does", {AKey(true, KMOD_RALT), AKey(false, KMOD_RALT)}, {}},
    {"a key held before alt still comes up",
     {AKey(true), LeftAlt(true), AKey(false, KMOD_LALT), LeftAlt(false)},
     {{Kind::KeyDown, kVkA}, {Kind::KeyUp, kVkA}}},
    {"alt and f4 ask to close, once however long they are held",
     {LeftAlt(true), F4(true, KMOD_LALT), F4(true, KMOD_LALT, 1), F4(false, KMOD_LALT),
      LeftAlt(false)},
     {{Kind::CloseRequest, 0}}},
    {"f4 alone is an ordinary key",
     {F4(true, KMOD_NONE), F4(false, KMOD_NONE)},
     {{Kind::KeyDown, 115}, {Kind::KeyUp, 115}}},
    {"an up without a down is not reported", {AKey(false)}, {}},
    {"gaining focus activates, then focuses",
     {Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
     {{Kind::Activate, 1}, {Kind::FocusGained, 0}}},
    {"losing focus deactivates, then unfocuses",
     {Window(SDL_WINDOWEVENT_FOCUS_LOST)},
     {{Kind::Activate, 0}, {Kind::FocusLost, 0}}},
    {"minimising is an activation of its own code",
     {Window(SDL_WINDOWEVENT_MINIMIZED)},
     {{Kind::Activate, 3}}},
    {"the window manager's close is a close request",
     {Window(SDL_WINDOWEVENT_CLOSE)},
     {{Kind::CloseRequest, 0}}},
    {"a quit (as SIGINT and SIGTERM make it) is a close request",
     {Quit()},
     {{Kind::CloseRequest, 0}}},
    {"moves and resizes are not reported",
     {Window(SDL_WINDOWEVENT_MOVED), Window(SDL_WINDOWEVENT_RESIZED),
      Window(SDL_WINDOWEVENT_SHOWN)},
     {}},
};

// SDL's video on the dummy driver, started the way the program starts it.
class SdlEventTest : public ::testing::Test {
protected:
    // The order matters: SDL reads the driver variable when video starts, and asking for the
    // desktop size is what starts it.
    void SetUp() override
    {
        m_environment.Set("SDL_VIDEODRIVER", "dummy");
        m_platform = std::make_unique<KCSdlPlatform>();
        int width = 0;
        int height = 0;
        m_platform->GetDesktopSize(width, height);
        // A fatal failure here makes GoogleTest skip the test body, so no case runs against a
        // queue that was never started.
        ASSERT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "SDL's dummy video driver did not start";
        // Throws away whatever starting video has queued, so that the first case sees its own
        // events alone.
        Drain();
    }

    // Closes the display before destroying the platform. GoogleTest runs this even after a fatal
    // failure in SetUp.
    void TearDown() override
    {
        m_platform->CloseDisplay();
        m_platform.reset();
    }

    // Polls until the queue is empty and keeps the kind and code of each event, in order. Events
    // that translate to nothing leave no entry.
    std::vector<KS_EXPECTED_EVENT> Drain()
    {
        std::vector<KS_EXPECTED_EVENT> events;
        KS_PLATFORM_EVENT event;
        while (m_platform->PollEvent(event))
            events.push_back({event.kind, event.code});
        return events;
    }

    testing::ScopedEnvironment m_environment;
    // Held by pointer because the platform must be built after SetUp has set the driver variable,
    // not together with the fixture.
    std::unique_ptr<KCSdlPlatform> m_platform;
};

TEST_F(SdlEventTest, TranslatesEachKindOfInput)
{
    for (const KS_EVENT_CASE& c : kEventCases) {
        // Loops over copies because SDL_PushEvent takes a pointer to a non-const event. It returns
        // 1 when the event was queued, 0 when a filter dropped it and a negative number on an
        // error.
        for (SDL_Event event : c.pushed)
            ASSERT_EQ(SDL_PushEvent(&event), 1) << c.name << ": " << SDL_GetError();
        // Emptying the queue here also separates the cases: nothing pushed for this row is left
        // for the next one.
        EXPECT_EQ(Drain(), c.expected) << c.name;
    }
}

// SetUp has already emptied the queue, so the first poll must return false at once instead of
// waiting.
TEST_F(SdlEventTest, AnEmptyQueueGivesNoEvent)
{
    KS_PLATFORM_EVENT event;
    EXPECT_FALSE(m_platform->PollEvent(event));
}

} // namespace
} // namespace KAV
