#include "engine/platform/sdl/KCGlRenderDevice.h"

#include "engine/platform/sdl/KCDisplayLoss.h"
#include "engine/platform/sdl/KCGlTexture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace KAV {

namespace {

// Attribute slots of the one program.
enum : GLuint { kPositionSlot = 0, kColorSlot = 1, kTexCoordSlot = 2, kPointSizeSlot = 3 };
constexpr GLsizei kVertexStride = sizeof(KS_BATCH_VERTEX);
constexpr size_t kPositionOffset = offsetof(KS_BATCH_VERTEX, x);
constexpr size_t kColorOffset = offsetof(KS_BATCH_VERTEX, color);
constexpr size_t kTexCoordOffset = offsetof(KS_BATCH_VERTEX, u);
constexpr GLsizei kPointStride = sizeof(KS_POINT_VERTEX);
constexpr size_t kPointSizeOffset = offsetof(KS_POINT_VERTEX, size);
constexpr size_t kPointColorOffset = offsetof(KS_POINT_VERTEX, color);

// The renderer's matrices are row-major and used with row vectors, so a point becomes
// p' = p * World * View * Projection, and the combined matrix M = World * View * Projection
// is made here once. GL reads a uniform matrix uploaded with transpose = GL_FALSE as
// column-major, so the shader's u_matrix is M transposed; and for a column vector p,
// transpose(M) * p == transpose(p * M): `u_matrix * vec4(p, 1)` is exactly the row-vector
// product, with no transposing anywhere.
//
// Direct3D's clip space keeps 0 <= z <= w, OpenGL's -w <= z <= w: z' = 2z - w maps one onto
// the other, so near and far planes (and the depth values written) match.
//
// The colour word is ARGB, which sits in memory as the bytes B, G, R, A; read as four
// normalised bytes it arrives as (B, G, R, A), and .zyxw puts it back in RGBA order.
//
// Points: a point vertex carries its size in pixels of the back buffer (u_sizeFromVertex);
// batch vertices drawn as points are one pixel, as on a device whose point size is left at
// 1. The back buffer is stretched over the window, so sizes are scaled to window pixels.
// A point sprite spreads the whole texture over the point (gl_PointCoord, top-left origin);
// a plain point shows the texel at its vertex's coordinates (0, 0 for point vertices, whose
// texture coordinate attribute is off).
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_colorBgra;
layout(location = 2) in vec2 a_texCoord;
layout(location = 3) in float a_pointSize;
uniform mat4 u_matrix;
uniform int u_sizeFromVertex;
uniform float u_pointScale;
out vec4 v_color;
out vec2 v_texCoord;
void main() {
    vec4 clip = u_matrix * vec4(a_position, 1.0);
    clip.z = 2.0 * clip.z - clip.w;
    gl_Position = clip;
    v_color = a_colorBgra.zyxw;
    v_texCoord = a_texCoord;
    gl_PointSize = max(u_sizeFromVertex != 0 ? a_pointSize : 1.0, 1.0) * u_pointScale;
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec4 v_color;
in vec2 v_texCoord;
uniform sampler2D u_texture;
uniform int u_pointSprite;
out vec4 o_color;
void main() {
    vec2 uv = u_pointSprite != 0 ? gl_PointCoord : v_texCoord;
    o_color = texture(u_texture, uv) * v_color;
}
)";

GLint GlFilter(KE_TEXTURE_FILTER filter)
{
    // No mipmaps are made, so minification filters without mip levels.
    return filter == KE_TEXTURE_FILTER::Point ? GL_NEAREST : GL_LINEAR;
}

GLint GlAddress(KE_TEXTURE_ADDRESS address)
{
    return address == KE_TEXTURE_ADDRESS::Wrap ? GL_REPEAT : GL_CLAMP_TO_EDGE;
}

template <class Function>
bool LoadFunction(Function& function, const char* name)
{
    function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
    return function != nullptr;
}

void SetIdentity(float matrix[16])
{
    for (int i = 0; i < 16; ++i)
        matrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

// result = a * b for row-major matrices.
void Multiply(const float a[16], const float b[16], float result[16])
{
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += a[row * 4 + k] * b[k * 4 + column];
            result[row * 4 + column] = sum;
        }
    }
}

