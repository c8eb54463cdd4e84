#pragma once
// The one place that names the concrete platforms.

namespace KAV {

class KIPlatform;

// The SDL2 + OpenGL platform of the real program; it lives until the process ends.
KIPlatform* CreateDefaultPlatform();

} // namespace KAV
