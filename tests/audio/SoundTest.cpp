// The sound device and its streams, played through OpenAL Soft's null output so the tests
// run without audio hardware, on short tones made by the datamaker library.

#include <gtest/gtest.h>

#include <AL/alc.h>
#include <AL/efx.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/KCSoundDevice.h"
#include "engine/audio/KCSoundStream.h"
#include "tests/support/NullAudioOutput.h"
#include "tests/support/NullEngine.h"
#include "tools/datamaker/ToneWriter.h"

namespace KAV {
namespace {

using Bytes = std::vector<uint8_t>;
using SourceState = KCSoundStream::SourceState;

// OpenAL Soft picks its output when it is first used: every test of this program that
// starts the engine gets the null output, set before anything can touch OpenAL.
const bool g_nullAudioOutput = [] { return setenv("ALSOFT_DRIVERS", "null", 1) == 0; }();

constexpr int64_t kMonoFrames = 11025;      // 0.5 s at 22050
constexpr int64_t kStereoBytes = 28800 * 4; // 0.6 s at 48000, 16-bit stereo

Bytes Tone(double seconds, int rate, int channels)
{
    datamaker::ToneSpec tone;
    tone.hz = 440.0;
    tone.seconds = seconds;
    tone.rate = rate;
    tone.channels = channels;
    return datamaker::OggTone(tone);
}

const Bytes& MonoTone()
{
    static const Bytes bytes = Tone(0.5, 22050, 1);
    return bytes;
}

// 2.4 chunks: two full refills, a short one, then the end.
const Bytes& StereoTone()
{
    static const Bytes bytes = Tone(0.6, 48000, 2);
    return bytes;
}

// --- the memory reader (no device needed) ---------------------------------------------

TEST(VorbisMemory, ReadIsCutAtTheEndOfTheData)
{
    const uint8_t data[5] = {1, 2, 3, 4, 5};
    KS_VORBIS_MEMORY memory{data, sizeof data, 0};
    uint8_t out[8] = {};
    EXPECT_EQ(VorbisMemRead(out, 1, 3, &memory), 3u);
    EXPECT_EQ(VorbisMemTell(&memory), 3);
    std::fill(std::begin(out), std::end(out), uint8_t{0xEE});
    EXPECT_EQ(VorbisMemRead(out, 2, 4, &memory), 2u); // 8 asked, 2 left
    EXPECT_EQ(out[0], 4);
    EXPECT_EQ(out[1], 5);
    EXPECT_EQ(out[2], 0xEE); // nothing copied past the data
    EXPECT_EQ(VorbisMemRead(out, 1, 1, &memory), 0u);
    EXPECT_EQ(VorbisMemTell(&memory), 5);
    // A size times count that overflows still stops at the data.
    memory.position = 4;
    EXPECT_EQ(VorbisMemRead(out, std::numeric_limits<size_t>::max(), 2, &memory), 1u);
}

TEST(VorbisMemory, SeekByOrigin)
{
    const uint8_t data[10] = {};
    struct Case {
        const char* what;
        size_t start;
        int64_t offset;
        int origin;
        int result;
        size_t position;
    };
    const Case cases[] = {
        {"from the start", 7, 3, SEEK_SET, 0, 3},
        {"from here", 2, 5, SEEK_CUR, 0, 7},
        {"back from here", 6, -4, SEEK_CUR, 0, 2},
        {"end, whatever the offset", 2, -3, SEEK_END, 0, 10},
        {"past the end stops at the end", 2, 50, SEEK_SET, 0, 10},
        {"before the start", 4, -1, SEEK_SET, -1, 4},
        {"back past the start", 4, -9, SEEK_CUR, -1, 4},
        {"unknown origin", 4, 0, 7, -1, 4},
    };
    for (const Case& c : cases) {
        KS_VORBIS_MEMORY memory{data, sizeof data, c.start};
        EXPECT_EQ(VorbisMemSeek(&memory, c.offset, c.origin), c.result) << c.what;
        EXPECT_EQ(VorbisMemTell(&memory), static_cast<long>(c.position)) << c.what;
    }
}

// --- streams without a device --------------------------------------------------------

TEST(SoundStreamOpen, BytesThatAreNoOggVorbisStream)
{
    KCSoundDevice device; // not opened: nothing here needs OpenAL
    const Bytes noise(4000, 0x5A);
    Bytes headerOnly(MonoTone().begin(), MonoTone().begin() + 40);
    KCSoundStream stream;
    EXPECT_EQ(stream.Open(nullptr, 100, 2, true), -112);
    EXPECT_EQ(stream.Open(noise.data(), 0, 2, true), -112);
    EXPECT_EQ(stream.Open(noise.data(), noise.size(), 2, true), -112);
    EXPECT_EQ(stream.Open(headerOnly.data(), headerOnly.size(), 2, false), -112);
    EXPECT_EQ(device.CreateStream(noise.data(), noise.size(), 2, false), nullptr);
    EXPECT_FALSE(device.HasStreams());
    EXPECT_EQ(g_sound, &device);
}

TEST(SoundStreamOpen, WithoutAContextNothingPlays)
{
    KCSoundDevice device;
    std::unique_ptr<KCSoundStream> stream(
        device.CreateStream(MonoTone().data(), MonoTone().size(), 2, true));
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(stream->HasContext());
    EXPECT_EQ(stream->Channels(), 1);
    EXPECT_EQ(stream->SampleRate(), 22050);
    EXPECT_NEAR(stream->TotalSeconds(), 0.5f, 1e-3f);
    EXPECT_FALSE(stream->Play());
    EXPECT_FALSE(stream->IsPlaying());
    stream->Stop(); // never played: nothing happens
    EXPECT_EQ(device.DestroyStream(stream.release()), 1);
    EXPECT_FALSE(device.HasStreams());
}

// --- streams on the null output ------------------------------------------------------

SourceState g_fakeState = SourceState::Playing;

SourceState FakeSourceState(uint32_t)
{
    return g_fakeState;
}

class SoundDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(g_nullAudioOutput);
        KAV_REQUIRE_NULL_AUDIO_OUTPUT(device.Open() == 1);
        ASSERT_TRUE(device.IsOpen());
    }
    void TearDown() override
    {
        KCSoundStream::SetSourceStateQuery(nullptr);
        for (KCSoundStream* stream : std::vector<KCSoundStream*>(device.Streams()))
            device.DestroyStream(stream);
        device.Close();
        EXPECT_EQ(KCSoundStream::LiveSources(), 0);
    }

