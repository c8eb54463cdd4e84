#include "engine/platform/sdl/KCGlTexture.h"

#include "engine/platform/sdl/AlphaPlane.h"

#include <utility>
#include <vector>

namespace KAV {

KCGlTexture::KCGlTexture(int width, int height, std::shared_ptr<KS_GL_CONTEXT> context)
    : KIDeviceTexture(width, height), m_context(std::move(context))
{}

KCGlTexture::~KCGlTexture()
{
    if (m_name != 0 && m_context && m_context->alive)
        m_context->gl.DeleteTextures(1, &m_name);
}

bool KCGlTexture::Upload(const uint8_t* rgba, int maxSide)
{
    if (!m_context || !m_context->alive)
        return false;
    const int width = Width();
    const int height = Height();
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide)
        return false;

    const KS_GL_FUNCTIONS& gl = m_context->gl;
    if (m_name == 0)
        gl.GenTextures(1, &m_name);
    if (m_name == 0)
        return false;

    std::vector<uint8_t> transparent;
    if (rgba == nullptr) {
        transparent.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        rgba = transparent.data();
    }
    // Older errors are not this upload's; clear them so the check below is exact (bounded,
    // since a lost context keeps reporting).
    for (int i = 0; i < 16 && gl.GetError() != GL_NO_ERROR; ++i) {
    }
    gl.BindTexture(GL_TEXTURE_2D, m_name);
    // One level only: the sampler never asks for mipmaps, and a texture with a single level
    // is complete whatever filter is used.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A white picture is sampled from its alpha plane: the same texels at a quarter of the
    // memory (the rasteriser keeps every texture in the process).
    std::vector<uint8_t> alpha;
    const bool white = AlphaPlaneOfWhite(rgba, static_cast<size_t>(width) * static_cast<size_t>(height), alpha);
    const GLint swizzle[4] = {white ? GL_ONE : GL_RED, white ? GL_ONE : GL_GREEN,
                              white ? GL_ONE : GL_BLUE, white ? GL_RED : GL_ALPHA};
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, swizzle[0]);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, swizzle[1]);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, swizzle[2]);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, swizzle[3]);
    if (white)
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE,
                      alpha.data());
    else
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      rgba);
    m_hasPixels = gl.GetError() == GL_NO_ERROR;
    return m_hasPixels;
}

} // namespace KAV
