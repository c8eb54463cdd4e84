/*
 * Tests the sound library in two parts: reading groups and entries from XML, which needs no audio
 * device, and playing entries bound to Ogg tones generated into a temporary folder. The second
 * part runs on BoundSounds, which opens the device, writes the tones and puts its own repository
 * into g_resources before a test binds anything. Nothing has to be heard or waited for:
 * g_sourceState decides whether a source seems to be playing, and g_frameDelta supplies the time
 * that passes. Both are globals, so the fixture resets them around each test.
 */
#include "engine/app/KCSoundLibrary.h"

#include "engine/app/KCEngine.h"
#include "engine/platform/KCFrameTimer.h"
#include "engine/audio/KCSoundDevice.h"
#include "engine/audio/KCSoundStream.h"
#include "engine/resources/KCResourceManager.h"
#include "tests/support/NullAudioOutput.h"
#include "tools/datamaker/DataMaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <string>

#include <unistd.h>

namespace KAV {
namespace {

namespace fs = std::filesystem;

// --- reading sound.xml (no streams needed) ---------------------------------------------

pugi::xml_node LoadSoundElement(pugi::xml_document& document, const char* text)
{
    EXPECT_TRUE(document.load_string(text));
    // The node is only a handle into the document, so the caller's document must live as long as
    // the node is used.
    return document.child("sound");
}

TEST(SoundLibraryLoad, GroupsAndEntriesAreReadByName)
{
    pugi::xml_document document;
    // The elements are called group, any, s and piece to show that only their name attributes
    // matter to the library.
    const pugi::xml_node root = LoadSoundElement(document, R"(
        <sound>
          <group name="sounds">
            <s name="click" path="data/share/main/sound click.ogg" streamed="true" cnt_buffers="3" looped="yes"/>
            <s name="bare"/>
            <s name="click" path="replaced.ogg"/>
          </group>
          <any name="music"><piece name="theme" path="theme.ogg" streamed="false"/></any>
          <group name="music"><piece name="second" path="second.ogg"/></group>
        </sound>)");
    KCSoundLibrary library;
    EXPECT_EQ(library.Load(root), 1);

    // Three group elements make two groups, because "music" occurs twice; in the same way the
    // three elements in "sounds" leave two entries.
    EXPECT_EQ(library.GetGroups().size(), 2u);
    KCSoundGroup* sounds = library.FindGroup("sounds");
    ASSERT_NE(sounds, nullptr);
    EXPECT_EQ(sounds->Volume(), 1.0f);
    EXPECT_EQ(sounds->GetEntries().size(), 2u);
    EXPECT_EQ(sounds->FindEntry("click")->path, "replaced.ogg"); // the later one of a name wins

    const KS_SOUND_ENTRY* bare = sounds->FindEntry("bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->path, "");
    EXPECT_FALSE(bare->streamed);
    EXPECT_FALSE(bare->looped);
    // A missing count reads as 0, not as some default number of buffers.
    EXPECT_EQ(bare->cntBuffers, 0);
    EXPECT_EQ(bare->stream, nullptr);

    // The later "music" group replaced the earlier one with all its entries.
    ASSERT_NE(library.FindGroup("music"), nullptr);
    EXPECT_EQ(library.FindGroup("music")->FindEntry("theme"), nullptr);
    EXPECT_NE(library.FindGroup("music")->FindEntry("second"), nullptr);
    EXPECT_EQ(library.FindGroup("effects"), nullptr);
}

TEST(SoundLibraryLoad, FlagsAreTrueByTheirFirstCharacter)
{
    struct Case {
        const char* text;
        bool expected;
    };
    // The first characters that count as true here are 1, t, T, y and Y, so "on" is false although
    // it reads like a yes.
    const Case cases[] = {{"1", true}, {"true", true}, {"T", true},      {"yes", true},
                          {"Y", true}, {"0", false},   {"false", false}, {"no", false},
                          {"", false}, {"on", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        pugi::xml_document document;
        pugi::xml_node node = document.append_child("s");
        node.append_attribute("streamed") = c.text;
        node.append_attribute("looped") = c.text;
        // Number reading stops at the first character that is not a digit, so "7x" gives 7.
        node.append_attribute("cnt_buffers") = "7x";
        KS_SOUND_ENTRY entry;
        ReadSoundEntry(entry, node);
        EXPECT_EQ(entry.streamed, c.expected);
        EXPECT_EQ(entry.looped, c.expected);
        EXPECT_EQ(entry.cntBuffers, 7);
    }
}

TEST(SoundLibraryLoad, VolumesAreClampedGains)
{
    KCSoundGroup group;
    // Not-a-number compares false with both limits and could slip through a plain clamp; the rule
    // is that it is stored as silence.
    const float cases[][2] = {{0.25f, 0.25f},
                              {1.5f, 1.0f},
                              {-2.0f, 0.0f},
                              {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const auto& [given, stored] : cases) {
        group.SetVolume(given);
        EXPECT_EQ(group.Volume(), stored) << given;
    }
}

TEST(SoundLibraryLoad, NothingPlaysWithoutAGroupAnEntryOrAStream)
{
    pugi::xml_document document;
    KCSoundLibrary library;
    library.Load(LoadSoundElement(document, R"(<sound><g name="music"><s name="x"/></g></sound>)"));
    EXPECT_EQ(library.PlaySound("x"), -1); // no group "sounds"

    library.Load(
        LoadSoundElement(document, R"(<sound><g name="sounds"><s name="click"/></g></sound>)"));
    EXPECT_EQ(library.PlaySound("missing"), -1);
    EXPECT_EQ(library.PlaySound("click"), -1); // never bound
    // Starting a group answers 1 even though its only entry has no stream; only the group without
    // entries answers -1.
    EXPECT_EQ(library.FindGroup("sounds")->PlayFirst(), 1);
    EXPECT_EQ(KCSoundGroup().PlayFirst(), -1);
}

// --- bound to streams of the repository ----------------------------------------------

// Pretends to be every source's state, so a test decides when a sound has ended.
KCSoundStream::SourceState g_sourceState = KCSoundStream::SourceState::Playing;

// The source id is ignored, so all sources share one state and change together.
KCSoundStream::SourceState FakeSourceState(uint32_t)
{
    return g_sourceState;
}

constexpr int kToneRate = 22050;

// A repository over a temporary root holding a group of Ogg tones and its sound.xml, and
// an OpenAL device on the null output (no sound hardware needed).
class BoundSounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before Open, since OpenAL Soft reads the variable when it picks its driver.
        // The 1 overwrites a value already in the environment.
        setenv("ALSOFT_DRIVERS", "null", 1);
        device = std::make_unique<KCSoundDevice>();
        KAV_REQUIRE_NULL_AUDIO_OUTPUT(device->Open() == 1);
        KCSoundStream::SetSourceStateQuery(FakeSourceState);
        // The test before may have left this at Stopped.
        g_sourceState = KCSoundStream::SourceState::Playing;

        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("kav_sound_" + std::to_string(::getpid()));
        fs::create_directories(root / "data/snd");
        WriteTone("a.ogg", 440.0);
        WriteTone("b.ogg", 660.0);
        WriteTone("click.ogg", 880.0);
        KS_RESOURCE_PATHS paths;
        paths.startFolder = paths.resourceRoot = paths.currentFolder = root.string() + "/";
        repo = std::make_unique<KCResourceManager>(paths);
        previousRepository = g_resources;
        g_resources = repo.get();
        // The tones must be on disk by now, because this loads the very folder they were written
        // to.
        ASSERT_EQ(repo->LoadGroup("data/snd"), 1);
    }

    void TearDown() override
    {
        // The entries hold references to the repository's sounds, so they let go first; the purge
        // below can then drop the streams while the device is still open.
        library.ReleaseSounds();
        library.ClearGroups();
        // Without a repository SetUp never replaced g_resources, so there is nothing to put back
        // and the global must keep its value.
        if (repo) {
            repo->PurgeUnused();
            g_resources = previousRepository;
            repo.reset();
        }
        // Takes the fake out again, so that later tests in this process do not get its answers.
        KCSoundStream::SetSourceStateQuery(nullptr);
        if (device)
            device->Close();
        device.reset();
        // Frame and some tests change this global; the next test must not inherit their time step.
        g_frameDelta = 0.0f;
        // With an error code given, a failed removal is ignored instead of throwing out of
        // TearDown.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    void WriteTone(const std::string& name, double hz)
    {
        datamaker::ToneSpec tone;
        tone.hz = hz;
        tone.seconds = 0.5;
        tone.rate = kToneRate;
        ASSERT_TRUE(datamaker::WriteFileBytes((root / "data/snd" / name).string(),
                                              datamaker::OggTone(tone)));
    }

    void Load(const char* soundXml)
    {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(soundXml));
        library.Load(document.child("sound"));
        // Load alone leaves the entries without streams; binding is what connects them to the
        // repository.
        library.BindSounds();
    }

    KCSoundStream* StreamOf(const char* group, const char* entry)
    {
        // Only for groups and entries the test has loaded, since neither lookup is checked.
        return library.FindGroup(group)->FindEntry(entry)->stream;
    }

    std::string CurrentMusic() { return library.FindGroup("music")->CurrentEntry()->name; }

    // One frame of `seconds`, then the playlist's turn.
    void Frame(float seconds)
    {
        // UpdatePlaylist takes no argument, so the elapsed time has to reach it through this
        // global.
        g_frameDelta = seconds;
        library.UpdatePlaylist();
    }

    std::unique_ptr<KCSoundDevice> device;
    fs::path root;
    std::unique_ptr<KCResourceManager> repo;
    KCResourceManager* previousRepository = nullptr;
    KCSoundLibrary library;
};

TEST_F(BoundSounds, BindingTakesOneReferencePerEntryAndDecodesWholeOnlyWhenStreamed)
{
    // "whole" and "again" name one file, with and without its folder, so both must resolve to the
    // same resource and add a reference each.
    Load(R"(<sound>
        <g name="sounds">
          <s name="whole" path="data/snd click.ogg" streamed="true"/>
          <s name="again" path="click.ogg" streamed="true"/>
          <s name="missing" path="data/snd nothing.ogg"/>
        </g>
        <g name="music"><s name="piece" path="data/snd a.ogg" streamed="false" cnt_buffers="4"/></g>
      </sound>)");

    KCSoundStream* whole = StreamOf("sounds", "whole");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(StreamOf("sounds", "again"), whole); // one stream per resource, shared
    EXPECT_EQ(repo->Find("click.ogg")->referenceCount, 2);
    // The flag works against its name: streamed="true" decodes the whole sound at once, while
    // "false" plays it in chunks, as "piece" shows below.
    EXPECT_TRUE(whole->IsWhole());
    // The half-second tone has 22050 / 2 = 11025 sample frames, which at 4 bytes each make 44100
    // bytes.
    EXPECT_EQ(whole->ChunkSize(), kToneRate / 2 * 4); // every sample frame, decoded at once

    KCSoundStream* piece = StreamOf("music", "piece");
    ASSERT_NE(piece, nullptr);
    EXPECT_FALSE(piece->IsWhole());
    EXPECT_EQ(piece->ChunkSize(), KCSoundStream::kStreamChunkBytes);
    EXPECT_EQ(piece->BufferCount(), 4);

    // A path without a file keeps its entry but gets no stream, so playing it fails with the same
    // -1 as an unknown name.
    EXPECT_EQ(StreamOf("sounds", "missing"), nullptr);
    EXPECT_EQ(library.PlaySound("missing"), -1);
    EXPECT_FALSE(whole->IsPlaying());

    library.ReleaseSounds();
    EXPECT_EQ(StreamOf("sounds", "whole"), nullptr);
    // At 0 references the resource can still be found; its stream leaves the device only with the
    // purge that follows.
    EXPECT_EQ(repo->Find("click.ogg")->referenceCount, 0);
    repo->PurgeUnused();
    EXPECT_TRUE(device->Streams().empty());
}

TEST_F(BoundSounds, AnEffectFreesItsBytesOnceDecodedWhileMusicKeepsThemToStreamFrom)
{
    Load(R"(<sound>
        <g name="sounds"><s name="click" path="click.ogg" streamed="true"/></g>
        <g name="music"><s name="a" path="a.ogg"/><s name="b" path="b.ogg"/></g>
      </sound>)");
    const KCResource* clickEntry = repo->Find("click.ogg");
    // Nothing has been played yet: binding alone decoded the effect and let go of its encoded
    // bytes.
    EXPECT_EQ(clickEntry->bytes, nullptr);
    EXPECT_EQ(clickEntry->size, 0);
    EXPECT_NE(repo->Find("a.ogg")->bytes, nullptr);

    KCSoundStream* click = StreamOf("sounds", "click");
    // The second round shows that a replay needs nothing from the encoded bytes, which are already
    // gone.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        g_sourceState = KCSoundStream::SourceState::Playing;
        ASSERT_EQ(library.PlaySound("click"), 1);
        EXPECT_TRUE(click->IsPlaying());
        g_sourceState = KCSoundStream::SourceState::Stopped;
        // The lock ends with each round, so the next PlaySound runs without it.
        std::lock_guard lock(g_soundLock);
        click->Update(); // the sound thread sees it has ended
        EXPECT_FALSE(click->IsPlaying());
    }

    // Only the piece that plays holds a decoder, and the next one takes it over.
    KCSoundStream* a = StreamOf("music", "a");
    KCSoundStream* b = StreamOf("music", "b");
    library.EnablePlaylist(true);
    library.SetPlaylistInterval(1.0f);
    // The rounds above left the fake state at Stopped, in which a piece would count as ended.
    g_sourceState = KCSoundStream::SourceState::Playing;
    ASSERT_EQ(library.FindGroup("music")->PlayFirst(), 1);
    EXPECT_TRUE(a->HoldsDecoder());
    EXPECT_FALSE(b->HoldsDecoder());
    g_sourceState = KCSoundStream::SourceState::Stopped;
    a->Stop(); // as the sound thread stops a piece that has played out
    // One second just reaches the interval, which is enough for the playlist to notice that "a"
    // has ended and to start "b".
    Frame(1.0f);
    ASSERT_EQ(CurrentMusic(), "b");
    EXPECT_FALSE(a->HoldsDecoder());
    EXPECT_TRUE(b->HoldsDecoder());
}

TEST_F(BoundSounds, MutedGroupStartsNothingAndAVolumeReachesOnlyPlayingSounds)
{
    Load(R"(<sound><g name="sounds">
        <s name="click" path="click.ogg" streamed="true"/>
        <s name="other" path="a.ogg" streamed="true"/>
      </g></sound>)");
    KCSoundGroup* sounds = library.FindGroup("sounds");
    KCSoundStream* click = StreamOf("sounds", "click");
    KCSoundStream* other = StreamOf("sounds", "other");

    sounds->SetVolume(0.0f);
    // Muted playback also answers 1, as if the sound had started; only IsPlaying tells the two
    // apart.
    EXPECT_EQ(library.PlaySound("click"), 1);
    EXPECT_FALSE(click->IsPlaying());

    sounds->SetVolume(1.0f);
    ASSERT_EQ(library.PlaySound("click"), 1);
    ASSERT_TRUE(click->IsPlaying());
    sounds->SetVolume(0.4f);
    EXPECT_FLOAT_EQ(click->Gain(), 0.4f);
    EXPECT_FLOAT_EQ(other->Gain(), 1.0f); // not playing: it gets the volume when it is played

    ASSERT_EQ(library.PlaySound("other"), 1);
    EXPECT_FLOAT_EQ(other->Gain(), 0.4f);
}

TEST_F(BoundSounds, SoundPlayedAgainStartsOver)
{
    Load(
        R"(<sound><g name="sounds"><s name="click" path="click.ogg" streamed="true"/></g></sound>)");
    KCSoundStream* click = StreamOf("sounds", "click");
    ASSERT_EQ(library.PlaySound("click"), 1);
    g_frameDelta = 0.2f;
    {
        // The block gives the lock back before PlaySound is called again.
        std::lock_guard lock(g_soundLock);
        click->Update(); // the sound thread's pass
    }
    ASSERT_FLOAT_EQ(click->PlayTime(), 0.2f);

    // Played while still sounding: the time must drop from 0.2 back to 0 rather than run on.
    ASSERT_EQ(library.PlaySound("click"), 1);
    EXPECT_TRUE(click->IsPlaying());
    EXPECT_EQ(click->PlayTime(), 0.0f);
    EXPECT_EQ(KCSoundStream::LiveSources(), 1); // the old source was given back
}

TEST_F(BoundSounds, PlaylistMovesOnWithinItsIntervalAfterAPieceHasEnded)
{
    // "b" is written before "a", so a start with "a" can only come from sorting by name.
    Load(R"(<sound>
        <g name="music"><s name="b" path="b.ogg"/><s name="a" path="a.ogg"/></g>
        <g name="sounds"><s name="click" path="click.ogg" streamed="true"/></g>
      </sound>)");
    library.EnablePlaylist(true);
    library.SetPlaylistInterval(2.5f);
    ASSERT_EQ(library.FindGroup("music")->PlayFirst(), 1);
    EXPECT_EQ(CurrentMusic(), "a"); // name order
    EXPECT_TRUE(StreamOf("music", "a")->IsPlaying());

    // Against the interval of 2.5 the time adds up to 1, 2 and 3, where the check falls and
    // counting starts again, then to 1 and 2 as the loop ends.
    for (int i = 0; i < 5; ++i)
        Frame(1.0f); // still playing: the check at 3 seconds changes nothing

    EXPECT_EQ(CurrentMusic(), "a");

    g_sourceState = KCSoundStream::SourceState::Stopped; // the piece has ended
    Frame(1.0f);                                         // 3 seconds since the last check
    EXPECT_EQ(CurrentMusic(), "b");
    EXPECT_TRUE(StreamOf("music", "b")->IsPlaying());

    Frame(1.0f);
    Frame(1.0f);
    EXPECT_EQ(CurrentMusic(), "b"); // 2 of 2.5 seconds
    // 2 + 0.5 reaches the interval exactly, and the fake state is still Stopped, so "b" counts as
    // ended as well.
    Frame(0.5f);
    EXPECT_EQ(CurrentMusic(), "a"); // after the last comes the first again

    // The effects never joined the playlist; a disabled playlist does nothing.
    EXPECT_FALSE(library.FindGroup("sounds")->IsPlaying());
    library.EnablePlaylist(false);
    // Ten seconds are four intervals and the state is still Stopped, so an enabled playlist would
    // have moved on here.
    Frame(10.0f);
    EXPECT_EQ(CurrentMusic(), "a");
}

} // namespace
} // namespace KAV
