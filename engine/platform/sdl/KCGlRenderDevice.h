#pragma once
// The drawing device over OpenGL 3.3 core, in the context SDL makes on the main window.
// It behaves like the Direct3D device the renderer was written for: row-vector matrices,
// [0, w] clip depth, ARGB vertex colours, texel times vertex colour.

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

    // Draws a triangle list of 36-byte batch vertices (position, normal, ARGB colour, u v)
    // with 16-bit indices into them. Null texture: the vertex colours alone. Nothing is drawn
    // when an index points past the vertices.
    void DrawIndexedTriangles(const void* vertices36, int vertexCount, const uint16_t* indices,
                              int indexCount, KIDeviceTexture* texture);

private:
    KCGlRenderDevice(SDL_Window* window, void* context);

    bool MakeResources();
    bool MakeProgram();
    void MakeVertexLayout();
    void MakeSampler();
    GLuint MakeOnePixelTexture(const uint8_t rgba[4]);
    void ApplyFixedStates();
    void UpdateViewport();
    void UploadMatrixWhenChanged();
    void BindTexture(KIDeviceTexture* texture);

    SDL_Window* m_window;
    void* m_context; // SDL_GLContext
    std::shared_ptr<KS_GL_CONTEXT> m_shared;
    const KS_GL_FUNCTIONS& m_gl;
    bool m_functionsLoaded = false;

    GLuint m_program = 0;
    GLint m_matrixLocation = -1;
    GLuint m_vertexArray = 0;
    GLuint m_vertexBuffer = 0;
    GLuint m_indexBuffer = 0;
    GLuint m_sampler = 0;
    GLuint m_whiteTexture = 0;       // what an unbound texture reads as
    GLuint m_transparentTexture = 0; // a texture whose pixels have not arrived yet
    int m_maxTextureSide = 0;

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