    KCSoundStream* Make(const Bytes& bytes, bool whole)
    {
        KCSoundStream* stream = device.CreateStream(bytes.data(), bytes.size(), 2, whole);
        EXPECT_NE(stream, nullptr);
        return stream;
    }

    // Drives the sound thread's pass by hand until the stream has met the end of its data.
    static int UpdatesUntilDraining(KCSoundStream& stream)
    {
        int updates = 0;
        while (!stream.IsDraining() && stream.IsPlaying() && updates < 100) {
            stream.Update();
            ++updates;
        }
        return updates;
    }

    KCSoundDevice device;
};

TEST_F(SoundDevice, OpensOnceAndCloses)
{
    EXPECT_EQ(g_sound, &device);
    EXPECT_EQ(device.Open(), 1); // already open
    device.Close();
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.Open(), 1);
}

TEST_F(SoundDevice, TheContextKeepsNoEffectSends)
{
    ALCint sends = -1;
    alcGetIntegerv(alcGetContextsDevice(alcGetCurrentContext()), ALC_MAX_AUXILIARY_SENDS, 1, &sends);
    EXPECT_EQ(sends, 0);
}

TEST_F(SoundDevice, WholeSoundIsDecodedAtOnceAndStopsWithItsSource)
{
    KCSoundStream* stream = Make(MonoTone(), true);
    ASSERT_NE(stream, nullptr);
    // Four bytes per frame: twice what a mono sound decodes to; only the decoded bytes count.
    EXPECT_EQ(stream->ChunkSize(), kMonoFrames * 4);
    EXPECT_EQ(stream->DecodedBytes(), kMonoFrames * 2);
    EXPECT_EQ(stream->BufferCount(), 2);
    EXPECT_EQ(stream->HeldPcmBytes(), 0u) << "the device holds the samples: no copy stays here";

    g_frameDelta = 0.01f;
    EXPECT_FALSE(stream->Play()); // started now
    EXPECT_TRUE(stream->Play());  // already playing
    EXPECT_TRUE(stream->IsSourcePlaying());
    EXPECT_EQ(KCSoundStream::LiveSources(), 1);
    stream->Update();
    EXPECT_FLOAT_EQ(stream->PlayTime(), 0.01f);

    KCSoundStream::SetSourceStateQuery(FakeSourceState);
    g_fakeState = SourceState::Stopped;
    stream->Update();
    EXPECT_FALSE(stream->IsPlaying());
    EXPECT_FALSE(stream->HasSource());
    EXPECT_EQ(KCSoundStream::LiveSources(), 0);
    // It can be played again from the start.
    KCSoundStream::SetSourceStateQuery(nullptr);
    EXPECT_FALSE(stream->Play());
    EXPECT_TRUE(stream->IsSourcePlaying());
}

