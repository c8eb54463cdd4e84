#pragma once
// The engine's drawing back end: the device with its display modes and reset after a loss,
// the frame (begin, clear, end, present), the textures, the fixed camera and projection
// that draw the logical screen 1:1 in pixels, and the batch that every 2D draw goes
// through, with its render-state word and the point-sprite path of the particles.

#include "engine/core/EngineConstants.h"
#include <condition_variable>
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
#include "engine/platform/KS_BATCH_VERTEX.h"
#include "engine/render/KS_PARTICLE.h"
#include "engine/render/KS_TEXTURE.h"

namespace KAV {

class KCMainWindow;
struct KS_DECODED_IMAGE;

class KCRenderer {
public:
    // The render-state word: one 32-bit word of bit groups per draw.
    static constexpr uint32_t kStateBlendingOff = 0x1;
    static constexpr uint32_t kStateAlphaBlending = 0x2;
    static constexpr uint32_t kStateAdditive = 0x4;
    static constexpr uint32_t kStateFilterMask = 0xF0; // 0-1 point, 2 linear, 3 anisotropic
    static constexpr int kStateFilterShift = 4;
    static constexpr uint32_t kStateDepthTest = 0x200;
    static constexpr uint32_t kStateTextureBound = 0x400;
    static constexpr uint32_t kStateLighting = 0x800;
    static constexpr uint32_t kStatePrimitiveMask = 0x7000; // 0 points, 1 lines, 2 triangles,
    static constexpr int kStatePrimitiveShift = 12;         // 3 point sprites, 4-7 nothing
    static constexpr uint32_t kStateWrapU = 0x8000;
    static constexpr uint32_t kStateWrapV = 0x10000;
    static constexpr uint32_t kStateDefaultCamera = 0x20000; // clear: the second camera
    static constexpr uint32_t kStateAntialias = 0x40000;
    static constexpr uint32_t kStateComparedBits = 0x3FFFF; // bit 18 takes no part
    static constexpr uint32_t kResetStateWord = 0x20002;
    static constexpr int kPointChunk = 512; // point sprites are written and drawn in chunks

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
    // Flushes the batch, makes the default camera current and sets the device matrices again.
    void ResetView();

    // --- the batch (KCRenderer_Batch.cpp) ---
    // Appends an indexed mesh to the batch, its positions transformed by currentMatrix; the
    // batch is drawn first when the state word, the texture or the room changes. Indices are
    // relative to the mesh's first vertex. Nothing happens when `state` is null, and a mesh
    // that cannot fit an empty batch or indexes past its own vertices is left out.
    void Draw(const KS_BATCH_VERTEX* vertices, KS_TEXTURE* texture, const uint32_t* state,
              int vertexCount, const uint16_t* indices, int indexCount);
    // Draws what is queued (with the current state word and texture) and empties the batch.
    void Flush();
    // Sets the device states that differ from the current word; false when the two are equal.
    bool ApplyState(uint32_t word);
    // True when bits 0 to 17 agree.
    [[nodiscard]] static bool StateEqual(uint32_t a, uint32_t b);
    // a ^ b with the low byte replaced by 1 when bits 0 to 17 differ, by 0 when they agree.
    [[nodiscard]] static uint32_t StateDiff(uint32_t a, uint32_t b);
    // Draws a linked list of particles as points (sprites when the word's primitive group
    // is 3) through the point ring, transformed by currentMatrix.
    void DrawPointSprites(const KS_PARTICLE* first, KS_TEXTURE* texture, uint32_t state);
    // The device states as the render-state words have set them so far.
    const KS_DEVICE_STATE& DeviceState() const { return m_deviceState; }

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
    int logicalWidth = kBaseWidth;
    int logicalHeight = kBaseHeight;
    int backBufferWidth = kBaseWidth;
    int backBufferHeight = kBaseHeight;
    // Batch positions: the next free chunk of the point ring, what the batch holds.
    int pointWritePosition = 0;
    int queuedVertices = 0;
    int queuedIndices = 0;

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
    void WaitForRoomInPendingUploads(std::unique_lock<std::mutex>& lock);
    size_t PendingUploadBytes() const;
    void RunPendingTextureWork();
    void ApplyDeviceMatrices();

    void MakeBatchBuffers();
    void ReleaseBatchBuffers();
    bool AppendMesh(const KS_BATCH_VERTEX* vertices, int vertexCount, const uint16_t* indices,
                    int indexCount);
    void SetWorldToCamera();
    void ApplyBlending(uint32_t oldWord, uint32_t newWord);
    void ApplyFilter(uint32_t oldWord, uint32_t newWord);
    void ApplyCamera(uint32_t newWord);
    void DrawPointChunk(int first, int count);

    std::unique_ptr<KIRenderDevice> m_device;
    bool m_deviceMade = false;
    KS_PRESENT_PARAMS m_present;
    KCMainWindow* m_window = nullptr;
    int m_frameState = 1; // 1 between frames, 0 inside a frame
    KS_TEXTURE* m_defaultTexture = nullptr;
    KS_TEXTURE m_emptyTexture; // handed out when even the default texture is missing
    KS_MATRIX m_viewFlip;

    std::thread::id m_mainThread;
    mutable std::mutex m_textureMutex; // guards the registry and the pending work
    std::map<KIDeviceTexture*, RegisteredTexture> m_textures;
    std::vector<PendingUpload> m_pendingUploads;
    std::condition_variable m_pendingUploadsDone;
    std::vector<RegisteredTexture> m_pendingFrees; // freed off the main thread

    KS_DEVICE_STATE m_deviceState;
    KS_DEVICE_CAPS m_caps;
    // The batch buffers, made at every reset from the capacities.
    std::vector<KS_BATCH_VERTEX> m_batchVertices;
    std::vector<uint16_t> m_batchIndices;
    std::vector<KS_POINT_VERTEX> m_points;
};

extern KCRenderer* g_renderer;

// Direct3D's left-handed perspective projection and yaw-pitch-roll rotation, for row vectors.
KS_MATRIX PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar);
KS_MATRIX RotationYawPitchRoll(float yaw, float pitch, float roll);

} // namespace KAV