GLuint CompileShader(const KS_GL_FUNCTIONS& gl, GLenum kind, const char* source)
{
    GLuint shader = gl.CreateShader(kind);
    if (shader == 0)
        return 0;
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint compiled = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        char log[1024] = {};
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        SDL_Log("GL shader does not compile: %s", log);
        gl.DeleteShader(shader);
        return 0;
    }
    return shader;
}

void RequestCoreContext()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
}

} // namespace

// --- making and destroying ------------------------------------------------------------------

std::unique_ptr<KCGlRenderDevice> KCGlRenderDevice::Create(SDL_Window* window)
{
    if (window == nullptr)
        return nullptr;
    RequestCoreContext();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        SDL_Log("No OpenGL 3.3 core context: %s", SDL_GetError());
        return nullptr;
    }
    // From here the device owns the context; its destructor frees whatever was made.
    std::unique_ptr<KCGlRenderDevice> device(new KCGlRenderDevice(window, context));
    if (SDL_GL_MakeCurrent(window, context) != 0)
        return nullptr;
    if (!LoadGlFunctions(device->m_shared->gl)) {
        SDL_Log("OpenGL entry points missing");
        return nullptr;
    }
    device->m_functionsLoaded = true;
    if (!device->LoadDrawFunctions()) {
        SDL_Log("OpenGL draw entry points missing");
        return nullptr;
    }
    if (!device->MakeResources())
        return nullptr;
    return device;
}

KCGlRenderDevice::KCGlRenderDevice(SDL_Window* window, void* context)
    : m_window(window), m_context(context), m_shared(std::make_shared<KS_GL_CONTEXT>()),
      m_gl(m_shared->gl)
{
    SetIdentity(m_projection);
    SetIdentity(m_view);
    SetIdentity(m_world);
}

KCGlRenderDevice::~KCGlRenderDevice()
{
    if (m_functionsLoaded) {
        m_gl.DeleteProgram(m_program);
        m_gl.DeleteVertexArrays(1, &m_vertexArray);
        m_gl.DeleteBuffers(1, &m_vertexBuffer);
        m_gl.DeleteBuffers(1, &m_indexBuffer);
        m_gl.DeleteVertexArrays(1, &m_pointArray);
        m_gl.DeleteBuffers(1, &m_pointBuffer);
        m_gl.DeleteSamplers(1, &m_sampler);
        m_gl.DeleteTextures(1, &m_whiteTexture);
        m_gl.DeleteTextures(1, &m_transparentTexture);
    }
    // Textures still held by the renderer must not call into a context that is gone.
    m_shared->alive = false;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
}

bool KCGlRenderDevice::LoadDrawFunctions()
{
    bool complete = LoadFunction(m_drawArrays, "glDrawArrays");
    complete = LoadFunction(m_uniform1f, "glUniform1f") && complete;
    complete = LoadFunction(m_samplerParameterf, "glSamplerParameterf") && complete;
    complete = LoadFunction(m_getFloatv, "glGetFloatv") && complete;
    return complete;
}

bool KCGlRenderDevice::MakeResources()
{
    if (!MakeProgram())
        return false;
    MakeVertexLayouts();
    MakeSampler();
    const uint8_t white[4] = {255, 255, 255, 255};
    const uint8_t transparent[4] = {0, 0, 0, 0};
    m_whiteTexture = MakeOnePixelTexture(white);
    m_transparentTexture = MakeOnePixelTexture(transparent);
    m_gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSide);
    QueryCapabilities();
    return m_vertexArray != 0 && m_vertexBuffer != 0 && m_indexBuffer != 0 && m_pointArray != 0 &&
           m_pointBuffer != 0 && m_sampler != 0 && m_whiteTexture != 0 &&
           m_transparentTexture != 0 && m_maxTextureSide > 0;
}

// Anisotropic filtering is an extension before GL 4.6; asking for its limit is an invalid
// enum where it is missing, which tells the two apart without reading extension strings.
void KCGlRenderDevice::QueryCapabilities()
{
    for (int i = 0; i < 16 && m_gl.GetError() != GL_NO_ERROR; ++i) {
    }
    GLfloat largest = 0.0f;
    m_getFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &largest);
    const bool supported = m_gl.GetError() == GL_NO_ERROR && largest > 1.0f;
    m_maxAnisotropy = supported ? largest : 1.0f;
    m_caps.anisotropicMinify = supported;
    m_caps.anisotropicMagnify = supported;
}

