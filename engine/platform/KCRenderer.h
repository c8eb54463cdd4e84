#pragma once
// The engine's drawing back end: the device with its display modes and reset after a loss,
// the frame (begin, clear, end, present), the textures and the fixed camera and projection
// that draw the logical screen 1:1 in pixels.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/KS_CAMERA.h"
#include "engine/core/KS_MATRIX.h"
#include "engine/platform/KIRenderDevice.h"
#include "engine/platform/KS_TEXTURE.h"

namespace KAV {

class KCMainWindow;
struct KS_DECODED_IMAGE;

class KCRenderer {
public:
    static constexpr uint32_t kResetStateWord = 0x20002;

    KCRenderer();
    ~KCRenderer();
    KCRenderer(const KCRenderer&) = delete;
    KCRenderer& operator=(const KCRenderer&) = delete;

    // 1, or -1 when no device or no default texture can be made.
    [[nodiscard]] int CreateDevice(float nearPlane, float farPlane, KCMainWindow* window);
    void SetDisplayMode(int width, int height, bool fullscreen, bool letterbox);
    void ResetDevice();
    void SetupProjection();
    void UpdateLetterboxMatrix();

    // 1 ready to draw; -1 no device, device lost, already in a frame or clearing failed;
    // -110 the device was just reset (the frame is skipped); 0 the scene could not begin.
    int BeginFrame();
    bool Clear();
    // -1 outside a frame; else flush, end the scene, present, and 0.
    int EndFrame();
    // Makes the default camera current and sets the device matrices again.
    void ResetView();

    // Textures may be made and freed on any thread; the device work is done on the main
    // thread (at once when called there, else at the next BeginFrame).
    KS_TEXTURE* CreateTexture(int width, int height);
    KS_TEXTURE* LoadTextureFile(const std::string& path);
    KS_TEXTURE* LoadTextureMemory(const uint8_t* bytes, size_t size);
    bool FreeTexture(KS_TEXTURE* texture);
    // 1 when the texture was freed; -1 for null, the default texture, or an unknown one.
    int ReleaseTexture(KS_TEXTURE* texture);
    KS_TEXTURE* DefaultTexture() const { return m_defaultTexture; }
    size_t TextureCount() const;

    KIRenderDevice* Device() const { return m_device.get(); }
    bool InsideFrame() const { return m_frameState == 0; }

    // Frame statistics, reset by BeginFrame.
    int drawCalls = 0;
    int flushes = 0;
    int stateChanges = 0;
    uint32_t currentStateWord = kResetStateWord;
    KS_TEXTURE* currentTexture = nullptr;
    int vertexCapacity = 8192;
    int pointCapacity = 4096;
    uint32_t clearColor = 0xFF444444;
    float nearPlane = 0.1f;
    float farPlane = 0.0f;
    KS_MATRIX currentMatrix;
    KS_MATRIX projection;
    KS_MATRIX letterboxMatrix;
    KS_CAMERA* currentCamera = nullptr;
    KS_CAMERA* secondCamera = nullptr;
    KS_CAMERA* defaultCamera = nullptr;
    bool fullscreen = false;
    bool letterbox = false;
    int logicalWidth = 1024;
    int logicalHeight = 768;
    int backBufferWidth = 1024;
    int backBufferHeight = 768;

private:
    struct RegisteredTexture {
        std::unique_ptr<KIDeviceTexture> device;
        std::unique_ptr<KS_TEXTURE> record;
    };
    struct PendingUpload {
        KIDeviceTexture* texture;
        std::vector<uint8_t> rgba;
    };

    bool OnMainThread() const { return std::this_thread::get_id() == m_mainThread; }
    KS_TEXTURE* RegisterTexture(int width, int height, std::vector<uint8_t> rgba);
    KS_TEXTURE* TextureFromImage(bool decoded, KS_DECODED_IMAGE& image);
    void RunPendingTextureWork();
    void ApplyDeviceMatrices();

    std::unique_ptr<KIRenderDevice> m_device;
    bool m_deviceMade = false;
    KS_PRESENT_PARAMS m_present;
    KCMainWindow* m_window = nullptr;
    int m_frameState = 1;   // 1 between frames, 0 inside a frame
    KS_TEXTURE* m_defaultTexture = nullptr;
    KS_TEXTURE m_emptyTexture;  // handed out when even the default texture is missing
    KS_MATRIX m_viewFlip;

    std::thread::id m_mainThread;
    mutable std::mutex m_textureMutex;  // guards the registry and the pending work
    std::map<KIDeviceTexture*, RegisteredTexture> m_textures;
    std::vector<PendingUpload> m_pendingUploads;
    std::vector<std::unique_ptr<KIDeviceTexture>> m_pendingFrees;
};

extern KCRenderer* g_renderer;

// Direct3D's left-handed perspective projection and yaw-pitch-roll rotation, for row vectors.
KS_MATRIX PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
KS_MATRIX RotationYawPitchRoll(float yaw, float pitch, float roll);

} // namespace KAV
