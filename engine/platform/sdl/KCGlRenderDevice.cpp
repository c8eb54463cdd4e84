#include "engine/platform/sdl/KCGlRenderDevice.h"

#include "engine/platform/sdl/KCGlTexture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace KAV {

namespace {

// Attribute slots of the one program.
enum : GLuint { kPositionSlot = 0, kColorSlot = 1, kTexCoordSlot = 2 };
constexpr GLsizei kVertexStride = 36;
constexpr size_t kPositionOffset = 0;
constexpr size_t kColorOffset = 24;
constexpr size_t kTexCoordOffset = 28;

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
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_colorBgra;
layout(location = 2) in vec2 a_texCoord;
uniform mat4 u_matrix;
out vec4 v_color;
out vec2 v_texCoord;
void main() {
    vec4 clip = u_matrix * vec4(a_position, 1.0);
    clip.z = 2.0 * clip.z - clip.w;
    gl_Position = clip;
    v_color = a_colorBgra.zyxw;
    v_texCoord = a_texCoord;
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec4 v_color;
in vec2 v_texCoord;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = texture(u_texture, v_texCoord) * v_color;
}
)";

void SetIdentity(float matrix[16]) {
    for (int i = 0; i < 16; ++i) matrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

// result = a * b for row-major matrices.
void Multiply(const float a[16], const float b[16], float result[16]) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a[row * 4 + k] * b[k * 4 + column];
            result[row * 4 + column] = sum;
        }
    }
}

GLuint CompileShader(const KS_GL_FUNCTIONS& gl, GLenum kind, const char* source) {
    GLuint shader = gl.CreateShader(kind);
    if (shader == 0) return 0;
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

void RequestCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
}

} // namespace

// --- making and destroying ------------------------------------------------------------------

std::unique_ptr<KCGlRenderDevice> KCGlRenderDevice::Create(SDL_Window* window) {
    if (window == nullptr) return nullptr;
    RequestCoreContext();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        SDL_Log("No OpenGL 3.3 core context: %s", SDL_GetError());
        return nullptr;
    }
    // From here the device owns the context; its destructor frees whatever was made.
    std::unique_ptr<KCGlRenderDevice> device(new KCGlRenderDevice(window, context));
    if (SDL_GL_MakeCurrent(window, context) != 0) return nullptr;
    if (!LoadGlFunctions(device->m_shared->gl)) {
        SDL_Log("OpenGL entry points missing");
        return nullptr;
    }
    device->m_functionsLoaded = true;
    if (!device->MakeResources()) return nullptr;
    return device;
}

KCGlRenderDevice::KCGlRenderDevice(SDL_Window* window, void* context)
    : m_window(window), m_context(context), m_shared(std::make_shared<KS_GL_CONTEXT>()),
      m_gl(m_shared->gl) {
    SetIdentity(m_projection);
    SetIdentity(m_view);
    SetIdentity(m_world);
}

KCGlRenderDevice::~KCGlRenderDevice() {
    if (m_functionsLoaded) {
        m_gl.DeleteProgram(m_program);
        m_gl.DeleteVertexArrays(1, &m_vertexArray);
        m_gl.DeleteBuffers(1, &m_vertexBuffer);
        m_gl.DeleteBuffers(1, &m_indexBuffer);
        m_gl.DeleteSamplers(1, &m_sampler);
        m_gl.DeleteTextures(1, &m_whiteTexture);
        m_gl.DeleteTextures(1, &m_transparentTexture);
    }
    // Textures still held by the renderer must not call into a context that is gone.
    m_shared->alive = false;
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
}

bool KCGlRenderDevice::MakeResources() {
    if (!MakeProgram()) return false;
    MakeVertexLayout();
    MakeSampler();
    const uint8_t white[4] = {255, 255, 255, 255};
    const uint8_t transparent[4] = {0, 0, 0, 0};
    m_whiteTexture = MakeOnePixelTexture(white);
    m_transparentTexture = MakeOnePixelTexture(transparent);
    m_gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &m_maxTextureSide);
    return m_vertexArray != 0 && m_vertexBuffer != 0 && m_indexBuffer != 0 && m_sampler != 0 &&
           m_whiteTexture != 0 && m_transparentTexture != 0 && m_maxTextureSide > 0;
}

