#include "engine/render/KCRenderer.h"

#include "engine/core/EngineConstants.h"

#include <chrono>
#include <cmath>

#include "engine/core/KS_CALLBACK.h"
#include "engine/render/KCImageDecoder.h"
#include "engine/platform/KIPlatform.h"

namespace KAV {

KCRenderer* g_renderer = nullptr;

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr int kDefaultTextureSize = 16;
// Decoded pictures a loader thread may hand over before the main thread has uploaded the
// earlier ones; the largest picture passes alone.
constexpr size_t kPendingUploadBound = 2u * 1024u * 1024u;
// A main thread that draws no frames (a lost display, an ending program) holds the loader
// back no longer than this per picture.
constexpr auto kLongestWaitForUploads = std::chrono::milliseconds(100);

// a x b for row vectors: a is applied first.
KS_MATRIX Product(const KS_MATRIX& a, const KS_MATRIX& b)
{
    KS_MATRIX result;
    b.Multiply(result, a);
    return result;
}

} // namespace

KS_MATRIX PerspectiveFovLH(float fovY, float aspect, float zNear, float zFar)
{
    KS_MATRIX p{};
    const float yScale = 1.0f / std::tan(fovY * 0.5f);
    p.m[0][0] = yScale / aspect;
    p.m[1][1] = yScale;
    p.m[2][2] = zFar / (zFar - zNear);
    p.m[2][3] = 1.0f;
    p.m[3][2] = -zNear * zFar / (zFar - zNear);
    return p;
}

KS_MATRIX RotationYawPitchRoll(float yaw, float pitch, float roll)
{
    // Roll first, then pitch, then yaw.
    return Product(Product(KS_MATRIX::RotationZ(roll), KS_MATRIX::RotationX(pitch)),
                   KS_MATRIX::RotationY(yaw));
}

KCRenderer::KCRenderer()
    : currentMatrix(KS_MATRIX::Identity()), projection(KS_MATRIX::Identity()),
      letterboxMatrix(KS_MATRIX::Identity()), m_viewFlip(KS_MATRIX::Identity()),
      m_mainThread(std::this_thread::get_id())
{
    g_renderer = this;
}

KCRenderer::~KCRenderer()
{
    {
        std::lock_guard lock(m_textureMutex);
        m_pendingUploads.clear();
        m_pendingFrees.clear();
        m_textures.clear();
    }
    delete defaultCamera;
    delete secondCamera;
    if (g_renderer == this)
        g_renderer = nullptr;
}

int KCRenderer::CreateDevice(float nearValue, float farValue, KCMainWindow* window)
{
    m_window = window;
    nearPlane = nearValue;
    farPlane = farValue;
    m_device = GetPlatform()->CreateRenderDevice();
    if (!m_device)
        return -1;

    // The device is made here in every case; only the size set-up depends on the mode.
    m_present = KS_PRESENT_PARAMS{};
    fullscreen = false;
    letterbox = false;
    backBufferWidth = logicalWidth = kBaseWidth;
    backBufferHeight = logicalHeight = kBaseHeight;
    m_present.backBufferWidth = backBufferWidth;
    m_present.backBufferHeight = backBufferHeight;
    ResetDevice();
    if (!m_deviceMade)
        return -1;

    m_defaultTexture = CreateTexture(kDefaultTextureSize, kDefaultTextureSize);
    if (!m_defaultTexture)
        return -1;
    ResetView();
    return 1;
}

void KCRenderer::SetDisplayMode(int width, int height, bool wantFullscreen, bool wantLetterbox)
{
    if (width == logicalWidth && height == logicalHeight && wantFullscreen == fullscreen &&
        wantLetterbox == letterbox)
        return;
    fullscreen = wantFullscreen;
    letterbox = wantLetterbox;
    backBufferWidth = logicalWidth = width;
    backBufferHeight = logicalHeight = height;
    m_present.windowed = !fullscreen;
    if (fullscreen && letterbox) {
        int desktopWidth = 0, desktopHeight = 0;
        GetPlatform()->GetDesktopSize(desktopWidth, desktopHeight);
        backBufferWidth = desktopWidth;
        backBufferHeight = desktopHeight;
    }
    m_present.backBufferWidth = backBufferWidth;
    m_present.backBufferHeight = backBufferHeight;
    ResetDevice();
}

