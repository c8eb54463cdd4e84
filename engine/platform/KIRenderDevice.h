#pragma once
// The drawing device under KCRenderer: a small Direct3D-like surface (reset, cooperative
// level, scenes, clear, present, matrices, textures) that the OpenGL device and the null
// device implement. KCRenderer keeps all engine rules; the device only does what it is told.
//
// Threads: NewTexture may be called on any thread (it touches no GPU state). Every other
// call, and the destruction of a texture, happens on the main thread.

#include <cstdint>
#include <memory>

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
    int backBufferWidth = 1024;
    int backBufferHeight = 768;
    bool windowed = true;
    bool waitForVSync = true;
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
};

} // namespace KAV