bool KCGlRenderDevice::MakeProgram()
{
    GLuint vertexShader = CompileShader(m_gl, GL_VERTEX_SHADER, kVertexShader);
    GLuint fragmentShader = CompileShader(m_gl, GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertexShader == 0 || fragmentShader == 0) {
        if (vertexShader != 0)
            m_gl.DeleteShader(vertexShader);
        if (fragmentShader != 0)
            m_gl.DeleteShader(fragmentShader);
        return false;
    }
    m_program = m_gl.CreateProgram();
    m_gl.AttachShader(m_program, vertexShader);
    m_gl.AttachShader(m_program, fragmentShader);
    m_gl.LinkProgram(m_program);
    // The program keeps what it needs; the shader objects go with it.
    m_gl.DeleteShader(vertexShader);
    m_gl.DeleteShader(fragmentShader);

    GLint linked = GL_FALSE;
    m_gl.GetProgramiv(m_program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        char log[1024] = {};
        m_gl.GetProgramInfoLog(m_program, sizeof log, nullptr, log);
        SDL_Log("GL program does not link: %s", log);
        return false;
    }
    m_gl.UseProgram(m_program);
    m_matrixLocation = m_gl.GetUniformLocation(m_program, "u_matrix");
    m_pointSpriteLocation = m_gl.GetUniformLocation(m_program, "u_pointSprite");
    m_sizeFromVertexLocation = m_gl.GetUniformLocation(m_program, "u_sizeFromVertex");
    m_pointScaleLocation = m_gl.GetUniformLocation(m_program, "u_pointScale");
    m_gl.Uniform1i(m_gl.GetUniformLocation(m_program, "u_texture"), 0);
    return m_matrixLocation >= 0 && m_pointSpriteLocation >= 0 && m_sizeFromVertexLocation >= 0 &&
           m_pointScaleLocation >= 0;
}

void KCGlRenderDevice::MakeVertexLayouts()
{
    m_gl.GenVertexArrays(1, &m_vertexArray);
    m_gl.GenBuffers(1, &m_vertexBuffer);
    m_gl.GenBuffers(1, &m_indexBuffer);
    m_gl.BindVertexArray(m_vertexArray);
    m_gl.BindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // The element buffer binding belongs to the vertex array, so it stays with it.
    m_gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
    m_gl.EnableVertexAttribArray(kPositionSlot);
    m_gl.VertexAttribPointer(kPositionSlot, 3, GL_FLOAT, GL_FALSE, kVertexStride,
                             reinterpret_cast<const void*>(kPositionOffset));
    m_gl.EnableVertexAttribArray(kColorSlot);
    m_gl.VertexAttribPointer(kColorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, kVertexStride,
                             reinterpret_cast<const void*>(kColorOffset));
    m_gl.EnableVertexAttribArray(kTexCoordSlot);
    m_gl.VertexAttribPointer(kTexCoordSlot, 2, GL_FLOAT, GL_FALSE, kVertexStride,
                             reinterpret_cast<const void*>(kTexCoordOffset));

    // Point vertices: no index buffer, no texture coordinates, a size of their own.
    m_gl.GenVertexArrays(1, &m_pointArray);
    m_gl.GenBuffers(1, &m_pointBuffer);
    m_gl.BindVertexArray(m_pointArray);
    m_gl.BindBuffer(GL_ARRAY_BUFFER, m_pointBuffer);
    m_gl.EnableVertexAttribArray(kPositionSlot);
    m_gl.VertexAttribPointer(kPositionSlot, 3, GL_FLOAT, GL_FALSE, kPointStride,
                             reinterpret_cast<const void*>(kPositionOffset));
    m_gl.EnableVertexAttribArray(kPointSizeSlot);
    m_gl.VertexAttribPointer(kPointSizeSlot, 1, GL_FLOAT, GL_FALSE, kPointStride,
                             reinterpret_cast<const void*>(kPointSizeOffset));
    m_gl.EnableVertexAttribArray(kColorSlot);
    m_gl.VertexAttribPointer(kColorSlot, 4, GL_UNSIGNED_BYTE, GL_TRUE, kPointStride,
                             reinterpret_cast<const void*>(kPointColorOffset));
}

