#pragma once
// The drawing device over OpenGL 3.3 core, in the context SDL makes on the main window.
// It behaves like the Direct3D device the renderer was written for: row-vector matrices,
// [0, w] clip depth, ARGB vertex colours, texel times vertex colour, and the blending,
// depth, filtering, addressing, point and antialiasing states the renderer hands it.

#include "engine/core/EngineConstants.h"
#include "engine/platform/KIRenderDevice.h"
#include "engine/platform/sdl/GlFunctions.h"

#include <memory>

struct SDL_Window;

namespace KAV {

class KCGlRenderDevice : public KIRenderDevice {
public:
    // Makes the GL 3.3 core context on the window and everything the device draws with (the
    // shader program, buffers, sampler). Null when any of it cannot be made. The window must
    // outlive the device.
    [[nodiscard]] static std::unique_ptr<KCGlRenderDevice> Create(SDL_Window* window);
    ~KCGlRenderDevice() override;
    KCGlRenderDevice(const KCGlRenderDevice&) = delete;
    KCGlRenderDevice& operator=(const KCGlRenderDevice&) = delete;

    bool Reset(const KS_PRESENT_PARAMS& params) override;
    CooperativeLevel TestCooperativeLevel() override { return DeviceOk; }

    bool BeginScene() override;
    bool Clear(uint32_t argb, float depth, uint32_t stencil) override;
    void EndScene() override { m_inScene = false; }
    void Present() override;

    void SetProjection(const float matrix[16]) override;
    void SetView(const float matrix[16]) override;
    void SetWorld(const float matrix[16]) override;

    std::unique_ptr<KIDeviceTexture> NewTexture(int width, int height) override;
    void UploadTexture(KIDeviceTexture* texture, const uint8_t* rgba) override;

    KS_DEVICE_CAPS Capabilities() const override { return m_caps; }
    // Nothing is drawn when an index points past the vertices or the counts do not add up.
    void DrawIndexed(const KS_INDEXED_PRIMITIVES& batch, KIDeviceTexture* texture,
                     const KS_DEVICE_STATE& state) override;
    void DrawPoints(const KS_POINT_VERTEX* ring, int first, int count, KIDeviceTexture* texture,
                    const KS_DEVICE_STATE& state) override;

private:
    KCGlRenderDevice(SDL_Window* window, void* context);

    bool LoadDrawFunctions();
    bool MakeResources();
    bool MakeProgram();
    void MakeVertexLayouts();
    void MakeSampler();
    void QueryCapabilities();
    GLuint MakeOnePixelTexture(const uint8_t rgba[4]);
    void ApplyFixedStates();
    void UpdateViewport();
    void UploadMatrixWhenChanged();
    void BindTexture(KIDeviceTexture* texture);
    void PrepareDraw(const KS_DEVICE_STATE& state, KIDeviceTexture* texture, bool points,
                     bool sizeFromVertex);
    void ApplyState(const KS_DEVICE_STATE& state);
    void ApplySamplerState(const KS_DEVICE_STATE& state);
    void Switch(GLenum capability, bool on);
    void SetPointUniforms(bool sprite, bool sizeFromVertex);

    SDL_Window* m_window;
    void* m_context; // SDL_GLContext
    std::shared_ptr<KS_GL_CONTEXT> m_shared;
    const KS_GL_FUNCTIONS& m_gl;
    bool m_functionsLoaded = false;
    // Entry points the batch needs beyond the shared table.
    PFNGLDRAWARRAYSPROC m_drawArrays = nullptr;
    PFNGLUNIFORM1FPROC m_uniform1f = nullptr;
    PFNGLSAMPLERPARAMETERFPROC m_samplerParameterf = nullptr;
    PFNGLGETFLOATVPROC m_getFloatv = nullptr;

    GLuint m_program = 0;
    GLint m_matrixLocation = -1;
    GLint m_pointSpriteLocation = -1;
    GLint m_sizeFromVertexLocation = -1;
    GLint m_pointScaleLocation = -1;
    GLuint m_vertexArray = 0; // batch vertices with the index buffer
    GLuint m_vertexBuffer = 0;
    GLuint m_indexBuffer = 0;
    GLuint m_pointArray = 0; // point vertices
    GLuint m_pointBuffer = 0;
    GLuint m_sampler = 0;
    GLuint m_whiteTexture = 0;       // what an unbound texture reads as
    GLuint m_transparentTexture = 0; // a texture whose pixels have not arrived yet
    int m_maxTextureSide = 0;
    float m_maxAnisotropy = 1.0f;
    KS_DEVICE_CAPS m_caps;

    KS_DEVICE_STATE m_applied; // what GL has now, once m_stateApplied
    bool m_stateApplied = false;
    int m_pointSpriteUniform = -1; // last values given to the program, -1 unknown
    int m_sizeFromVertexUniform = -1;
    float m_pointScaleUniform = -1.0f;
    int m_backBufferHeight = kBaseHeight;

    float m_projection[16];
    float m_view[16];
    float m_world[16];
    bool m_matrixChanged = true;

    bool m_inScene = false;
    bool m_wasReset = false;
    int m_viewportWidth = 0;
    int m_viewportHeight = 0;
};

} // namespace KAV
