// The game's synthesised sounds: the files the build wrote, sound.xml that names them, and
// the samples before encoding.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/app/KCSoundLibrary.h"
#include "engine/audio/KCSoundDevice.h"
#include "engine/audio/KCSoundStream.h"
#include "engine/resources/KCResourceManager.h"
#include "tools/datamaker/Bytes.h"
#include "tools/soundmaker/SoundCatalogue.h"

namespace KAV::soundmaker {
namespace {

// No separator is put between the first two parts, so either the build path ends in "/" or the
// group folder begins with one.
std::string BuiltFile(const SoundRecipe& recipe)
{
    return std::string(KAV_BUILD_RESOURCES) + GroupFolder(recipe.group) + "/" + FileName(recipe);
}

// Every sound rendered, the long ones side by side.
std::map<std::string, Signal> RenderAll()
{
    // The futures stay in catalogue order, which lets the second loop pair renders[i] with
    // Catalogue()[i]. Each task holds its recipe by reference, so Catalogue() must hand out
    // storage that outlives the tasks.
    std::vector<std::future<Signal>> renders;
    for (const SoundRecipe& recipe : Catalogue())
        renders.push_back(
            std::async(std::launch::async, [&recipe] { return RenderSound(recipe); }));
    std::map<std::string, Signal> signals;
    // get() waits for the render and passes on an exception thrown in it. emplace keeps the first
    // of two equal names, so catalogue names have to be unique.
    for (size_t i = 0; i < renders.size(); ++i)
        signals.emplace(Catalogue()[i].name, renders[i].get());
    return signals;
}

// Largest absolute sample over all channels in frames first up to, but not including, first +
// count. Nothing is clamped: the caller must keep the range inside the signal. With 1000 frames,
// (996, 4) reads frames 996 to 999. A count of 0 gives 0.
double PeakOfFrames(const Signal& signal, long first, long count)
{
    double peak = 0.0;
    for (const std::vector<float>& channel : signal.channels)
        for (long i = first; i < first + count; ++i)
            peak = std::max(peak, static_cast<double>(std::fabs(channel[i])));
    return peak;
}

// Holds only while synthesis and encoding are deterministic: any dependence on time, thread order
// or unseeded randomness would break the comparison.
TEST(SoundFiles, TheBuildWroteTheSameBytesAFreshSynthesisGives)
{
    std::vector<std::future<datamaker::Bytes>> encodes;
    for (const SoundRecipe& recipe : Catalogue())
        encodes.push_back(
            std::async(std::launch::async, [&recipe] { return EncodeSound(recipe); }));
    for (size_t i = 0; i < encodes.size(); ++i) {
        const SoundRecipe& recipe = Catalogue()[i];
        SCOPED_TRACE(recipe.name);
        datamaker::Bytes built;
        // A missing file ends the test here. The futures from std::async still wait for their
        // tasks when the vector is destroyed, so no task outlives the test.
        ASSERT_TRUE(datamaker::ReadFileBytes(BuiltFile(recipe), built));
        const datamaker::Bytes fresh = encodes[i].get();
        // Two empty results would compare equal, so the fresh one has to hold something.
        EXPECT_FALSE(fresh.empty());
        EXPECT_TRUE(built == fresh);
    }
}

TEST(RenderedSounds, StartAndEndInSilence)
{
    const std::map<std::string, Signal> signals = RenderAll();
    for (const SoundRecipe& recipe : Catalogue()) {
        SCOPED_TRACE(recipe.name);
        const Signal& signal = signals.at(recipe.name);
        const long frames = signal.Frames();
        // Guards the reads below, which take up to four frames from either end without a range
        // check.
        ASSERT_GT(frames, 100);
        // Exactly silent at both ends, and only rising gently out of it: no click where a
        // sound starts, nor where a piece of music runs into the next.
        EXPECT_LT(PeakOfFrames(signal, 0, 1), 1e-6);
        EXPECT_LT(PeakOfFrames(signal, frames - 1, 1), 1e-6);
        EXPECT_LT(PeakOfFrames(signal, 0, 4), 0.005);
        EXPECT_LT(PeakOfFrames(signal, frames - 4, 4), 0.005);
        if (recipe.group == SoundGroup::Music) {
            // A piece has died away for its last half second, so the playlist moves on to
            // the next one (or starts the same loop again) without a seam.
            const long tail = signal.FrameAt(0.5);
            // FrameAt turns half a second into a frame count, and the range then covers the last
            // that many frames. A piece has to be longer than that, or the first index would be
            // negative.
            EXPECT_LT(PeakOfFrames(signal, frames - tail, tail), 0.01);
        }
    }
}

TEST(RenderedSounds, ShareOneLoudnessPerKindWellBelowFullScale)
{
    const std::map<std::string, Signal> signals = RenderAll();
    for (const SoundRecipe& recipe : Catalogue()) {
        SCOPED_TRACE(recipe.name);
        const Signal& signal = signals.at(recipe.name);
        // The small addition only allows for rounding at the limit.
        EXPECT_LE(Peak(signal), kPeakLimit + 1e-6);
        // None is held back by its peak: each reaches the loudness of its kind.
        EXPECT_NEAR(MomentaryLoudness(signal), recipe.loudness, recipe.loudness * 0.01);
    }
}

// --- sound.xml and the engine's sound library -----------------------------------------

struct XmlEntry {
    std::string group;
    std::string path;
    // True for the entries of "sounds" and false for those of "music", as the catalogue test below
    // demands.
    bool streamed;
};

// Flattens the two levels of the file, group and entry, into one map by entry name; the group's
// name is copied into each entry. A name used twice keeps only its last entry. A failed load is
// reported with EXPECT, because ASSERT cannot be used in a function that returns a value, and the
// map then comes back empty.
std::map<std::string, XmlEntry> ReadSoundXml()
{
    pugi::xml_document document;
    EXPECT_TRUE(document.load_file(KAV_SOURCE_SOUND_XML));
    std::map<std::string, XmlEntry> entries;
    for (pugi::xml_node group : document.child("sound").children())
        for (pugi::xml_node entry : group.children())
            entries[entry.attribute("name").as_string()] = {group.attribute("name").as_string(),
                                                            entry.attribute("path").as_string(),
                                                            entry.attribute("streamed").as_bool()};
    return entries;
}

TEST(SoundXml, NamesEveryCatalogueSoundInItsGroup)
{
    const std::map<std::string, XmlEntry> entries = ReadSoundXml();
    // Equal sizes, together with each recipe being found below, rule out entries in the file that
    // the catalogue does not know.
    EXPECT_EQ(entries.size(), Catalogue().size());
    for (const SoundRecipe& recipe : Catalogue()) {
        SCOPED_TRACE(recipe.name);
        ASSERT_EQ(entries.count(recipe.name), 1u);
        const XmlEntry& entry = entries.at(recipe.name);
        const bool music = recipe.group == SoundGroup::Music;
        // Whatever is not music is expected under "sounds".
        EXPECT_EQ(entry.group, music ? "music" : "sounds");
        EXPECT_EQ(entry.path, ResourceName(recipe));
        // Effects are decoded whole once; music is streamed while it plays.
        EXPECT_EQ(entry.streamed, !music);
    }
}

// Pretends every source plays, so nothing ends while the test looks.
KCSoundStream::SourceState AlwaysPlaying(uint32_t)
{
    return KCSoundStream::SourceState::Playing;
}

// The build's Resources/ behind a repository with the game's sound groups mounted, and an
// OpenAL device on the null output.
class GameSounds : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must be set before the device opens, because OpenAL Soft reads it when it starts up. The
        // final 1 replaces a value already in the environment.
        setenv("ALSOFT_DRIVERS", "null", 1);
        device = std::make_unique<KCSoundDevice>();
        // Skipping leaves SetUp at once, but TearDown still runs; that is why it checks repo
        // before using it.
        if (device->Open() != 1)
            GTEST_SKIP() << "OpenAL has no null output device here";
        KCSoundStream::SetSourceStateQuery(AlwaysPlaying);
        KS_RESOURCE_PATHS paths;
        paths.startFolder = paths.resourceRoot = paths.currentFolder = KAV_BUILD_RESOURCES;
        repo = std::make_unique<KCResourceManager>(paths);
        // The repository is a global, so the previous one is kept and put back in TearDown.
        previousRepository = g_resources;
        g_resources = repo.get();
        // All three groups are mounted before the library loads: sound.xml is fetched from the
        // first, and the sounds are bound after that.
        for (const char* group : {"data/share/main/other", "data/share/sound", "data/share/music"})
            ASSERT_EQ(repo->LoadGroup(group), kGroupMounted) << group;
        pugi::xml_document* document = repo->GetXmlByName("data/share/main/other sound.xml");
        ASSERT_NE(document, nullptr);
        library.Load(document->child("sound"));
        // The document goes back to the repository as soon as Load has read it. Binding comes
        // afterwards, since it works on the entries that Load made.
        repo->ReleaseXml(document);
        library.BindSounds();
    }