void KCRenderer::ResetDevice()
{
    if (!m_device)
        return;
    // Whatever was queued belongs to the device as it was; a reset starts a clean batch.
    ReleaseBatchBuffers();
    if (!m_device->Reset(m_present))
        return; // tried again by the next BeginFrame
    m_deviceMade = true;
    MakeBatchBuffers();
    // A reset device is back at its default states with no texture bound.
    m_caps = m_device->Capabilities();
    m_deviceState = KS_DEVICE_STATE{};
    currentTexture = nullptr;
    currentStateWord = kResetStateWord;
    // Yaw and roll of half a turn negate y and z: the y-down screen and the camera that
    // looks along +z become the device's left-handed view.
    m_viewFlip = RotationYawPitchRoll(kPi, 0.0f, kPi);
    m_device->SetView(&m_viewFlip.m[0][0]);
    UpdateLetterboxMatrix();
    SetupProjection();
    KS_CALLBACK::Invoke(g_hooks.hookDeviceReset);
}

void KCRenderer::SetupProjection()
{
    const float width = static_cast<float>(logicalWidth);
    const float height = static_cast<float>(logicalHeight);
    const float aspect = (width + 1.0f) / (height + 1.0f);
    float farValue = farPlane;
    if (farValue == 0.0f)
        farValue = ((height + 1.0f) * 0.5f / std::tan(kPi / 8.0f)) * 2.0f;
    projection = Product(letterboxMatrix, PerspectiveFovLH(kPi / 4.0f, aspect, 0.1f, farValue));

    if (!defaultCamera)
        defaultCamera = new KS_CAMERA(width, height);
    else
        defaultCamera->Setup(width, height);
    if (!secondCamera)
        secondCamera = new KS_CAMERA(width, height);
    else
        secondCamera->Setup(width, height);
    if (!currentCamera)
        currentCamera = defaultCamera;
    if (m_device)
        m_device->SetProjection(&projection.m[0][0]);
}

void KCRenderer::UpdateLetterboxMatrix()
{
    letterboxMatrix.SetIdentity();
    if (!fullscreen || !letterbox ||
        (backBufferWidth == logicalWidth && backBufferHeight == logicalHeight))
        return;
    const float c = static_cast<float>(backBufferWidth) / static_cast<float>(logicalWidth);
    const float d = static_cast<float>(backBufferHeight) / static_cast<float>(logicalHeight);
    if (c > d)
        letterboxMatrix.m[0][0] = d / c;
    else if (c < d)
        letterboxMatrix.m[1][1] = c / d;
    letterboxMatrix.m[2][2] = 1.0f;
}

void KCRenderer::ApplyDeviceMatrices()
{
    if (!m_device || !m_deviceMade)
        return;
    m_device->SetProjection(&projection.m[0][0]);
    m_device->SetView(&m_viewFlip.m[0][0]);
    if (currentCamera)
        m_device->SetWorld(&currentCamera->view.m[0][0]);
}

void KCRenderer::ResetView()
{
    Flush();
    currentCamera = defaultCamera;
    ApplyDeviceMatrices();
}

int KCRenderer::BeginFrame()
{
    if (m_frameState == 0 || !m_device || !m_deviceMade)
        return -1;
    switch (m_device->TestCooperativeLevel()) {
    case KIRenderDevice::DeviceLost:
        return -1;
    case KIRenderDevice::DeviceNotReset:
        ResetDevice();
        return kResultDeviceReset;
    case KIRenderDevice::DeviceOk:
        break;
    }
    RunPendingTextureWork();
    if (!m_device->BeginScene())
        return 0;
    if (!Clear())
        return -1;
    m_frameState = 0;
    drawCalls = flushes = stateChanges = 0;
    if (currentCamera)
        m_device->SetWorld(&currentCamera->view.m[0][0]);
    return 1;
}

bool KCRenderer::Clear()
{
    return m_device && m_device->Clear(clearColor, 1.0f, 0);
}

int KCRenderer::EndFrame()
{
    if (m_frameState != 0)
        return -1;
    Flush();
    m_device->EndScene();
    m_device->Present();
    m_frameState = 1;
    return 0;
}

// --- textures --------------------------------------------------------------------------

KS_TEXTURE* KCRenderer::RegisterTexture(int width, int height, std::vector<uint8_t> rgba)
{
    if (!m_device || width <= 0 || height <= 0)
        return nullptr;
    std::unique_ptr<KIDeviceTexture> device = m_device->NewTexture(width, height);
    if (!device)
        return nullptr;
    auto record = std::make_unique<KS_TEXTURE>();
    record->texture = device.get();
    record->width = width;
    record->height = height;
    KS_TEXTURE* result = record.get();

    std::unique_lock lock(m_textureMutex);
    KIDeviceTexture* key = device.get();
    if (OnMainThread()) {
        m_device->UploadTexture(key, rgba.empty() ? nullptr : rgba.data());
    } else {
        WaitForRoomInPendingUploads(lock);
        m_pendingUploads.push_back({key, std::move(rgba)});
    }
    m_textures[key] = RegisteredTexture{std::move(device), std::move(record)};
    return result;
}

