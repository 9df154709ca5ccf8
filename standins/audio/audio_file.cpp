/*
 * Decodes a sound file into interleaved floats through FFmpeg, and writes mono 16-bit WAV files
 * through stdio. Decoding runs demuxer, decoder and resampler in turn, then empties the last two
 * of what they still hold. The writer puts a header down at open, appends samples behind it, and
 * rewrites it in place on sync and close from the running frame count. A failed sample write stops
 * further samples and header updates until the next open.
 */
#include "audio_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>

namespace pellomar::audio {

namespace {
/// Lengths past this are not trusted to size a buffer before decoding.
constexpr int64_t kLongestReservedSeconds = 60 * 60;
} // namespace

std::optional<DecodedSound> decodeSoundFile(const std::string& path, int rate, int channels) {
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) return std::nullopt;
    std::optional<DecodedSound> result;
    AVCodecContext* codec = nullptr;
    SwrContext* swr = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // Runs once; each `break` leaves for the shared cleanup below, with `result` still empty.
    do {
        if (avformat_find_stream_info(format, nullptr) < 0) break;
        int stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        if (stream < 0) break;
        const AVCodec* decoder = avcodec_find_decoder(format->streams[stream]->codecpar->codec_id);
        if (!decoder) break;
        codec = avcodec_alloc_context3(decoder);
        if (!codec || avcodec_parameters_to_context(codec, format->streams[stream]->codecpar) < 0) break;
        if (avcodec_open2(codec, decoder, nullptr) < 0) break;
        AVChannelLayout outLayout;
        av_channel_layout_default(&outLayout, channels);
        // A decoder that reports no channels is taken as mono, since the converter needs an input
        // layout.
        if (codec->ch_layout.nb_channels == 0) av_channel_layout_default(&codec->ch_layout, 1);
        if (swr_alloc_set_opts2(&swr, &outLayout, AV_SAMPLE_FMT_FLT, rate, &codec->ch_layout, codec->sample_fmt,
                                codec->sample_rate, 0, nullptr) < 0 ||
            swr_init(swr) < 0)
            break;
        DecodedSound sound;
        sound.rate = rate;
        sound.channels = channels;
        // Room for the length the file declares (a little over), so that a long track is not grown by doubling and
        // copied on the way; an undeclared or absurd length grows as it comes.
        if (const int64_t declared = format->streams[stream]->duration != AV_NOPTS_VALUE
                                         ? av_rescale_q(format->streams[stream]->duration,
                                                        format->streams[stream]->time_base, AVRational{1, rate})
                                         : av_rescale(format->duration, rate, AV_TIME_BASE);
            declared > 0 && declared < int64_t(rate) * kLongestReservedSeconds)
            sound.samples.reserve(size_t(declared + rate / 10) * size_t(channels));
        bool bad = false;
        // Takes every frame the decoder has ready, as one packet may yield none or several. A
        // failed conversion sets `bad`, which ends the reading loop.
        auto drain = [&]() {
            while (avcodec_receive_frame(codec, frame) >= 0) {
                int room = int(swr_get_out_samples(swr, frame->nb_samples));
                size_t start = sound.samples.size();
                // `room` is an upper bound that includes samples held in the converter; the buffer
                // is cut to the real count afterwards. 1024 frames from 44100 to 48000 Hz make
                // about 1115. `out` must be taken after this resize, which may move the buffer.
                sound.samples.resize(start + size_t(room) * channels);
                uint8_t* out = reinterpret_cast<uint8_t*>(sound.samples.data() + start);
                int got =
                    swr_convert(swr, &out, room, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
                if (got < 0) {
                    bad = true;
                    got = 0;
                }
                sound.samples.resize(start + size_t(got) * channels);
                av_frame_unref(frame);
            }
        };
        while (!bad && av_read_frame(format, packet) >= 0) {
            // A packet the decoder refuses is passed over, so one damaged packet doesn't lose the
            // whole sound.
            if (packet->stream_index == stream && avcodec_send_packet(codec, packet) >= 0) drain();
            av_packet_unref(packet);
        }
        // A null packet tells the decoder that the input has ended, so it hands out the frames it
        // was holding back.
        avcodec_send_packet(codec, nullptr);
        drain();
        // Flush the converter's tail.
        int room = int(swr_get_out_samples(swr, 0));
        if (room > 0) {
            size_t start = sound.samples.size();
            sound.samples.resize(start + size_t(room) * channels);
            uint8_t* out = reinterpret_cast<uint8_t*>(sound.samples.data() + start);
            int got = std::max(0, swr_convert(swr, &out, room, nullptr, 0));
            sound.samples.resize(start + size_t(got) * channels);
        }
        // After a failed conversion the whole sound is dropped rather than returned with a gap.
        if (!bad) {
            // A buffer grown by doubling gives its spare half back; one sized from the declared length is kept.
            if (sound.samples.capacity() > sound.samples.size() + sound.samples.size() / 4) sound.samples.shrink_to_fit();
            result = std::move(sound);
        }
    } while (false);
    // Reached from every `break`, so `codec` and `swr` may still be null; the FFmpeg free
    // functions accept that.
    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&swr);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    return result;
}