bool KCGlRenderDevice::MakeProgram() {
    GLuint vertexShader = CompileShader(m_gl, GL_VERTEX_SHADER, kVertexShader);
    GLuint fragmentShader = CompileShader(m_gl, GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertexShader == 0 || fragmentShader == 0) {
        if (vertexShader != 0) m_gl.DeleteShader(vertexShader);
        if (fragmentShader != 0) m_gl.DeleteShader(fragmentShader);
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
    m_gl.Uniform1i(m_gl.GetUniformLocation(m_program, "u_texture"), 0);
    return m_matrixLocation >= 0;
}

void KCGlRenderDevice::MakeVertexLayout() {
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
}

// Filtering and addressing live in one sampler object on unit 0, like a Direct3D sampler
// stage: they are device state, not texture state. It starts at Direct3D's defaults.
void KCGlRenderDevice::MakeSampler() {
    m_gl.GenSamplers(1, &m_sampler);
    m_gl.SamplerParameteri(m_sampler, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    m_gl.SamplerParameteri(m_sampler, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    m_gl.SamplerParameteri(m_sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    m_gl.SamplerParameteri(m_sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    m_gl.SamplerParameteri(m_sampler, GL_TEXTURE_WRAP_R, GL_REPEAT);
    m_gl.BindSampler(0, m_sampler);
}

GLuint KCGlRenderDevice::MakeOnePixelTexture(const uint8_t rgba[4]) {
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

bool KCGlRenderDevice::Reset(const KS_PRESENT_PARAMS& params) {
    if (!m_wasReset) {
        ApplyFixedStates();
        m_wasReset = true;
    }
    // Not every driver lets the interval be chosen; presenting works either way.
    (void)SDL_GL_SetSwapInterval(params.waitForVSync ? 1 : 0);
    UpdateViewport();
    return true;
}

// The states the renderer expects after a reset: no depth test, no culling, alpha blending
// with source alpha over inverse source alpha.
void KCGlRenderDevice::ApplyFixedStates() {
    m_gl.Disable(GL_DEPTH_TEST);
    m_gl.DepthFunc(GL_LEQUAL);
    m_gl.Disable(GL_CULL_FACE);
    m_gl.Disable(GL_STENCIL_TEST);
    m_gl.Disable(GL_SCISSOR_TEST);
    m_gl.Enable(GL_BLEND);
    m_gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// The back buffer is presented stretched over the whole client area, as Direct3D presents a
// back buffer of another size; so the viewport always covers the drawable. It is looked at
// again each scene because a switch to full screen resizes the window a little later.
void KCGlRenderDevice::UpdateViewport() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(m_window, &width, &height);
    if (width == m_viewportWidth && height == m_viewportHeight) return;
    m_viewportWidth = width;
    m_viewportHeight = height;
    m_gl.Viewport(0, 0, width, height);
}

bool KCGlRenderDevice::BeginScene() {
    if (m_inScene) return false;
    m_inScene = true;
    UpdateViewport();
    return true;
}

bool KCGlRenderDevice::Clear(uint32_t argb, float depth, uint32_t stencil) {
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

void KCGlRenderDevice::Present() { SDL_GL_SwapWindow(m_window); }

// --- matrices -------------------------------------------------------------------------------

void KCGlRenderDevice::SetProjection(const float matrix[16]) {
    std::memcpy(m_projection, matrix, sizeof m_projection);
    m_matrixChanged = true;
}

void KCGlRenderDevice::SetView(const float matrix[16]) {
    std::memcpy(m_view, matrix, sizeof m_view);
    m_matrixChanged = true;
}

void KCGlRenderDevice::SetWorld(const float matrix[16]) {
    std::memcpy(m_world, matrix, sizeof m_world);
    m_matrixChanged = true;
}

void KCGlRenderDevice::UploadMatrixWhenChanged() {
    if (!m_matrixChanged) return;
    float worldView[16];
    float combined[16];
    Multiply(m_world, m_view, worldView);
    Multiply(worldView, m_projection, combined);
    // GL_FALSE on purpose: see the comment above the vertex shader.
    m_gl.UniformMatrix4fv(m_matrixLocation, 1, GL_FALSE, combined);
    m_matrixChanged = false;
}

// --- textures -------------------------------------------------------------------------------

std::unique_ptr<KIDeviceTexture> KCGlRenderDevice::NewTexture(int width, int height) {
    return std::make_unique<KCGlTexture>(width, height, m_shared);
}

void KCGlRenderDevice::UploadTexture(KIDeviceTexture* texture, const uint8_t* rgba) {
    auto* glTexture = dynamic_cast<KCGlTexture*>(texture);
    if (glTexture == nullptr) return;
    m_gl.ActiveTexture(GL_TEXTURE0);
    (void)glTexture->Upload(rgba, m_maxTextureSide);
}

void KCGlRenderDevice::BindTexture(KIDeviceTexture* texture) {
    GLuint name = m_whiteTexture;
    if (texture != nullptr) {
        auto* glTexture = dynamic_cast<KCGlTexture*>(texture);
        name = glTexture != nullptr ? glTexture->Name() : 0;
        if (name == 0) name = m_transparentTexture;
    }
    m_gl.ActiveTexture(GL_TEXTURE0);
    m_gl.BindTexture(GL_TEXTURE_2D, name);
}

// --- drawing --------------------------------------------------------------------------------

void KCGlRenderDevice::DrawIndexedTriangles(const void* vertices36, int vertexCount,
                                            const uint16_t* indices, int indexCount,
                                            KIDeviceTexture* texture) {
    if (vertices36 == nullptr || indices == nullptr || vertexCount <= 0 || indexCount < 3) return;
    // An index past the vertices would make GL read outside the buffer.
    const uint16_t* largest = std::max_element(indices, indices + indexCount);
    if (*largest >= vertexCount) return;

    m_gl.UseProgram(m_program);
    UploadMatrixWhenChanged();
    BindTexture(texture);
    m_gl.BindVertexArray(m_vertexArray);
    m_gl.BindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    // Fresh storage each draw lets the driver keep the previous contents for draws in flight.
    m_gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount) * kVertexStride,
                    vertices36, GL_STREAM_DRAW);
    m_gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                    static_cast<GLsizeiptr>(indexCount) * static_cast<GLsizeiptr>(sizeof(uint16_t)),
                    indices, GL_STREAM_DRAW);
    const GLsizei wholeTriangles = (indexCount / 3) * 3;
    m_gl.DrawElements(GL_TRIANGLES, wholeTriangles, GL_UNSIGNED_SHORT, nullptr);
}

} // namespace KAV
