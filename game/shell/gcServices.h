#pragma once
// The object that owns the game's application services. Members are declared in the order
// in which they are built, so they are destroyed in reverse: the language manager first.

#include "engine/core/KCEventDispatcher.h"
#include "engine/app/KCLanguageManager.h"
#include "engine/core/KCStringTable.h"
#include "engine/app/KCSoundLibrary.h"
#include "engine/scene/KCFontManager.h"

namespace KAV {

class gcServices {
public:
    gcServices() = default;
    gcServices(const gcServices&) = delete;
    gcServices& operator=(const gcServices&) = delete;

    KCStringTable stringTable;
    // Playlist off, 1 s interval until the game's music starts.
    KCSoundLibrary soundLibrary;
    KCFontManager fontManager;
    KCEventDispatcher eventDispatcher;
    // True when no user game.xml existed at start-up.
    bool firstRun = false;
    KCLanguageManager languageManager;
};

} // namespace KAV