    // Undoes SetUp from the users down to what they use. The library lets go of its sounds first,
    // so the purge finds them unused; the purge runs while g_resources still points to this
    // repository; and the global is restored before the repository is destroyed. The device closes
    // last.
    void TearDown() override
    {
        library.ReleaseSounds();
        library.ClearGroups();
        if (repo) {
            repo->PurgeUnused();
            g_resources = previousRepository;
            repo.reset();
        }
        KCSoundStream::SetSourceStateQuery(nullptr);
        if (device)
            device->Close();
    }

    std::unique_ptr<KCSoundDevice> device;
    std::unique_ptr<KCResourceManager> repo;
    // Only meaningful once repo exists, so TearDown restores it inside that check.
    KCResourceManager* previousRepository = nullptr;
    KCSoundLibrary library;
};

TEST_F(GameSounds, EverySoundTheGamePlaysIsBoundAndAsLongAsItsPart)
{
    struct Expected {
        const char* group;
        const char* name;
        float shortest; // seconds
        float longest;
    };
    // Ranges rather than exact lengths: fulltileclick may last 35 to 45 milliseconds, and each
    // piece of music has to run between one and two minutes.
    const Expected table[] = {
        {"sounds", "fulltileclick", 0.035f, 0.045f}, {"sounds", "emptytileclick", 0.025f, 0.035f},
        {"sounds", "errorclick", 0.14f, 0.16f},      {"sounds", "hint", 0.38f, 0.42f},
        {"sounds", "levelshow", 0.28f, 0.32f},       {"sounds", "levelwin", 1.0f, 1.99f},
        {"sounds", "levelloose", 0.95f, 1.05f},      {"sounds", "buttonclick", 0.02f, 0.1f},
        {"sounds", "windowopen", 0.1f, 0.25f},       {"sounds", "windowclose", 0.1f, 0.25f},
        {"music", "music1", 60.0f, 120.0f},          {"music", "music2", 60.0f, 120.0f},
        {"music", "music3", 60.0f, 120.0f},
    };
    for (const Expected& expected : table) {
        SCOPED_TRACE(expected.name);
        KCSoundGroup* group = library.FindGroup(expected.group);
        ASSERT_NE(group, nullptr);
        const KS_SOUND_ENTRY* entry = group->FindEntry(expected.name);
        ASSERT_NE(entry, nullptr);
        // The stream is set only if binding found the sound's data, so an entry that is merely
        // listed in sound.xml fails here.
        ASSERT_NE(entry->stream, nullptr);
        EXPECT_EQ(entry->stream->SampleRate(), 44100);
        EXPECT_GE(entry->stream->TotalSeconds(), expected.shortest);
        EXPECT_LE(entry->stream->TotalSeconds(), expected.longest);
        // Effects must be held decoded as a whole and music must not be.
        EXPECT_EQ(entry->stream->IsWhole(), std::string(expected.group) == "sounds");
    }
    // Goes through the library by name alone, without the group, and expects 1 for a sound that
    // was started.
    EXPECT_EQ(library.PlaySound("fulltileclick"), 1);
}

} // namespace
} // namespace KAV::soundmaker