// Filtering and addressing live in one sampler object on unit 0, like a Direct3D sampler
// stage: they are device state, not texture state. It starts at Direct3D's defaults.
void KCGlRenderDevice::MakeSampler()
{
    m_gl.GenSamplers(1, &m_sampler);
    m_gl.SamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    m_gl.SamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    m_gl.SamplerParameteri(m_sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    m_gl.SamplerParameteri(m_sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    m_gl.SamplerParameteri(m_sampler, GL_TEXTURE_WRAP_R, GL_REPEAT);
    m_gl.BindSampler(0, m_sampler);
}

GLuint KCGlRenderDevice::MakeOnePixelTexture(const uint8_t rgba[4])
{
    GLuint name = 0;
    m_gl.GenTextures(1, &name);
    m_gl.ActiveTexture(GL_TEXTURE0);
    m_gl.BindTexture(GL_TEXTURE_2D, name);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    m_gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    m_gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    m_gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return name;
}

// --- reset and frames -----------------------------------------------------------------------

bool KCGlRenderDevice::Reset(const KS_PRESENT_PARAMS& params)
{
    if (!m_wasReset) {
        ApplyFixedStates();
        m_wasReset = true;
    }
    m_backBufferHeight = params.backBufferHeight;
    // Not every driver lets the interval be chosen; presenting works either way.
    (void)SDL_GL_SetSwapInterval(params.waitForVSync ? 1 : 0);
    UpdateViewport();
    return true;
}

// The states the renderer expects after a reset: no depth test, no culling, alpha blending
// with source alpha over inverse source alpha.
void KCGlRenderDevice::ApplyFixedStates()
{
    m_gl.Disable(GL_DEPTH_TEST);
    m_gl.DepthFunc(GL_LEQUAL);
    m_gl.Disable(GL_CULL_FACE);
    m_gl.Disable(GL_STENCIL_TEST);
    m_gl.Disable(GL_SCISSOR_TEST);
    m_gl.Enable(GL_BLEND);
    m_gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Point sizes come from the vertex shader.
    m_gl.Enable(GL_PROGRAM_POINT_SIZE);
    // Everything the render states drive is set in full at the first draw.
    m_stateApplied = false;
}

// The back buffer is presented stretched over the whole client area, as Direct3D presents a
// back buffer of another size; so the viewport always covers the drawable. It is looked at
// again each scene because a switch to full screen resizes the window a little later.
void KCGlRenderDevice::UpdateViewport()
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    if (width == m_viewportWidth && height == m_viewportHeight)
        return;
    m_viewportWidth = width;
    m_viewportHeight = height;
    m_gl.Viewport(0, 0, width, height);
}

bool KCGlRenderDevice::BeginScene()
{
    if (m_inScene)
        return false;
    m_inScene = true;
    UpdateViewport();
    return true;
}

bool KCGlRenderDevice::Clear(uint32_t argb, float depth, uint32_t stencil)
{
    const float scale = 1.0f / 255.0f;
    m_gl.ClearColor(static_cast<float>((argb >> 16) & 0xFF) * scale,
                    static_cast<float>((argb >> 8) & 0xFF) * scale,
                    static_cast<float>(argb & 0xFF) * scale,
                    static_cast<float>((argb >> 24) & 0xFF) * scale);
    m_gl.ClearDepth(static_cast<double>(std::clamp(depth, 0.0f, 1.0f)));
    m_gl.ClearStencil(static_cast<GLint>(stencil & 0xFF));
    // A Direct3D clear ignores the write masks; GL's honours them, so open them first.
    m_gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    m_gl.DepthMask(GL_TRUE);
    m_gl.StencilMask(0xFF);
    m_gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return true;
}

void KCGlRenderDevice::Present()
{
    // The frame's round trip to the display: where a display that went away is met.
    const KCDisplayLoss::Call waiting("the buffer swap");
    SDL_GL_SwapWindow(m_window);
}

// --- matrices -------------------------------------------------------------------------------

void KCGlRenderDevice::SetProjection(const float matrix[16])
{
    std::memcpy(m_projection, matrix, sizeof m_projection);
    m_matrixChanged = true;
}

void KCGlRenderDevice::SetView(const float matrix[16])
{
    std::memcpy(m_view, matrix, sizeof m_view);
    m_matrixChanged = true;
}

void KCGlRenderDevice::SetWorld(const float matrix[16])
{
    std::memcpy(m_world, matrix, sizeof m_world);
    m_matrixChanged = true;
}

void KCGlRenderDevice::UploadMatrixWhenChanged()
{
    if (!m_matrixChanged)
        return;
    float worldView[16];
    float combined[16];
    Multiply(m_world, m_view, worldView);
    Multiply(worldView, m_projection, combined);
    // GL_FALSE on purpose: see the comment above the vertex shader.
    m_gl.UniformMatrix4fv(m_matrixLocation, 1, GL_FALSE, combined);
    m_matrixChanged = false;
}

// --- textures -------------------------------------------------------------------------------

std::unique_ptr<KIDeviceTexture> KCGlRenderDevice::NewTexture(int width, int height)
{
    return std::make_unique<KCGlTexture>(width, height, m_shared);
}

void KCGlRenderDevice::UploadTexture(KIDeviceTexture* texture, const uint8_t* rgba)
{
    auto* glTexture = dynamic_cast<KCGlTexture*>(texture);
    if (glTexture == nullptr)
        return;
    m_gl.ActiveTexture(GL_TEXTURE0);
    (void)glTexture->Upload(rgba, m_maxTextureSide);
}

void KCGlRenderDevice::BindTexture(KIDeviceTexture* texture)
{
    GLuint name = m_whiteTexture;
    if (texture != nullptr) {
        auto* glTexture = dynamic_cast<KCGlTexture*>(texture);
        name = glTexture != nullptr ? glTexture->Name() : 0;
        if (name == 0)
            name = m_transparentTexture;
    }
    m_gl.ActiveTexture(GL_TEXTURE0);
    m_gl.BindTexture(GL_TEXTURE_2D, name);
}

// --- render states --------------------------------------------------------------------------

void KCGlRenderDevice::Switch(GLenum capability, bool on)
{
    if (on)
        m_gl.Enable(capability);
    else
        m_gl.Disable(capability);
}

// Only what differs from the states GL already has is set.
void KCGlRenderDevice::ApplyState(const KS_DEVICE_STATE& state)
{
    const bool all = !m_stateApplied;
    const KS_DEVICE_STATE& was = m_applied;
    if (all || state.blending != was.blending)
        Switch(GL_BLEND, state.blending);
    if (all || state.additive != was.additive)
        m_gl.BlendFunc(GL_SRC_ALPHA, state.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    if (all || state.depthTest != was.depthTest)
        Switch(GL_DEPTH_TEST, state.depthTest);
    if (all || state.multisample != was.multisample)
        Switch(GL_MULTISAMPLE, state.multisample);
    if (all || state.antialiasedLines != was.antialiasedLines)
        Switch(GL_LINE_SMOOTH, state.antialiasedLines);
    if (all || state.minFilter != was.minFilter || state.magFilter != was.magFilter ||
        state.addressU != was.addressU || state.addressV != was.addressV ||
        state.addressW != was.addressW)
        ApplySamplerState(state);
    // Lighting, specular and normalisation change nothing: no lights are set, so a 2D
    // scene is drawn unlit either way.
    m_applied = state;
    m_stateApplied = true;
}

void KCGlRenderDevice::ApplySamplerState(const KS_DEVICE_STATE& state)
{
    m_gl.SamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER, GlFilter(state.minFilter));
    m_gl.SamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER, GlFilter(state.magFilter));
    if (m_caps.anisotropicMinify || m_caps.anisotropicMagnify) {
        // GL has one anisotropy for both directions, and unlike Direct3D applies it to
        // linear filtering too: so it is raised only while an anisotropic filter is asked for.
        const bool anisotropic = state.minFilter == KE_TEXTURE_FILTER::Anisotropic ||
                                 state.magFilter == KE_TEXTURE_FILTER::Anisotropic;
        m_samplerParameterf(m_sampler, GL_TEXTURE_MAX_ANISOTROPY,
                            anisotropic ? m_maxAnisotropy : 1.0f);
    }
    m_gl.SamplerParameteri(m_sampler, GL_TEXTURE_WRAP_S, GlAddress(state.addressU));
    m_gl.SamplerParameteri(m_sampler, GL_TEXTURE_WRAP_T, GlAddress(state.addressV));
    m_gl.SamplerParameteri(m_sampler, GL_TEXTURE_WRAP_R, GlAddress(state.addressW));
}

