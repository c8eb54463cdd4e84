/*
 * Encodes interleaved float samples into an Ogg Vorbis file held in memory. Start sets up the
 * encoder and writes the three header packets, Write feeds samples in pieces, and Finish ends the
 * stream and hands over the bytes. Finished pages collect in the state's buffer through Drain,
 * which runs after each piece and once more at the end. The writer holds a state only between a
 * successful Start and Finish.
 */
#include "tools/datamaker/OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace KAV::datamaker {

namespace {

constexpr int kSerial = 0x4B4156;      // fixed, so the output is reproducible
constexpr long kFramesPerWrite = 1024; // the encoder's analysis buffer is asked for this much

// Copies the page at once, because its pointers refer to memory of the stream that later calls may
// reuse.
void AppendPage(const ogg_page& page, Bytes& out)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

// The encoder's state, torn down in the reverse order of its set-up.
struct OggVorbisWriter::State {
    State() { vorbis_info_init(&info); }
    ~State()
    {
        // The flags record how far Start got, so a state abandoned halfway clears only what was
        // initialised.
        if (streamReady)
            ogg_stream_clear(&stream);
        if (analysisReady) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        if (commentReady)
            vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    // Passes all that is ready from analysis blocks to packets to pages. Pageout gives up only
    // pages that are due, so a partly filled one waits for later packets; once the last packet is
    // in, flush forces out the rest.
    void Drain()
    {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet{};
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page{};
                while (ogg_stream_pageout(&stream, &page) != 0)
                    AppendPage(page, out);
            }
        }
        if (ogg_stream_eos(&stream) == 0)
            return;
        ogg_page page{};
        while (ogg_stream_flush(&stream, &page) != 0)
            AppendPage(page, out);
    }

    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool commentReady = false;
    bool analysisReady = false;
    bool streamReady = false;
    int channels = 0;
    Bytes out;
};

OggVorbisWriter::OggVorbisWriter() = default;
// Defined here, where State is complete, so that m_state can be destroyed.
OggVorbisWriter::~OggVorbisWriter() = default;

bool OggVorbisWriter::Start(const VorbisSettings& settings)
{
    // Refuses a second Start while a stream is open; after Finish the writer can start again.
    if (m_state || settings.channels <= 0 || settings.rate <= 0)
        return false;
    // Kept local until all steps succeed, so a failed Start leaves m_state empty.
    auto state = std::make_unique<State>();
    if (vorbis_encode_init_vbr(&state->info, settings.channels, settings.rate, settings.quality) !=
        0)
        return false;
    vorbis_comment_init(&state->comment);
    state->commentReady = true;
    vorbis_comment_add_tag(&state->comment, "ENCODER", settings.encoder.c_str());
    if (vorbis_analysis_init(&state->dsp, &state->info) != 0)
        return false;
    vorbis_block_init(&state->dsp, &state->block);
    state->analysisReady = true;
    ogg_stream_init(&state->stream, kSerial);
    state->streamReady = true;
    state->channels = settings.channels;

    ogg_packet header{};
    ogg_packet comments{};
    ogg_packet codebooks{};
    vorbis_analysis_headerout(&state->dsp, &state->comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&state->stream, &header);
    ogg_stream_packetin(&state->stream, &comments);
    ogg_stream_packetin(&state->stream, &codebooks);
    // The audio starts on a page of its own, as the format asks.
    ogg_page page{};
    while (ogg_stream_flush(&state->stream, &page) != 0)
        AppendPage(page, state->out);
    m_state = std::move(state);
    return true;
}

void OggVorbisWriter::Write(const float* interleaved, long frames)
{
    if (!m_state)
        return;
    const int channels = m_state->channels;
    for (long first = 0; first < frames; first += kFramesPerWrite) {
        // 2500 frames go in as 1024, 1024 and 452. The count is never 0 here, which matters
        // because a count of 0 tells the encoder that the stream has ended.
        const long count = std::min(kFramesPerWrite, frames - first);
        float** buffer = vorbis_analysis_buffer(&m_state->dsp, static_cast<int>(count));
        const float* source = interleaved + first * channels;
        for (long i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = source[i * channels + c];
        vorbis_analysis_wrote(&m_state->dsp, static_cast<int>(count));
        m_state->Drain();
    }
}

Bytes OggVorbisWriter::Finish()
{
    if (!m_state)
        return {};
    vorbis_analysis_wrote(&m_state->dsp, 0); // marks the end of the stream
    m_state->Drain();
    Bytes out = std::move(m_state->out);
    m_state.reset();
    return out;
}

Bytes OggVorbis(const float* interleaved, long frames, const VorbisSettings& settings)
{
    OggVorbisWriter writer;
    // Zero frames are accepted and give a stream with headers but no samples.
    if (frames < 0 || !writer.Start(settings))
        return {};
    writer.Write(interleaved, frames);
    return writer.Finish();
}

} // namespace KAV::datamaker
