#pragma once
// The OpenAL output device and the list of every sound stream made through it; the sound
// thread refills the listed streams.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

struct ALCdevice_struct;  // ALCdevice
struct ALCcontext_struct; // ALCcontext

namespace KAV {

class KCSoundStream;

class KCSoundDevice {
public:
    KCSoundDevice(); // sets g_sound
    ~KCSoundDevice();
    KCSoundDevice(const KCSoundDevice&) = delete;
    KCSoundDevice& operator=(const KCSoundDevice&) = delete;

    // Opens the default output device and makes a context current. 1, or -1 when there is
    // no device.
    [[nodiscard]] int Open();
    // Frees what the listed streams hold in the context, then the context and the device.
    // The streams themselves belong to the repository and are not destroyed.
    void Close();
    // A new stream over the bytes (kept, not copied), listed; null when the bytes cannot be
    // opened.
    KCSoundStream* CreateStream(const uint8_t* bytes, size_t size, int cntBuffers, bool whole);
    // Stops and destroys a listed stream: 1, or -1 when it is not listed.
    int DestroyStream(KCSoundStream* stream);
    bool IsOpen() const { return m_device != nullptr; }
    bool HasStreams() const { return !m_streams.empty(); }
    // The sound thread's pass: Update on every listed stream (the caller holds g_soundLock).
    void UpdateStreams();
    const std::vector<KCSoundStream*>& Streams() const { return m_streams; }
    int LastDeviceError() const { return m_lastDeviceError; }

private:
    ALCdevice_struct* m_device = nullptr;
    ALCcontext_struct* m_context = nullptr;
    float m_listenerPosition[3] = {1.0f, 1.0f, 1.0f};
    float m_listenerVelocity[3] = {0.0f, 0.0f, 0.0f};
    float m_listenerOrientation[6] = {1.0f, 1.0f, 2.0f, 0.0f, 0.0f, 0.0f}; // "at", then "up"
    int m_lastDeviceError = 0;
    std::vector<KCSoundStream*> m_streams;
};

extern KCSoundDevice* g_sound;

// Takes g_soundLock for a sound operation: a try first, then a blocking wait. The lock is
// re-entrant, so a stream operation may call another one while it holds it.
[[nodiscard]] std::unique_lock<std::recursive_mutex> LockSound();

} // namespace KAV