void KCGlRenderDevice::SetPointUniforms(bool sprite, bool sizeFromVertex)
{
    const int spriteValue = sprite ? 1 : 0;
    if (spriteValue != m_pointSpriteUniform) {
        m_gl.Uniform1i(m_pointSpriteLocation, spriteValue);
        m_pointSpriteUniform = spriteValue;
    }
    const int sizeValue = sizeFromVertex ? 1 : 0;
    if (sizeValue != m_sizeFromVertexUniform) {
        m_gl.Uniform1i(m_sizeFromVertexLocation, sizeValue);
        m_sizeFromVertexUniform = sizeValue;
    }
    const float scale =
        m_backBufferHeight > 0 && m_viewportHeight > 0
            ? static_cast<float>(m_viewportHeight) / static_cast<float>(m_backBufferHeight)
            : 1.0f;
    if (scale != m_pointScaleUniform) {
        m_uniform1f(m_pointScaleLocation, scale);
        m_pointScaleUniform = scale;
    }
}

// --- drawing --------------------------------------------------------------------------------

void KCGlRenderDevice::PrepareDraw(const KS_DEVICE_STATE& state, KIDeviceTexture* texture,
                                   bool points, bool sizeFromVertex)
{
    m_gl.UseProgram(m_program);
    UploadMatrixWhenChanged();
    ApplyState(state);
    BindTexture(texture);
    SetPointUniforms(points && state.pointSprites, sizeFromVertex);
}