// The peak memory of loading is the pictures decoded and not yet uploaded: a loader that
// decodes faster than the frames upload would otherwise hold every picture at once.
void KCRenderer::WaitForRoomInPendingUploads(std::unique_lock<std::mutex>& lock)
{
    m_pendingUploadsDone.wait_for(lock, kLongestWaitForUploads,
                                  [this] { return PendingUploadBytes() < kPendingUploadBound; });
}

size_t KCRenderer::PendingUploadBytes() const
{
    size_t bytes = 0;
    for (const PendingUpload& upload : m_pendingUploads)
        bytes += upload.rgba.size();
    return bytes;
}

void KCRenderer::RunPendingTextureWork()
{
    std::lock_guard lock(m_textureMutex);
    m_pendingUploadsDone.notify_all();
    // Each picture's pixels go as soon as the device holds them: a loader that made many
    // textures between two frames would otherwise keep every copy until the last upload.
    for (PendingUpload& upload : m_pendingUploads) {
        m_device->UploadTexture(upload.texture, upload.rgba.empty() ? nullptr : upload.rgba.data());
        std::vector<uint8_t>().swap(upload.rgba);
    }
    m_pendingUploads.clear();
    for (const RegisteredTexture& freed : m_pendingFrees) {
        if (currentTexture == freed.record.get()) {
            Flush();
            currentTexture = nullptr;
        }
    }
    m_pendingFrees.clear();
}

KS_TEXTURE* KCRenderer::CreateTexture(int width, int height)
{
    // New textures read as opaque white, so a missing picture stays visible.
    std::vector<uint8_t> white(static_cast<size_t>(width > 0 ? width : 0) *
                                   static_cast<size_t>(height > 0 ? height : 0) * 4,
                               0xFF);
    return RegisterTexture(width, height, std::move(white));
}

KS_TEXTURE* KCRenderer::TextureFromImage(bool decoded, KS_DECODED_IMAGE& image)
{
    KS_TEXTURE* texture =
        decoded ? RegisterTexture(image.width, image.height, std::move(image.rgba)) : nullptr;
    if (texture)
        return texture;
    if (m_defaultTexture)
        return m_defaultTexture;
    GetPlatform()->MessageBox("defaultTexture not exist!!!", "error", KAV_MB_OK);
    return &m_emptyTexture;
}

KS_TEXTURE* KCRenderer::LoadTextureFile(const std::string& path)
{
    if (path.empty())
        return m_defaultTexture;
    KS_DECODED_IMAGE image;
    const bool decoded = DecodeImageFile(path, image);
    return TextureFromImage(decoded, image);
}

KS_TEXTURE* KCRenderer::LoadTextureMemory(const uint8_t* bytes, size_t size)
{
    KS_DECODED_IMAGE image;
    const bool decoded = bytes && size > 0 && DecodeImageMemory(bytes, size, image);
    return TextureFromImage(decoded, image);
}

bool KCRenderer::FreeTexture(KS_TEXTURE* texture)
{
    if (!texture)
        return false;
    const bool onMainThread = OnMainThread();
    // Meshes of this texture may still wait in the batch: draw them while it exists.
    if (onMainThread && currentTexture == texture)
        Flush();
    std::lock_guard lock(m_textureMutex);
    auto found = m_textures.find(texture->texture);
    if (found == m_textures.end() || found->second.record.get() != texture)
        return false;
    std::erase_if(m_pendingUploads,
                  [key = found->first](const PendingUpload& u) { return u.texture == key; });
    if (onMainThread) {
        if (currentTexture == texture)
            currentTexture = nullptr;
    } else {
        // The batch belongs to the main thread, which may be using this very record; it lets
        // go of it, device texture and all, at its next BeginFrame.
        m_pendingFrees.push_back(std::move(found->second));
    }
    m_textures.erase(found);
    return true;
}

int KCRenderer::ReleaseTexture(KS_TEXTURE* texture)
{
    if (!texture || texture == m_defaultTexture)
        return -1;
    return FreeTexture(texture) ? 1 : -1;
}

size_t KCRenderer::TextureCount() const
{
    std::lock_guard lock(m_textureMutex);
    return m_textures.size();
}

} // namespace KAV
