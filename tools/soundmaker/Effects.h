#pragma once
// The game's effect sounds, each a short mono signal at full scale before the catalogue sets
// its loudness.

#include "tools/soundmaker/Signal.h"

namespace KAV::soundmaker {

inline constexpr int kSoundRate = 44100;

Signal FullTileClick();  // a soft wooden tap
Signal EmptyTileClick(); // a lighter, higher tap
Signal ErrorClick();     // a low muted buzz
Signal HintChime();      // a rising two-note chime
Signal LevelShow();      // a short airy whoosh
Signal LevelWin();       // a bright major arpeggio with a bell tail
Signal LevelLoose();     // a falling minor third
Signal ButtonClick();    // a quiet mid-pitched tick
Signal WindowOpen();     // a soft rising swish
Signal WindowClose();    // a soft falling swish

} // namespace KAV::soundmaker