void KCGlRenderDevice::DrawIndexed(const KS_INDEXED_PRIMITIVES& batch, KIDeviceTexture* texture,
                                   const KS_DEVICE_STATE& state)
{
    GLenum mode = GL_TRIANGLES;
    int indicesPerPrimitive = 3;
    switch (batch.primitive) {
    case KE_PRIMITIVE::PointList:
        mode = GL_POINTS;
        indicesPerPrimitive = 1;
        break;
    case KE_PRIMITIVE::LineList:
        mode = GL_LINES;
        indicesPerPrimitive = 2;
        break;
    case KE_PRIMITIVE::TriangleList:
        break;
    }
    const long long used = static_cast<long long>(batch.primitiveCount) * indicesPerPrimitive;
    if (batch.vertices == nullptr || batch.indices == nullptr || batch.vertexCount <= 0 ||
        batch.primitiveCount <= 0 || used > batch.indexCount)
        return;
    const GLsizei indexCount = static_cast<GLsizei>(used);
    // An index past the vertices would make GL read outside the buffer.
    const uint16_t* largest = std::max_element(batch.indices, batch.indices + indexCount);
    if (*largest >= batch.vertexCount)
        return;

    PrepareDraw(state, texture, mode == GL_POINTS, false);
    m_gl.BindVertexArray(m_vertexArray);
    m_gl.BindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // Fresh storage each draw lets the driver keep the previous contents for draws in flight,
    // as the discarding locks of a dynamic buffer do.
    m_gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertexCount) * kVertexStride,
                    batch.vertices, GL_STREAM_DRAW);
    m_gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(indexCount) * static_cast<GLsizeiptr>(sizeof(uint16_t)),
                    batch.indices, GL_STREAM_DRAW);
    m_gl.DrawElements(mode, indexCount, GL_UNSIGNED_SHORT, nullptr);
}

// The renderer keeps the ring of points so that chunks in flight are never written over; here
// each chunk gets fresh storage, which gives the driver the same freedom.
void KCGlRenderDevice::DrawPoints(const KS_POINT_VERTEX* ring, int first, int count,
                                  KIDeviceTexture* texture, const KS_DEVICE_STATE& state)
{
    if (ring == nullptr || first < 0 || count <= 0)
        return;
    PrepareDraw(state, texture, true, true);
    m_gl.BindVertexArray(m_pointArray);
    m_gl.BindBuffer(GL_ARRAY_BUFFER, m_pointBuffer);
    m_gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * kPointStride, ring + first,
                    GL_STREAM_DRAW);
    m_drawArrays(GL_POINTS, 0, count);
}

} // namespace KAV
