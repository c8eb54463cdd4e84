#include "engine/audio/KCSoundStream.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "engine/platform/KCFrameTimer.h"
#include "engine/audio/KCSoundDevice.h"

namespace KAV {

// --- memory reader ---------------------------------------------------------------

size_t VorbisMemRead(void* buffer, size_t itemSize, size_t count, void* datasource)
{
    auto* memory = static_cast<KS_VORBIS_MEMORY*>(datasource);
    if (!memory || !memory->data || itemSize == 0 || count == 0)
        return 0;
    const size_t remaining = memory->position < memory->size ? memory->size - memory->position : 0;
    const size_t wanted = count > SIZE_MAX / itemSize ? SIZE_MAX : itemSize * count;
    const size_t copied = std::min(wanted, remaining);
    if (copied > 0)
        std::memcpy(buffer, memory->data + memory->position, copied);
    memory->position += copied;
    return copied;
}

int VorbisMemSeek(void* datasource, int64_t offset, int origin)
{
    auto* memory = static_cast<KS_VORBIS_MEMORY*>(datasource);
    if (!memory)
        return -1;
    const auto size = static_cast<int64_t>(memory->size);
    int64_t target = 0;
    switch (origin) {
    case SEEK_SET:
        target = offset;
        break;
    case SEEK_CUR:
        // Both terms lie within the data or the int64 range, so the sum cannot overflow
        // unless the offset is absurd; clamp it first.
        target = static_cast<int64_t>(memory->position) +
                 std::clamp<int64_t>(offset, -size - 1, size + 1);
        break;
    case SEEK_END:
        target = size;
        break;
    default:
        return -1;
    }
    if (target < 0)
        return -1;
    memory->position = static_cast<size_t>(std::min(target, size));
    return 0;
}

long VorbisMemTell(void* datasource)
{
    const auto* memory = static_cast<const KS_VORBIS_MEMORY*>(datasource);
    return memory ? static_cast<long>(memory->position) : -1;
}

namespace {

int VorbisMemClose(void*)
{
    return 0; // the bytes belong to the repository entry
}

int VorbisMemSeekCallback(void* datasource, ogg_int64_t offset, int origin)
{
    return VorbisMemSeek(datasource, offset, origin);
}

int g_liveSources = 0; // guarded by g_soundLock

// Every Vorbis packet ends in at least one lacing byte of its Ogg page and gives at most
// 4096 sample frames (half the largest block): no stream holds more frames per byte.
constexpr ogg_int64_t kMaxVorbisFramesPerByte = 4096;

KCSoundStream::SourceState OpenAlSourceState(uint32_t source)
{
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    switch (state) {
    case AL_PLAYING:
        return KCSoundStream::SourceState::Playing;
    case AL_PAUSED:
        return KCSoundStream::SourceState::Paused;
    case AL_STOPPED:
        return KCSoundStream::SourceState::Stopped;
    default:
        return KCSoundStream::SourceState::Initial;
    }
}

KCSoundStream::SourceStateQuery g_sourceStateQuery = OpenAlSourceState;

void ClearAlError()
{
    alGetError();
}

} // namespace

void KCSoundStream::DecoderDeleter::operator()(OggVorbis_File* file) const
{
    ov_clear(file);
    delete file;
}

int KCSoundStream::LiveSources()
{
    auto lock = LockSound();
    return g_liveSources;
}

void KCSoundStream::SetSourceStateQuery(SourceStateQuery query)
{
    auto lock = LockSound();
    g_sourceStateQuery = query ? query : OpenAlSourceState;
}

KCSoundStream::KCSoundStream() = default;

KCSoundStream::~KCSoundStream()
{
    ReleaseDeviceObjects();
}

// --- opening and decoding -----------------------------------------------------------

int KCSoundStream::Open(const uint8_t* bytes, size_t size, int cntBuffers, bool whole)
{
    auto lock = LockSound();
    ReleaseDeviceObjects(); // a stream opened again starts from nothing
    CloseDecoder();
    m_cntBuffers = cntBuffers;
    m_whole = whole;
    m_totalSeconds = 0.0f;
    m_memory = KS_VORBIS_MEMORY{bytes, bytes ? size : 0, 0};
    if (!OpenDecoder() || !ReadStreamInformation()) {
        ForgetBytes();
        return kStreamNotVorbis;
    }
    m_playing = false;
    m_draining = false;
    m_playTime = 0.0f;
    m_source = 0;
    m_decodedBytes = 0;

    m_context = alcGetCurrentContext();
    if (m_context) {
        ClearAlError();
        if (whole) {
            alGenBuffers(1, &m_buffer1);
            alGenBuffers(1, &m_buffer2);
            FillBuffer(m_buffer1);
            // The device keeps its own copy of the samples and the source replays it from
            // there: neither the decoder nor the encoded bytes are read again.
            ForgetBytes();
        }
    }
    // A streamed sound decodes only while it plays; until then it holds nothing but its
    // bytes.
    CloseDecoder();
    return 1;
}

bool KCSoundStream::ReadStreamInformation()
{
    const vorbis_info* info = ov_info(m_decoder.get(), -1);
    if (!info || info->channels <= 0 || info->rate <= 0 || info->rate > INT_MAX)
        return false;
    m_channels = info->channels;
    m_sampleRate = static_cast<int>(info->rate);
    m_format = m_channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    const double seconds = ov_time_total(m_decoder.get(), -1);
    m_totalSeconds = seconds > 0.0 ? static_cast<float>(seconds) : 0.0f;
    if (!m_whole) {
        m_chunkSize = kStreamChunkBytes;
        return true;
    }
    // Four bytes per sample frame: exact for stereo, twice the decoded size for mono. The
    // length comes from the last page's header, which may claim anything: the buffer is
    // never made larger than the bytes could fill.
    const ogg_int64_t frames =
        std::min(std::max<ogg_int64_t>(ov_pcm_total(m_decoder.get(), -1), 0),
                 static_cast<ogg_int64_t>(m_memory.size) * kMaxVorbisFramesPerByte);
    if (frames > INT_MAX / 4)
        return false; // too long to be decoded into one buffer
    m_chunkSize = static_cast<int>(frames * 4);
    return true;
}

bool KCSoundStream::OpenDecoder()
{
    if (m_decoder)
        return true;
    if (!m_memory.data)
        return false;
    m_memory.position = 0;
    const ov_callbacks callbacks{VorbisMemRead, VorbisMemSeekCallback, VorbisMemClose,
                                 VorbisMemTell};
    auto* file = new OggVorbis_File{};
    if (ov_open_callbacks(&m_memory, file, nullptr, 0, callbacks) != 0) {
        delete file; // a failed open has already cleared the decoder
        return false;
    }
    m_decoder.reset(file);
    return true;
}

void KCSoundStream::CloseDecoder()
{
    m_decoder.reset();
    std::vector<char>().swap(m_pcm);
}

void KCSoundStream::ForgetBytes()
{
    CloseDecoder();
    m_memory = KS_VORBIS_MEMORY{};
}

bool KCSoundStream::ReadsBytes() const
{
    auto lock = LockSound();
    return m_memory.data != nullptr;
}

size_t KCSoundStream::HeldPcmBytes() const
{
    auto lock = LockSound();
    return m_pcm.capacity();
}

bool KCSoundStream::HoldsDecoder() const
{
    auto lock = LockSound();
    return m_decoder != nullptr;
}

int KCSoundStream::FillBuffer(uint32_t buffer)
{
    auto lock = LockSound();
    // A decoder opened here starts at the beginning of the sound.
    if (!OpenDecoder())
        return 0;
    m_pcm.resize(static_cast<size_t>(m_chunkSize));
    int filled = 0;
    int bitstream = 0;
    while (filled < m_chunkSize) {
        const long got = ov_read(m_decoder.get(), m_pcm.data() + filled, m_chunkSize - filled,
                                 0 /* little endian */, 2 /* 16-bit */, 1 /* signed */, &bitstream);
        if (got == 0)
            break;
        if (got < 0)
            return static_cast<int>(got);
        filled += static_cast<int>(got);
    }
    m_decodedBytes += filled;
    if (ContextIsCurrent()) {
        alBufferData(buffer, m_format, m_pcm.data(), filled, m_sampleRate);
        ClearAlError();
    }
    return filled;
}

float KCSoundStream::TotalSeconds() const
{
    return m_totalSeconds;
}

void KCSoundStream::Rewind()
{
    // The next decode opens a fresh decoder at the start of the bytes; a whole sound has
    // no decoder left and replays from its buffer.
    CloseDecoder();
    m_decodedBytes = 0;
}

// --- playing ------------------------------------------------------------------------

bool KCSoundStream::ContextIsCurrent() const
{
    return m_context != nullptr && alcGetCurrentContext() == m_context;
}

KCSoundStream::SourceState KCSoundStream::QuerySourceState() const
{
    return g_sourceStateQuery(m_source);
}

bool KCSoundStream::AcquireSource()
{
    if (g_liveSources >= kMaxSources)
        return false;
    ClearAlError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0)
        return false;
    ++g_liveSources;
    m_source = source;
    return true;
}

