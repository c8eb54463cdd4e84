#include "engine/audio/KCSoundDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/efx.h>

#include <algorithm>
#include <memory>

#include "engine/audio/SoundLock.h"
#include "engine/audio/KCSoundStream.h"

namespace KAV {

KCSoundDevice* g_sound = nullptr;

std::unique_lock<std::recursive_mutex> LockSound()
{
    std::unique_lock<std::recursive_mutex> lock(g_soundLock, std::try_to_lock);
    if (!lock.owns_lock())
        lock.lock();
    return lock;
}

KCSoundDevice::KCSoundDevice()
{
    g_sound = this;
}

KCSoundDevice::~KCSoundDevice()
{
    Close();
    if (g_sound == this)
        g_sound = nullptr;
}

int KCSoundDevice::Open()
{
    if (m_device)
        return 1;
    m_device = alcOpenDevice(nullptr);
    if (!m_device)
        return -1;
    // The game plays through no effect slot; each of the context's voices would otherwise
    // keep the mixing state of two sends.
    const ALCint attributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};
    m_context = alcCreateContext(m_device, attributes);
    if (!m_context || alcMakeContextCurrent(m_context) != ALC_TRUE) {
        // A device without a usable context plays nothing: treat it as no device.
        if (m_context)
            alcDestroyContext(m_context);
        alcCloseDevice(m_device);
        m_context = nullptr;
        m_device = nullptr;
        return -1;
    }
    m_lastDeviceError = alcGetError(m_device);
    alListenerfv(AL_POSITION, m_listenerPosition);
    alListenerfv(AL_VELOCITY, m_listenerVelocity);
    alListenerfv(AL_ORIENTATION, m_listenerOrientation);
    alGetError();
    return 1;
}

void KCSoundDevice::Close()
{
    auto lock = LockSound();
    // Sources and buffers live in the context: free them while it is still current. The
    // streams stay with the repository, which destroys them later.
    for (KCSoundStream* stream : m_streams)
        stream->ReleaseDeviceObjects();
    m_streams.clear();
    if (m_context) {
        if (alcGetCurrentContext() == m_context)
            alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
        m_context = nullptr;
    }
    if (m_device) {
        alcCloseDevice(m_device);
        m_device = nullptr;
    }
}

KCSoundStream* KCSoundDevice::CreateStream(const uint8_t* bytes, size_t size, int cntBuffers,
                                           bool whole)
{
    auto stream = std::make_unique<KCSoundStream>();
    if (stream->Open(bytes, size, cntBuffers, whole) != 1)
        return nullptr;
    auto lock = LockSound();
    m_streams.push_back(stream.get());
    return stream.release();
}

int KCSoundDevice::DestroyStream(KCSoundStream* stream)
{
    auto lock = LockSound();
    const auto found = std::find(m_streams.begin(), m_streams.end(), stream);
    if (found == m_streams.end())
        return -1;
    m_streams.erase(found);
    stream->Stop();
    delete stream;
    return 1;
}

void KCSoundDevice::UpdateStreams()
{
    auto lock = LockSound();
    for (KCSoundStream* stream : m_streams)
        stream->Update();
}

} // namespace KAV
