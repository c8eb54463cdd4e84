#include "engine/audio/SoundLock.h"

namespace KAV {

std::recursive_mutex g_soundLock;

} // namespace KAV