void KCSoundStream::ReleaseSource()
{
    if (m_source == 0)
        return;
    if (ContextIsCurrent()) {
        alSourceStop(m_source);
        alDeleteSources(1, &m_source);
        ClearAlError();
    }
    m_source = 0;
    --g_liveSources;
}

bool KCSoundStream::Play()
{
    // The checks too are made under the lock: the sound thread ends sounds and frees their
    // sources at any moment.
    auto lock = LockSound();
    if (!m_context)
        return false;
    if (m_playing)
        return true;
    if (!ContextIsCurrent() || !AcquireSource())
        return false; // no device now, or every source is in use: the sound is skipped
    if (!m_whole && !OpenDecoder()) {
        ReleaseSource();
        return false;
    }

    if (m_whole) {
        alSourcei(m_source, AL_BUFFER, static_cast<ALint>(m_buffer1));
    } else {
        // Both buffers start empty (but of the stream's format, so refilled ones may join
        // them in the queue); the sound thread fills them as they are processed.
        m_pcm.resize(static_cast<size_t>(m_chunkSize));
        alGenBuffers(1, &m_buffer1);
        alGenBuffers(1, &m_buffer2);
        alBufferData(m_buffer1, m_format, m_pcm.data(), 0, m_sampleRate);
        alBufferData(m_buffer2, m_format, m_pcm.data(), 0, m_sampleRate);
        const ALuint both[2] = {m_buffer1, m_buffer2};
        alSourceQueueBuffers(m_source, 2, both);
    }
    alSourcef(m_source, AL_GAIN, m_gain);
    m_playing = true;
    m_draining = false;
    m_playTime = 0.0f;
    alSourcePlay(m_source);
    CheckError();
    return false;
}