TEST_F(SoundDevice, StreamedSoundStartsOnTheFirstRefill)
{
    KCSoundStream* stream = Make(StereoTone(), false);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->ChunkSize(), KCSoundStream::kStreamChunkBytes);
    EXPECT_EQ(stream->DecodedBytes(), 0); // nothing decoded until it plays
    g_frameDelta = 0.01f;
    EXPECT_FALSE(stream->Play());
    EXPECT_FALSE(stream->IsSourcePlaying()); // both buffers are still empty
    stream->Update();
    EXPECT_EQ(stream->DecodedBytes(), 2 * KCSoundStream::kStreamChunkBytes);
    EXPECT_TRUE(stream->IsPlaying()); // no OpenAL error stopped it
    EXPECT_TRUE(stream->IsSourcePlaying());
}

TEST_F(SoundDevice, StreamedSoundPlaysOutItsQueuedBuffersBeforeStopping)
{
    KCSoundStream* stream = Make(StereoTone(), false);
    ASSERT_NE(stream, nullptr);
    // The source never starts for real, so OpenAL counts every queued buffer as processed
    // and each pass refills both; the fake state says whether they are still playing.
    KCSoundStream::SetSourceStateQuery(FakeSourceState);
    g_fakeState = SourceState::Playing;
    g_frameDelta = 0.01f;
    ASSERT_FALSE(stream->Play());

    EXPECT_EQ(stream->HeldPcmBytes(), static_cast<size_t>(KCSoundStream::kStreamChunkBytes));
    EXPECT_EQ(UpdatesUntilDraining(*stream), 2); // 48000 + 48000, then 19200 and the end
    EXPECT_EQ(stream->DecodedBytes(), kStereoBytes);
    for (int i = 0; i < 5; ++i)
        stream->Update();
    EXPECT_TRUE(stream->IsPlaying()) << "stopped while its last buffers were still queued";
    EXPECT_EQ(stream->DecodedBytes(), kStereoBytes); // and nothing was decoded again

    g_fakeState = SourceState::Stopped; // the last buffer has played
    stream->Update();
    EXPECT_FALSE(stream->IsPlaying());
    EXPECT_FALSE(stream->IsDraining());
    EXPECT_EQ(KCSoundStream::LiveSources(), 0);

    // Played again, it starts from the beginning.
    g_fakeState = SourceState::Playing;
    ASSERT_FALSE(stream->Play());
    stream->Update();
    EXPECT_EQ(stream->DecodedBytes(), 2 * KCSoundStream::kStreamChunkBytes);
}

