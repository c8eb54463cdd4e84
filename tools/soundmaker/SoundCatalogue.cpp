/*
 * Ties each sound's name to the function that makes it and turns a recipe into encoded bytes. A
 * caller looks a recipe up by name and passes it to EncodeSound, which renders it, interleaves the
 * channels and hands them to the Vorbis encoder. Rendering calls the recipe's function and then
 * scales the result to the recipe's loudness. The table is constant, so lookups share it without
 * copying.
 */
#include "tools/soundmaker/SoundCatalogue.h"

#include <algorithm>
#include <array>

#include "tools/datamaker/OggVorbisWriter.h"
#include "tools/soundmaker/Effects.h"
#include "tools/soundmaker/Music.h"

namespace KAV::soundmaker {

namespace {

// The table holds plain functions without arguments, so each piece needs a wrapper that binds its
// plan.
Signal Morning()
{
    return ComposeLoop(MorningPlan());
}
Signal River()
{
    return ComposeLoop(RiverPlan());
}
Signal Evening()
{
    return ComposeLoop(EveningPlan());
}

// The music entries are named so that their name order, which the playlist follows, is the
// order they were written to be heard in.
constexpr std::array<SoundRecipe, 13> kCatalogue{{
    {"fulltileclick", SoundGroup::Sounds, kEffectLoudness, FullTileClick},
    {"emptytileclick", SoundGroup::Sounds, kEffectLoudness * 0.85, EmptyTileClick},
    {"errorclick", SoundGroup::Sounds, kEffectLoudness, ErrorClick},
    {"hint", SoundGroup::Sounds, kEffectLoudness, HintChime},
    {"levelshow", SoundGroup::Sounds, kEffectLoudness, LevelShow},
    {"levelwin", SoundGroup::Sounds, kEffectLoudness, LevelWin},
    {"levelloose", SoundGroup::Sounds, kEffectLoudness, LevelLoose},
    {"buttonclick", SoundGroup::Sounds, kInterfaceLoudness, ButtonClick},
    {"windowopen", SoundGroup::Sounds, kInterfaceLoudness, WindowOpen},
    {"windowclose", SoundGroup::Sounds, kInterfaceLoudness, WindowClose},
    {"music1", SoundGroup::Music, kMusicLoudness, Morning},
    {"music2", SoundGroup::Music, kMusicLoudness, River},
    {"music3", SoundGroup::Music, kMusicLoudness, Evening},
}};

// Effects are mono and small; music is stereo and a little finer, as it is heard for long.
datamaker::VorbisSettings SettingsFor(const SoundRecipe& recipe, const Signal& signal)
{
    datamaker::VorbisSettings settings;
    // Rate and channel count come from the rendered signal, so they match the samples passed along
    // with these settings.
    settings.rate = signal.rate;
    settings.channels = static_cast<int>(signal.channels.size());
    settings.quality = recipe.group == SoundGroup::Music ? 0.3f : 0.4f;
    settings.encoder = "kav soundmaker";
    return settings;
}

} // namespace

std::span<const SoundRecipe> Catalogue()
{
    return kCatalogue;
}

const SoundRecipe* FindRecipe(std::string_view name)
{
    // Compares the text exactly, case included. The pointer returned leads into the static table,
    // so it stays valid and the caller must not free it.
    const auto found =
        std::find_if(kCatalogue.begin(), kCatalogue.end(),
                     [name](const SoundRecipe& recipe) { return recipe.name == name; });
    return found == kCatalogue.end() ? nullptr : &*found;
}

const char* GroupFolder(SoundGroup group)
{
    return group == SoundGroup::Music ? "data/share/music" : "data/share/sound";
}

std::string FileName(const SoundRecipe& recipe)
{
    return std::string(recipe.name) + ".ogg";
}

std::string ResourceName(const SoundRecipe& recipe)
{
    // For "hint" this gives "data/share/sound hint.ogg", with a blank where a path would have a
    // slash.
    return std::string(GroupFolder(recipe.group)) + " " + FileName(recipe);
}

Signal RenderSound(const SoundRecipe& recipe)
{
    Signal signal = recipe.make();
    // Scaling comes after the whole sound is made, so gains inside a recipe's function set the
    // balance between its voices, not the final level.
    Normalise(signal, recipe.loudness, kPeakLimit);
    return signal;
}

datamaker::Bytes EncodeSound(const SoundRecipe& recipe)
{
    const Signal signal = RenderSound(recipe);
    const std::vector<float> samples = signal.Interleaved();
    // The length passed is in frames per channel, not the size of `samples`, which is that times
    // the channel count.
    return datamaker::OggVorbis(samples.data(), signal.Frames(), SettingsFor(recipe, signal));
}

} // namespace KAV::soundmaker