void KCSoundStream::Stop()
{
    auto lock = LockSound(); // the sound thread may just have freed the source
    if (!m_context || m_source == 0)
        return;
    Rewind();
    ReleaseSource();
    if (!m_whole && ContextIsCurrent()) {
        alDeleteBuffers(1, &m_buffer1);
        alDeleteBuffers(1, &m_buffer2);
        ClearAlError();
    }
    if (!m_whole)
        m_buffer1 = m_buffer2 = 0;
    m_playing = false;
    m_draining = false;
}

bool KCSoundStream::CheckError()
{
    if (!ContextIsCurrent())
        return false;
    if (alGetError() == AL_NO_ERROR)
        return false;
    Stop();
    return true;
}

bool KCSoundStream::IsPlaying() const
{
    auto lock = LockSound();
    return m_playing;
}

float KCSoundStream::PlayTime() const
{
    auto lock = LockSound();
    return m_playTime;
}

bool KCSoundStream::IsDraining() const
{
    auto lock = LockSound();
    return m_draining;
}

int64_t KCSoundStream::DecodedBytes() const
{
    auto lock = LockSound();
    return m_decodedBytes;
}

bool KCSoundStream::HasSource() const
{
    auto lock = LockSound();
    return m_source != 0;
}

bool KCSoundStream::IsSourcePlaying()
{
    auto lock = LockSound();
    return m_source != 0 && m_playing && ContextIsCurrent() &&
           QuerySourceState() == SourceState::Playing;
}

