/*
 * Joins the services at construction, tears the windows down first, and sets the groups "music"
 * and "sounds" either silent or to the volumes of whoever is the current player at the time of the
 * call.
 */
#include "game/shell/gcServices.h"

#include "engine/services/KCPlayer.h"

namespace KAV {

namespace {

void SetGroupVolume(KCSoundLibrary& sounds, const char* group, float volume)
{
    if (KCSoundGroup* found = sounds.FindGroup(group))
        found->SetVolume(volume);
}

} // namespace

gcServices::gcServices() : windowManager(&stringTable)
{
    // The hook carries this object's address as an integer and PlaySoundCallback casts it back, so
    // the object has to stay in place while the hook can fire.
    windowManager.clickSoundHook.Set(reinterpret_cast<intptr_t>(this), PlaySoundCallback);
    trophyManager.SetDispatcher(&eventDispatcher);
}

gcServices::~gcServices()
{
    // The windows go before the managers they were built over.
    windowManager.DestroyAllWindows();
}

void MuteSoundGroups(gcServices& services)
{
    SetGroupVolume(services.soundLibrary, "music", 0.0f);
    SetGroupVolume(services.soundLibrary, "sounds", 0.0f);
}

void ApplyPlayerVolumes(gcServices& services)
{
    const KCPlayer* player = services.playerManager.GetCurrentPlayer();
    SetGroupVolume(services.soundLibrary, "music",
                   player ? player->music_volume : gcServices::kDefaultVolume);
    SetGroupVolume(services.soundLibrary, "sounds",
                   player ? player->sound_volume : gcServices::kDefaultVolume);
}

void PlaySoundCallback(intptr_t services, const std::string& name)
{
    // Zero would become a null services object and be dereferenced below.
    if (services == 0 || name.empty())
        return;
    (void)reinterpret_cast<gcServices*>(services)->soundLibrary.PlaySound(name);
}

} // namespace KAV