TEST_F(SoundDevice, AWholeSoundReplaysFromItsBufferWithoutDecoderOrBytes)
{
    Bytes bytes = MonoTone();
    KCSoundStream* stream = device.CreateStream(bytes.data(), bytes.size(), 2, true);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->DecodedBytes(), kMonoFrames * 2);
    EXPECT_FALSE(stream->HoldsDecoder());
    EXPECT_FALSE(stream->ReadsBytes());
    // Its owner may free the bytes now: nothing reads them again.
    Bytes().swap(bytes);
    EXPECT_NEAR(stream->TotalSeconds(), 0.5f, 1e-3f);

    KCSoundStream::SetSourceStateQuery(FakeSourceState);
    g_frameDelta = 0.01f;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        g_fakeState = SourceState::Playing;
        ASSERT_FALSE(stream->Play());
        EXPECT_TRUE(stream->IsPlaying());
        stream->Update();
        EXPECT_TRUE(stream->IsPlaying());
        g_fakeState = SourceState::Stopped; // its source has played the buffer out
        stream->Update();
        EXPECT_FALSE(stream->IsPlaying());
        EXPECT_FALSE(stream->HoldsDecoder());
        EXPECT_EQ(stream->HeldPcmBytes(), 0u);
    }
    // Stopped by hand while it plays, it starts again too.
    g_fakeState = SourceState::Playing;
    ASSERT_FALSE(stream->Play());
    stream->Stop();
    EXPECT_FALSE(stream->Play());
    EXPECT_TRUE(stream->IsPlaying());
}

TEST_F(SoundDevice, AStreamedSoundHoldsADecoderOnlyWhileItPlays)
{
    KCSoundStream* stream = Make(StereoTone(), false);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->ReadsBytes()); // it decodes from them each time it plays
    KCSoundStream::SetSourceStateQuery(FakeSourceState);
    g_frameDelta = 0.01f;

    const auto expectHoldsNothing = [stream] {
        EXPECT_FALSE(stream->HoldsDecoder());
        EXPECT_EQ(stream->HeldPcmBytes(), 0u);
    };
    expectHoldsNothing(); // opened, never played

    // Stopped part way, then played again: it decodes the whole sound from its start.
    g_fakeState = SourceState::Playing;
    ASSERT_FALSE(stream->Play());
    EXPECT_TRUE(stream->HoldsDecoder());
    stream->Update();
    EXPECT_EQ(stream->DecodedBytes(), 2 * KCSoundStream::kStreamChunkBytes);
    stream->Stop();
    expectHoldsNothing();
    EXPECT_EQ(stream->DecodedBytes(), 0);

    ASSERT_FALSE(stream->Play());
    EXPECT_EQ(UpdatesUntilDraining(*stream), 2);
    EXPECT_EQ(stream->DecodedBytes(), kStereoBytes);

    // Played to its end, it lets go of the decoder as well.
    g_fakeState = SourceState::Stopped;
    stream->Update();
    EXPECT_FALSE(stream->IsPlaying());
    expectHoldsNothing();
    ASSERT_FALSE(stream->Play());
    stream->Update();
    EXPECT_EQ(stream->DecodedBytes(), 2 * KCSoundStream::kStreamChunkBytes);
}

TEST_F(SoundDevice, DamagedDataEndsTheSoundWithoutReadingPastIt)
{
    const Bytes& tone = StereoTone();
    Bytes truncated(tone.begin(), tone.begin() + static_cast<std::ptrdiff_t>(tone.size() / 2));
    Bytes scrambled = tone;
    for (size_t i = tone.size() / 3; i < tone.size() * 2 / 3; i += 7)
        scrambled[i] ^= 0xA5;
    KCSoundStream::SetSourceStateQuery(FakeSourceState);
    g_frameDelta = 0.01f;
    for (const Bytes* bytes : {&truncated, &scrambled}) {
        KCSoundStream* stream = device.CreateStream(bytes->data(), bytes->size(), 2, false);
        if (!stream)
            continue; // refusing the bytes is a fine answer too
        g_fakeState = SourceState::Playing;
        ASSERT_FALSE(stream->Play());
        EXPECT_LT(UpdatesUntilDraining(*stream), 100);
        EXPECT_LE(stream->DecodedBytes(), kStereoBytes);
        g_fakeState = SourceState::Stopped;
        stream->Update();
        EXPECT_FALSE(stream->IsPlaying());
        EXPECT_EQ(device.DestroyStream(stream), 1);
    }
}