void KCSoundStream::ResumeIfStopped()
{
    auto lock = LockSound();
    // A stream whose data has ended only waits for its last buffers: starting it again
    // would play them twice.
    if (!m_playing || m_draining || m_playTime == 0.0f || !ContextIsCurrent())
        return;
    if (QuerySourceState() != SourceState::Playing) {
        alSourcePlay(m_source);
        CheckError();
    }
}

void KCSoundStream::SetGain(float gain)
{
    auto lock = LockSound();
    m_gain = gain >= 0.0f ? std::min(gain, 1.0f) : 0.0f; // NaN counts as silence
    if (m_source != 0 && ContextIsCurrent()) {
        alSourcef(m_source, AL_GAIN, m_gain);
        ClearAlError();
    }
}

void KCSoundStream::ReleaseDeviceObjects()
{
    auto lock = LockSound();
    Stop();
    if (m_whole && (m_buffer1 != 0 || m_buffer2 != 0)) {
        if (ContextIsCurrent()) {
            alDeleteBuffers(1, &m_buffer1);
            alDeleteBuffers(1, &m_buffer2);
            ClearAlError();
        }
        m_buffer1 = m_buffer2 = 0;
    }
    m_context = nullptr;
}

// --- the sound thread's pass ----------------------------------------------------------

void KCSoundStream::Update()
{
    auto lock = LockSound();
    if (!m_context || m_source == 0 || !m_playing || !ContextIsCurrent())
        return;
    if (m_whole)
        UpdateWhole();
    else
        UpdateStreaming();
    if (m_playing)
        m_playTime += g_frameDelta;
}

void KCSoundStream::UpdateWhole()
{
    if (QuerySourceState() != SourceState::Playing)
        Stop();
}

void KCSoundStream::UpdateStreaming()
{
    const bool refilled = RefillProcessedBuffers();
    if (!m_playing)
        return; // an OpenAL error stopped it
    const bool sourcePlaying = QuerySourceState() == SourceState::Playing;
    if (refilled && !sourcePlaying) {
        // Ran dry (or has not started yet): everything queued now is new data.
        alSourcePlay(m_source);
        CheckError();
    } else if (m_draining && !sourcePlaying) {
        Stop(); // the data has ended and the last queued buffer has played
    }
}

bool KCSoundStream::RefillProcessedBuffers()
{
    ALint processed = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &processed);
    processed = std::clamp(processed, 0, 2);
    if (processed == 0)
        return false;
    // Take every played buffer off the queue before refilling any: a source that ran dry
    // counts all its buffers as processed, and one left behind would be played again.
    ALuint played[2] = {0, 0};
    alSourceUnqueueBuffers(m_source, processed, played);
    if (CheckError())
        return false;

    bool refilled = false;
    for (int i = 0; i < processed && !m_draining; ++i) {
        const int bytes = FillBuffer(played[i]);
        if (bytes <= 0) {
            // The end of the data, or a decoder error: nothing more comes, so the stream only
            // plays out what is queued. The buffer stays off the queue.
            m_draining = true;
            break;
        }
        alSourceQueueBuffers(m_source, 1, &played[i]);
        if (CheckError())
            return false;
        refilled = true;
    }
    return refilled;
}

} // namespace KAV
