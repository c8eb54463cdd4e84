#pragma once
// Every sound the game ships: its name, its group in sound.xml, where the file goes below
// the resource root, and how it is made and encoded.

#include <span>
#include <string>
#include <string_view>

#include "tools/datamaker/Bytes.h"
#include "tools/soundmaker/Signal.h"

namespace KAV::soundmaker {

enum class SoundGroup { Sounds, Music };

struct SoundRecipe {
    const char* name; // the entry name in sound.xml and the file's stem
    SoundGroup group;
    double loudness; // the momentary loudness it is normalised to (full scale 1)
    Signal (*make)();
};

// Effects play at one loudness (the interface sounds a little under it, as they come often),
// music under both, and no peak comes near full scale.
inline constexpr double kEffectLoudness = 0.10;
inline constexpr double kInterfaceLoudness = 0.07;
inline constexpr double kMusicLoudness = 0.07;
inline constexpr double kPeakLimit = 0.5;

std::span<const SoundRecipe> Catalogue();
// The recipe of a name, or none.
const SoundRecipe* FindRecipe(std::string_view name);

// The folder of the group below the resource root ("data/share/sound"); the resource name
// of a sound is that folder, a blank and the file name, as sound.xml gives it.
const char* GroupFolder(SoundGroup group);
std::string FileName(const SoundRecipe& recipe); // "<name>.ogg"
std::string ResourceName(const SoundRecipe& recipe);

// The finished samples: made, then normalised.
Signal RenderSound(const SoundRecipe& recipe);
// The Ogg Vorbis file of the sound, at fixed encoder settings.
datamaker::Bytes EncodeSound(const SoundRecipe& recipe);

} // namespace KAV::soundmaker
