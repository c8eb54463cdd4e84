#pragma once
// One sound made from Ogg Vorbis bytes held in memory: either decoded completely into one
// OpenAL buffer (short effects) or streamed through two buffers that the sound thread
// refills. Every operation that touches a source or a buffer runs under g_soundLock.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineConstants.h"

struct OggVorbis_File;
struct ALCcontext_struct; // ALCcontext

namespace KAV {

// What Open answers when the bytes are no Ogg Vorbis stream (or too long to decode at once).
inline constexpr int kStreamNotVorbis = kResultStartFailed;

// The encoded bytes the decoder reads from. The bytes are not owned: the repository entry
// that made the stream keeps them alive while the stream reads them (ReadsBytes).
struct KS_VORBIS_MEMORY {
    const uint8_t* data = nullptr;
    size_t size = 0;
    size_t position = 0;
};

// The decoder's callbacks over a KS_VORBIS_MEMORY (the datasource). Reads are cut at the end
// of the data and return the bytes copied; seek takes SEEK_SET, SEEK_CUR or SEEK_END (which
// puts the position at the end) and returns 0; a target past the end stops at the end, one
// before the start leaves the position and gives -1, as does any other origin; tell returns
// the position.
size_t VorbisMemRead(void* buffer, size_t itemSize, size_t count, void* datasource);
int VorbisMemSeek(void* datasource, int64_t offset, int origin);
long VorbisMemTell(void* datasource);

class KCSoundStream {
public:
    static constexpr int kStreamChunkBytes = 48000; // decoded bytes per refill when streaming
    static constexpr int kMaxSources = 16;          // OpenAL sources alive at once, at most

    // What Update asks about the source; a test may replace it to play out a drain without
    // waiting for the output device.
    enum class SourceState { Initial, Playing, Paused, Stopped };
    using SourceStateQuery = SourceState (*)(uint32_t source);

    KCSoundStream();
    ~KCSoundStream();
    KCSoundStream(const KCSoundStream&) = delete;
    KCSoundStream& operator=(const KCSoundStream&) = delete;

    // Reads the sound's format and length from the bytes (kept, not copied); when whole,
    // decodes the entire sound into one buffer at once and, with a device, lets go of the
    // bytes. No decoder stays open. 1, or kStreamNotVorbis.
    [[nodiscard]] int Open(const uint8_t* bytes, size_t size, int cntBuffers, bool whole);
    // Starts the sound; a streamed one opens its decoder at the start of its bytes. True only
    // when it was already playing; false when it started, and also when it could not (no
    // context, or all sources in use: the sound is skipped).
    bool Play();
    // Stops the sound, frees its source (and its streaming buffers) and rewinds it: the
    // decoder and its samples are let go.
    void Stop();
    // One pass of the sound thread (g_soundLock held): refills processed buffers, ends the
    // sound once it has played out, restarts a source that ran dry.
    void Update();
    // Decodes up to one chunk into the buffer (a decoder opened here starts at the beginning
    // of the sound): the byte count, 0 at the end or without bytes, or the decoder's negative
    // error.
    int FillBuffer(uint32_t buffer);
    // Has a source, is marked playing, and the source is playing now.
    bool IsSourcePlaying();
    // Starts a source that stopped while the sound is marked playing and has had an update,
    // unless the sound's data has ended.
    void ResumeIfStopped();
    // Reads and clears the OpenAL error; on an error stops the stream and returns true.
    bool CheckError();
    // The volume: the gain of its source, clamped to 0..1; kept for the next Play when the
    // stream has no source.
    void SetGain(float gain);
    // The length of the whole sound in seconds (0 when Open failed).
    float TotalSeconds() const;
    // Forgets the OpenAL context after freeing everything made in it; the device calls this
    // before it closes, and the stream never plays again.
    void ReleaseDeviceObjects();

    // Marked playing: from Play until the sound has ended or was stopped (read under the
    // lock, since the sound thread ends sounds).
    bool IsPlaying() const;
    bool HasSource() const;
    bool IsWhole() const { return m_whole; }
    bool HasContext() const { return m_context != nullptr; }
    int ChunkSize() const { return m_chunkSize; }
    int BufferCount() const { return m_cntBuffers; }
    int Channels() const { return m_channels; }
    int SampleRate() const { return m_sampleRate; }
    // Seconds of frame steps the sound thread has added while it played (read under the lock,
    // as are the draining state and the decoded bytes: the sound thread changes all three).
    float PlayTime() const;
    float Gain() const { return m_gain; }
    // True between the end of the data and the moment the last queued buffer has played.
    bool IsDraining() const;
    // Decoded bytes handed to buffers since the sound was opened or last rewound.
    int64_t DecodedBytes() const;
    // The decoded samples held here: one refill's worth while streaming, none while stopped
    // nor for a whole sound once the device has it (read under the lock: the sound thread
    // lets them go when a piece ends).
    [[nodiscard]] size_t HeldPcmBytes() const;
    // An open decoder (with its codebooks and synthesis state) is held: only from Play until
    // the sound is stopped or has ended.
    [[nodiscard]] bool HoldsDecoder() const;
    // The stream may still read its bytes; once false their owner may free them.
    [[nodiscard]] bool ReadsBytes() const;

    // Sources alive now, over all streams.
    static int LiveSources();
    // Replaces the source-state query (null puts back the OpenAL one).
    static void SetSourceStateQuery(SourceStateQuery query);

private:
    struct DecoderDeleter {
        void operator()(OggVorbis_File* file) const;
    };

    bool ContextIsCurrent() const;
    // Opens a decoder at the start of the bytes unless one is open; false when it cannot.
    bool OpenDecoder();
    // Closes the decoder and frees the decoded samples.
    void CloseDecoder();
    // CloseDecoder, and the bytes are never read again.
    void ForgetBytes();
    // Channels, rate, format, length and chunk size from the open decoder; false when the
    // sound cannot be played.
    bool ReadStreamInformation();
    SourceState QuerySourceState() const;
    bool AcquireSource();
    void ReleaseSource();
    void UpdateWhole();
    void UpdateStreaming();
    // Refills the buffers the source has played; true when new data was queued.
    bool RefillProcessedBuffers();
    void Rewind();

    int m_chunkSize = 0;
    std::unique_ptr<OggVorbis_File, DecoderDeleter> m_decoder;
    int m_cntBuffers = 0;
    std::vector<char> m_pcm;
    float m_playTime = 0.0f;
    KS_VORBIS_MEMORY m_memory;
    int m_channels = 0;
    int m_format = 0;
    uint32_t m_source = 0;
    uint32_t m_buffer1 = 0;
    uint32_t m_buffer2 = 0;
    int m_sampleRate = 0;
    bool m_whole = false;
    bool m_playing = false;
    bool m_draining = false;
    int64_t m_decodedBytes = 0;
    float m_gain = 1.0f;
    float m_totalSeconds = 0.0f;
    ALCcontext_struct* m_context = nullptr;
};

} // namespace KAV