TEST_F(SoundDevice, SixteenSourcesAtMost)
{
    std::vector<KCSoundStream*> streams;
    for (int i = 0; i < KCSoundStream::kMaxSources + 1; ++i)
        streams.push_back(Make(MonoTone(), true));
    ASSERT_NE(streams.back(), nullptr);
    for (int i = 0; i < KCSoundStream::kMaxSources; ++i)
        EXPECT_FALSE(streams[i]->Play());
    EXPECT_EQ(KCSoundStream::LiveSources(), KCSoundStream::kMaxSources);

    KCSoundStream* extra = streams.back();
    EXPECT_FALSE(extra->Play());
    EXPECT_FALSE(extra->IsPlaying()); // skipped
    EXPECT_FALSE(extra->HasSource());

    streams[0]->Stop();
    EXPECT_FALSE(extra->Play());
    EXPECT_TRUE(extra->IsPlaying());
    // Destroying a playing stream gives its source back.
    EXPECT_EQ(device.DestroyStream(streams[1]), 1);
    EXPECT_EQ(KCSoundStream::LiveSources(), KCSoundStream::kMaxSources - 1);
    EXPECT_EQ(device.DestroyStream(streams[1]), -1); // no longer listed
}

TEST_F(SoundDevice, GainIsClampedAndKeptForTheNextPlay)
{
    KCSoundStream* stream = Make(MonoTone(), true);
    ASSERT_NE(stream, nullptr);
    const struct {
        float gain;
        float applied;
    } cases[] = {{0.25f, 0.25f}, {1.5f, 1.0f}, {-0.5f, 0.0f}, {std::nanf(""), 0.0f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        stream->SetGain(c.gain); // no source yet
        EXPECT_FLOAT_EQ(stream->Gain(), c.applied) << c.gain;
    }
    stream->SetGain(0.5f);
    EXPECT_FALSE(stream->Play());
    stream->SetGain(3.0f); // with a source
    EXPECT_FLOAT_EQ(stream->Gain(), 1.0f);
    EXPECT_TRUE(stream->IsPlaying());
}

TEST_F(SoundDevice, CloseFreesWhatTheStreamsHoldButLeavesThemToTheirOwner)
{
    std::unique_ptr<KCSoundStream> whole(Make(MonoTone(), true));
    std::unique_ptr<KCSoundStream> streamed(Make(StereoTone(), false));
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(streamed, nullptr);
    EXPECT_FALSE(whole->Play());
    EXPECT_FALSE(streamed->Play());
    device.Close();
    EXPECT_EQ(KCSoundStream::LiveSources(), 0);
    EXPECT_FALSE(device.HasStreams());
    EXPECT_FALSE(whole->HasContext());
    EXPECT_FALSE(whole->Play()); // silent from now on
    EXPECT_EQ(device.DestroyStream(whole.get()), -1);
}

// --- the engine's start-up -------------------------------------------------------------

TEST(EngineSound, StartOpensTheDeviceAndShutdownClosesIt)
{
    testing::NullEngine engine;
    EXPECT_EQ(engine.Start(), -108); // no init hook
    ASSERT_NE(g_sound, nullptr);
    KAV_REQUIRE_NULL_AUDIO_OUTPUT(g_sound->IsOpen());
    EXPECT_TRUE(engine.platform.Boxes().empty());
    KCEngine::Shutdown();
    EXPECT_EQ(g_sound, nullptr);
}

// The engine's real loop on this thread, with the sound thread beside it: the main thread's
// sound calls and frame steps meet the sound thread's passes as they do in the game.
class EngineSoundThread : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine.Hook(g_hooks.hookInit, [](intptr_t) { return 0; });
        engine.Hook(g_hooks.hookUpdate, UpdatePass);
        ASSERT_EQ(engine.Start(), 0);
        KAV_REQUIRE_NULL_AUDIO_OUTPUT(g_sound->IsOpen());
        g_frameTimer->largestStep = 1.0f / 30.0f;
    }
    void TearDown() override
    {
        KCSoundStream::SetSourceStateQuery(nullptr);
        if (!g_sound)
            return;
        for (KCSoundStream* stream : std::vector<KCSoundStream*>(g_sound->Streams()))
            g_sound->DestroyStream(stream);
    }

    KCSoundStream* Make(const Bytes& bytes, bool whole)
    {
        KCSoundStream* stream = g_sound->CreateStream(bytes.data(), bytes.size(), 2, whole);
        EXPECT_NE(stream, nullptr);
        return stream;
    }

    // Runs the loop, each update pass 10 ms of the engine's clock, for as long as the step
    // returns true (a minute at most).
    void RunWhile(std::function<bool()> step)
    {
        m_step = std::move(step);
        m_deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        s_running = this;
        KCEngine::Run();
        s_running = nullptr;
    }

    testing::NullEngine engine;

