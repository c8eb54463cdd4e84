#pragma once
// A texture of the OpenGL device: the size at once, the GL texture when the pixels arrive.

#include "engine/platform/KIRenderDevice.h"
#include "engine/platform/sdl/GlFunctions.h"

#include <memory>

namespace KAV {

class KCGlTexture : public KIDeviceTexture {
public:
    // Touches no GL state, so any thread may make one.
    KCGlTexture(int width, int height, std::shared_ptr<KS_GL_CONTEXT> context);
    // Main thread: deletes the GL texture while the context lives.
    ~KCGlTexture() override;
    KCGlTexture(const KCGlTexture&) = delete;
    KCGlTexture& operator=(const KCGlTexture&) = delete;

    // Main thread. Makes the GL texture on the first call and stores the pixels (width *
    // height RGBA bytes, top row first; null gives transparent black). False when the size is
    // zero or above maxSide, which leaves the texture without pixels. Leaves the texture bound
    // to the active unit.
    bool Upload(const uint8_t* rgba, int maxSide);

    // The GL texture, 0 until pixels were stored.
    GLuint Name() const { return m_hasPixels ? m_name : 0; }

private:
    std::shared_ptr<KS_GL_CONTEXT> m_context;
    GLuint m_name = 0;
    bool m_hasPixels = false;
};

} // namespace KAV
