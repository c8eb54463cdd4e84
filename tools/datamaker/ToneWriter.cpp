#include "tools/datamaker/ToneWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

namespace KAV::datamaker {

namespace {

constexpr int kSerial = 0x4B4156; // fixed, so the output is reproducible
constexpr long kFramesPerWrite = 1024;
constexpr double kTwoPi = 6.283185307179586476925;

// The encoder's state, torn down in the reverse order of its set-up.
class VorbisEncoder {
public:
    VorbisEncoder() { vorbis_info_init(&info_); }
    ~VorbisEncoder()
    {
        if (streamReady_)
            ogg_stream_clear(&stream_);
        if (analysisReady_) {
            vorbis_block_clear(&block_);
            vorbis_dsp_clear(&dsp_);
        }
        if (commentReady_)
            vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    bool Start(const ToneSpec& tone, Bytes& out)
    {
        if (vorbis_encode_init_vbr(&info_, tone.channels, tone.rate, tone.quality) != 0)
            return false;
        vorbis_comment_init(&comment_);
        commentReady_ = true;
        vorbis_comment_add_tag(&comment_, "ENCODER", "kav datamaker");
        if (vorbis_analysis_init(&dsp_, &info_) != 0)
            return false;
        vorbis_block_init(&dsp_, &block_);
        analysisReady_ = true;
        ogg_stream_init(&stream_, kSerial);
        streamReady_ = true;

        ogg_packet header{};
        ogg_packet comments{};
        ogg_packet codebooks{};
        vorbis_analysis_headerout(&dsp_, &comment_, &header, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &header);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // The audio starts on a page of its own, as the format asks.
        ogg_page page{};
        while (ogg_stream_flush(&stream_, &page) != 0)
            AppendPage(page, out);
        return true;
    }

    // Hands `frames` frames to the encoder (0 marks the end) and collects the pages.
    void Write(const ToneSpec& tone, long firstFrame, long frames, Bytes& out)
    {
        if (frames > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(frames));
            for (long i = 0; i < frames; ++i) {
                const double t = static_cast<double>(firstFrame + i) / tone.rate;
                const auto sample =
                    static_cast<float>(tone.amplitude * std::sin(kTwoPi * tone.hz * t));
                for (int c = 0; c < tone.channels; ++c)
                    buffer[c][i] = sample;
            }
        }
        vorbis_analysis_wrote(&dsp_, static_cast<int>(frames));
        Drain(out);
    }

private:
    void Drain(Bytes& out)
    {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet{};
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page{};
                while (ogg_stream_pageout(&stream_, &page) != 0)
                    AppendPage(page, out);
            }
        }
        if (ogg_stream_eos(&stream_) == 0)
            return;
        ogg_page page{};
        while (ogg_stream_flush(&stream_, &page) != 0)
            AppendPage(page, out);
    }

    static void AppendPage(const ogg_page& page, Bytes& out)
    {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }

    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state dsp_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
    bool commentReady_ = false;
    bool analysisReady_ = false;
    bool streamReady_ = false;
};

} // namespace

Bytes OggTone(const ToneSpec& tone)
{
    if (!(tone.seconds >= 0.0) || tone.rate <= 0 || tone.channels <= 0 || !std::isfinite(tone.hz))
        return {};
    const double frameCount = std::round(tone.seconds * tone.rate);
    if (frameCount > 1e9)
        return {};
    const auto frames = static_cast<long>(frameCount);

    Bytes out;
    VorbisEncoder encoder;
    if (!encoder.Start(tone, out))
        return {};
    for (long first = 0; first < frames; first += kFramesPerWrite)
        encoder.Write(tone, first, std::min(kFramesPerWrite, frames - first), out);
    encoder.Write(tone, frames, 0, out);
    return out;
}

} // namespace KAV::datamaker