WavWriter::~WavWriter() { close(); }

bool WavWriter::open(const std::string& path, int sampleRate) {
    // Finishes a file still open from an earlier call before its handle is replaced.
    close();
    file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    path_ = path;
    rate = sampleRate;
    // Must be reset before writeHeader, which takes the data length from it.
    written = 0;
    failed = false;
    return writeHeader();
}

bool WavWriter::writeHeader() {
    auto u32 = [&](uint32_t v) { std::fwrite(&v, 4, 1, file); };
    auto u16 = [&](uint16_t v) { std::fwrite(&v, 2, 1, file); };
    uint32_t bytes = uint32_t(std::min<uint64_t>(written * 2, 0xFFFFFFF0u));
    std::fseek(file, 0, SEEK_SET);
    std::fwrite("RIFF", 1, 4, file);
    // 36 is what follows this field before the samples: 4 bytes of "WAVE", 24 of format chunk, 8
    // of data chunk header. 1000 frames give 2000 data bytes and 2036 here.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, file);
    // The format chunk's 16 bytes: PCM, one channel, frame rate, bytes per second (88200 at 44100
    // Hz), bytes per frame, bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(uint32_t(rate));
    u32(uint32_t(rate * 2));
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, file);
    u32(bytes);
    bool ok = std::ferror(file) == 0;
    // Back to the end, or the next samples would overwrite those after the header.
    std::fseek(file, 0, SEEK_END);
    return ok;
}

bool WavWriter::write(const float* samples, size_t count) {
    if (!file || failed) return false;
    int16_t block[1024];
    while (count > 0) {
        size_t n = std::min<size_t>(count, 1024);
        // The clamp keeps loud samples from overflowing 16 bits: 1.5 becomes 32767, while 0.5
        // becomes 16384.
        for (size_t i = 0; i < n; ++i) block[i] = int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767));
        if (std::fwrite(block, 2, n, file) != n) {
            failed = true;
            return false;
        }
        // Counts only blocks written in full, so the header doesn't claim part of a failed one.
        written += n;
        samples += n;
        count -= n;
    }
    return true;
}

bool WavWriter::sync() {
    if (!file) return false;
    bool ok = !failed && writeHeader();
    // The flush comes first in the condition so that it runs even when the header failed.
    return std::fflush(file) == 0 && ok;
}

bool WavWriter::close() {
    // Nothing open counts as success, which lets open and the destructor call this freely.
    if (!file) return true;
    bool ok = !failed && writeHeader();
    // fclose stands before `ok` so that the handle is released even after an earlier failure.
    ok = std::fclose(file) == 0 && ok;
    file = nullptr;
    return ok;
}

} // namespace pellomar::audio