private:
    static int UpdatePass(intptr_t)
    {
        EngineSoundThread& self = *s_running;
        self.engine.platform.AdvanceTime(10);
        if (!self.m_step() || std::chrono::steady_clock::now() > self.m_deadline)
            g_engine->runFlag = false;
        return 0;
    }

    static inline EngineSoundThread* s_running = nullptr;
    std::function<bool()> m_step;
    std::chrono::steady_clock::time_point m_deadline;
};

TEST_F(EngineSoundThread, AddsTheFrameStepToThePlayTimeOfAPlayingStream)
{
    KCSoundStream* stream = Make(StereoTone(), false);
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(stream->Play());
    RunWhile([stream] { return stream->PlayTime() == 0.0f; });
    EXPECT_GT(stream->PlayTime(), 0.0f);
}

// A sound group plays an entry from the start (Stop, then Play) whether or not the sound
// thread has just ended it and freed its source.
TEST_F(EngineSoundThread, ReplayingASoundThatTheSoundThreadEnds)
{
    KCSoundStream* stream = Make(MonoTone(), true);
    ASSERT_NE(stream, nullptr);
    // Every source reads as stopped, so each pass of the sound thread ends the sound.
    g_fakeState = SourceState::Stopped;
    KCSoundStream::SetSourceStateQuery(FakeSourceState);
    int replays = 0;
    auto next = std::chrono::steady_clock::now();
    RunWhile([&] {
        if (std::chrono::steady_clock::now() < next)
            return true;
        stream->Stop();
        stream->Play();
        // The sound thread may end it again at once, but never frees its source twice.
        const int live = KCSoundStream::LiveSources();
        EXPECT_TRUE(live == 0 || live == 1) << live << " sources at replay " << replays;
        // Long enough for the sound thread's pass to come between two replays.
        next = std::chrono::steady_clock::now() + std::chrono::milliseconds(25);
        return ++replays < 20;
    });
    EXPECT_EQ(replays, 20);
}

// Runs in a fresh process, where OpenAL has not chosen its output yet.
bool StartWithoutAnySoundDevice()
{
    setenv("ALSOFT_DRIVERS", "kav-no-such-driver", 1);
    testing::NullEngine engine;
    if (engine.Start() != -108 || !g_sound || g_sound->IsOpen())
        return false;
    const auto& boxes = engine.platform.Boxes();
    return boxes.size() == 1 &&
           boxes[0].text ==
               "No sound device has been detected. The game will continue without audio." &&
           boxes[0].caption == "Warning";
}

TEST(EngineSoundDeathTest, NoDeviceShowsTheWarningAndGoesOnSilent)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(StartWithoutAnySoundDevice() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace KAV
