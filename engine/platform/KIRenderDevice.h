#pragma once
// The drawing device under KCRenderer: a small Direct3D-like surface (reset, cooperative
// level, scenes, clear, present, matrices, textures, batched draws) that the OpenGL device
// and the null device implement. KCRenderer keeps all engine rules, the render-state word
// among them; the device only does what it is told.
//
// Threads: NewTexture may be called on any thread (it touches no GPU state). Every other
// call, and the destruction of a texture, happens on the main thread.

#include "engine/core/EngineConstants.h"
#include <cstdint>
#include <memory>

#include "engine/platform/KS_BATCH_VERTEX.h"

namespace KAV {

// A texture object of the device. Its pixels arrive through UploadTexture.
class KIDeviceTexture {
public:
    KIDeviceTexture(int width, int height) : m_width(width), m_height(height) {}
    virtual ~KIDeviceTexture() = default;
    int Width() const { return m_width; }
    int Height() const { return m_height; }

private:
    int m_width;
    int m_height;
};

struct KS_PRESENT_PARAMS {
    int backBufferWidth = kBaseWidth;
    int backBufferHeight = kBaseHeight;
    bool windowed = true;
    bool waitForVSync = true;
};

enum class KE_PRIMITIVE : uint8_t { PointList, LineList, TriangleList };
enum class KE_TEXTURE_FILTER : uint8_t { Point, Linear, Anisotropic };
enum class KE_TEXTURE_ADDRESS : uint8_t { Clamp, Wrap };

// The device states that the render-state word drives, as the renderer last set them. The
// renderer keeps this copy because its rules depend on the states already set (a filter
// group of 4 to 15 leaves the filter alone, a cleared "blending off" bit does not switch
// blending back on); every draw carries it, and the device applies it as it stands.
// The defaults are those of a freshly reset device.
struct KS_DEVICE_STATE {
    bool blending = true;   // source alpha as the source factor
    bool additive = false;  // destination factor one; else inverse source alpha
    bool depthTest = false; // less-or-equal, depth writes on
    // Lighting is kept for the word's sake only: no lights are ever set, so everything is
    // drawn unlit whatever these say.
    bool lighting = false;
    bool specular = false;
    bool normalizeNormals = false;
    KE_TEXTURE_FILTER minFilter = KE_TEXTURE_FILTER::Point;
    KE_TEXTURE_FILTER magFilter = KE_TEXTURE_FILTER::Point;
    bool pointSprites = false; // points are textured over their whole square
    KE_TEXTURE_ADDRESS addressU = KE_TEXTURE_ADDRESS::Wrap;
    KE_TEXTURE_ADDRESS addressV = KE_TEXTURE_ADDRESS::Wrap;
    KE_TEXTURE_ADDRESS addressW = KE_TEXTURE_ADDRESS::Wrap;
    bool multisample = true; // takes effect only on a multisampled back buffer
    bool antialiasedLines = false;

    bool operator==(const KS_DEVICE_STATE&) const = default;
};

// What the device can do where the render states ask for more than every device has.
struct KS_DEVICE_CAPS {
    bool anisotropicMinify = false;
    bool anisotropicMagnify = false;
};

// One batch of indexed primitives. Indices are 16-bit and refer to vertices[0, vertexCount).
struct KS_INDEXED_PRIMITIVES {
    KE_PRIMITIVE primitive = KE_PRIMITIVE::TriangleList;
    int primitiveCount = 0; // uses 1, 2 or 3 indices each for points, lines, triangles
    const KS_BATCH_VERTEX* vertices = nullptr;
    int vertexCount = 0;
    const uint16_t* indices = nullptr;
    int indexCount = 0;
};

class KIRenderDevice {
public:
    enum CooperativeLevel { DeviceOk = 0, DeviceLost = 1, DeviceNotReset = 2 };

    virtual ~KIRenderDevice() = default;

    // Makes the device on the first call, resets it after a loss later. False on failure.
    virtual bool Reset(const KS_PRESENT_PARAMS& params) = 0;
    virtual CooperativeLevel TestCooperativeLevel() = 0;

    virtual bool BeginScene() = 0;
    virtual bool Clear(uint32_t argb, float depth, uint32_t stencil) = 0;
    virtual void EndScene() = 0;
    virtual void Present() = 0;

    // Row-major 4x4 matrices used with row vectors, as Direct3D does.
    virtual void SetProjection(const float matrix[16]) = 0;
    virtual void SetView(const float matrix[16]) = 0;
    virtual void SetWorld(const float matrix[16]) = 0;

    virtual std::unique_ptr<KIDeviceTexture> NewTexture(int width, int height) = 0;
    // Pixels are width * height RGBA bytes, top row first; null clears to transparent.
    virtual void UploadTexture(KIDeviceTexture* texture, const uint8_t* rgba) = 0;

    // Valid once Reset has succeeded.
    virtual KS_DEVICE_CAPS Capabilities() const = 0;

    // Both draws use the current world, view and projection matrices, the given states and
    // the given texture (null: a texture that reads as opaque white). Vertex colours multiply
    // the texels.
    virtual void DrawIndexed(const KS_INDEXED_PRIMITIVES& batch, KIDeviceTexture* texture,
                             const KS_DEVICE_STATE& state) = 0;
    // A point list of `count` points of the renderer's point ring, from ring[first] on.
    virtual void DrawPoints(const KS_POINT_VERTEX* ring, int first, int count,
                            KIDeviceTexture* texture, const KS_DEVICE_STATE& state) = 0;
};

} // namespace KAV
