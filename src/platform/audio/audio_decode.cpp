#include "platform/audio/audio_decode.h"

#include "platform/base/log.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pellomar {

namespace {

constexpr std::size_t kMaxDecodedValues = std::size_t(48000) * 2 * 60 * 30; // half an hour of stereo at 48 kHz

std::uint32_t le32(const std::byte* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const std::byte* p) { return std::uint16_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8); }
bool tagIs(const std::byte* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

std::unique_ptr<AudioClip> decodeWav(std::string_view name, std::span<const std::byte> b) {
    auto fail = [&](const char* why) {
        logError("audio: {}: {}", name, why);
        return std::unique_ptr<AudioClip>();
    };
    int format = 0, channels = 0, rate = 0, bits = 0;
    const std::byte* data = nullptr;
    std::size_t dataSize = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::byte* chunk = b.data() + at;
        std::size_t size = le32(chunk + 4);
        std::size_t body = at + 8;
        std::size_t available = b.size() - body;
        if (tagIs(chunk, "fmt ")) {
            if (size < 16 || size > available) return fail("damaged format chunk");
            format = le16(chunk + 8);
            channels = le16(chunk + 10);
            rate = static_cast<int>(le32(chunk + 12));
            bits = le16(chunk + 22);
            if (format == 0xFFFE && size >= 26) format = le16(chunk + 32); // extensible: the sub-format's code
        } else if (tagIs(chunk, "data")) {
            data = chunk + 8;
            dataSize = std::min(size, available); // a cut-off file keeps what arrived
            break;
        }
        if (size > available) break;
        at = body + size + (size & 1);
    }
    if (!data) return fail("no sound data");
    if (channels < 1 || channels > 16 || rate < 1000 || rate > 384000) return fail("unsupported layout");
    bool isFloat = format == 3 && bits == 32;
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat)
        return fail("unsupported sample format");
    int bytesPer = bits / 8;
    std::size_t frames = dataSize / (static_cast<std::size_t>(bytesPer) * channels);
    int outChannels = std::min(channels, 2);
    if (frames * outChannels > kMaxDecodedValues) return fail("too long");
    std::vector<float> out(frames * outChannels);
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < outChannels; ++c) {
            const std::byte* p = data + (f * channels + c) * bytesPer;
            float v = 0;
            if (isFloat) std::memcpy(&v, p, 4);
            else if (bits == 8) v = (float(std::uint8_t(p[0])) - 128.f) / 128.f;
            else if (bits == 16) v = float(std::int16_t(le16(p))) / 32768.f;
            else if (bits == 24) v = float(std::int32_t(le32(p - 1) & 0xFFFFFF00u) >> 8) / 8388608.f;
            else v = float(double(std::int32_t(le32(p))) / 2147483648.0);
            out[f * outChannels + c] = std::isfinite(v) ? v : 0.f;
        }
    return AudioClip::fromSamples(std::string(name), std::move(out), outChannels, rate);
}

struct MemoryReader {
    std::span<const std::byte> bytes;
    std::size_t at = 0;

    static int read(void* self, std::uint8_t* buf, int size) {
        auto& r = *static_cast<MemoryReader*>(self);
        std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), r.bytes.size() - r.at);
        if (n == 0) return AVERROR_EOF;
        std::memcpy(buf, r.bytes.data() + r.at, n);
        r.at += n;
        return static_cast<int>(n);
    }
    static std::int64_t seek(void* self, std::int64_t offset, int whence) {
        auto& r = *static_cast<MemoryReader*>(self);
        std::int64_t size = static_cast<std::int64_t>(r.bytes.size());
        if (whence == AVSEEK_SIZE) return size;
        std::int64_t base = (whence & 3) == SEEK_CUR ? static_cast<std::int64_t>(r.at) : (whence & 3) == SEEK_END ? size : 0;
        std::int64_t to = base + offset;
        if (to < 0 || to > size) return -1;
        r.at = static_cast<std::size_t>(to);
        return to;
    }
};

/// Decodes compressed audio with FFmpeg from memory, forcing the demuxer that the sniffing chose.
std::unique_ptr<AudioClip> decodeCompressed(std::string_view name, std::span<const std::byte> bytes,
                                            const char* demuxer) {
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_QUIET); // our own line names the file; the decoder's notes are noise
        return true;
    }();
    (void)quiet;
    MemoryReader reader{bytes};
    constexpr int kBufferSize = 32768;
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kBufferSize));
    AVIOContext* io = avio_alloc_context(buffer, kBufferSize, 0, &reader, &MemoryReader::read, nullptr,
                                         &MemoryReader::seek);
    AVFormatContext* fmt = avformat_alloc_context();
    fmt->pb = io;
    fmt->flags |= AVFMT_FLAG_CUSTOM_IO;
    AVCodecContext* codec = nullptr;
    SwrContext* swr = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    std::vector<float> out;
    int outChannels = 0, rate = 0;
    bool ok = false;
    const char* why = "not a sound file";

    [&] {
        if (avformat_open_input(&fmt, nullptr, av_find_input_format(demuxer), nullptr) < 0) {
            fmt = nullptr; // freed by the failed open
            return;
        }
        if (avformat_find_stream_info(fmt, nullptr) < 0) {
            why = "no stream info";
            return;
        }
        const AVCodec* decoder = nullptr;
        int stream = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
        if (stream < 0 || !decoder) {
            why = "no audio stream";
            return;
        }
        codec = avcodec_alloc_context3(decoder);
        if (avcodec_parameters_to_context(codec, fmt->streams[stream]->codecpar) < 0) return;
        if (avcodec_open2(codec, decoder, nullptr) < 0) return;
        rate = codec->sample_rate;
        int inChannels = codec->ch_layout.nb_channels;
        if (rate < 1000 || inChannels < 1) return;
        outChannels = std::min(inChannels, 2);
        AVChannelLayout outLayout;
        av_channel_layout_default(&outLayout, outChannels);
        if (swr_alloc_set_opts2(&swr, &outLayout, AV_SAMPLE_FMT_FLT, rate, &codec->ch_layout, codec->sample_fmt,
                                rate, 0, nullptr) < 0 ||
            swr_init(swr) < 0)
            return;
        why = "damaged or cut off";
        auto drain = [&]() -> bool {
            while (avcodec_receive_frame(codec, frame) == 0) {
                std::size_t at = out.size();
                int room = swr_get_out_samples(swr, frame->nb_samples);
                if (room < 0 || at + std::size_t(room) * outChannels > kMaxDecodedValues) return false;
                out.resize(at + std::size_t(room) * outChannels);
                auto* dst = reinterpret_cast<std::uint8_t*>(out.data() + at);
                int got = swr_convert(swr, &dst, room, const_cast<const std::uint8_t**>(frame->extended_data),
                                      frame->nb_samples);
                out.resize(at + std::size_t(std::max(got, 0)) * outChannels);
                av_frame_unref(frame);
            }
            return true;
        };
        int decoded = 0;
        while (av_read_frame(fmt, packet) >= 0) {
            if (packet->stream_index == stream) {
                if (avcodec_send_packet(codec, packet) == 0) ++decoded;
                if (!drain()) return;
            }
            av_packet_unref(packet);
        }
        avcodec_send_packet(codec, nullptr);
        if (!drain()) return;
        ok = decoded > 0 && !out.empty();
    }();

    av_frame_free(&frame);
    av_packet_free(&packet);
    swr_free(&swr);
    avcodec_free_context(&codec);
    if (fmt) avformat_close_input(&fmt);
    else avformat_free_context(fmt);
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
    if (!ok) {
        logError("audio: {}: {}", name, why);
        return nullptr;
    }
    for (float& v : out)
        if (!std::isfinite(v)) v = 0;
    return AudioClip::fromSamples(std::string(name), std::move(out), outChannels, rate);
}

} // namespace

AudioFormat sniffAudio(std::span<const std::byte> b) {
    auto at = [&](std::size_t i) { return i < b.size() ? static_cast<unsigned>(b[i]) : 0u; };
    if (b.size() >= 12 && tagIs(b.data(), "RIFF") && tagIs(b.data() + 8, "WAVE")) return AudioFormat::Wav;
    if (b.size() >= 4 && tagIs(b.data(), "OggS")) return AudioFormat::Ogg;
    if (b.size() >= 3 && at(0) == 'I' && at(1) == 'D' && at(2) == '3') return AudioFormat::Mp3;
    // An MPEG audio frame header: eleven sync bits, then a layer other than the reserved one.
    if (b.size() >= 4 && at(0) == 0xFF && (at(1) & 0xE0) == 0xE0 && (at(1) & 0x06) != 0 && (at(2) & 0xF0) != 0xF0)
        return AudioFormat::Mp3;
    return AudioFormat::Unknown;
}

std::unique_ptr<AudioClip> decodeAudio(std::string_view name, std::span<const std::byte> bytes) {
    switch (sniffAudio(bytes)) {
    case AudioFormat::Wav: return decodeWav(name, bytes);
    case AudioFormat::Mp3: return decodeCompressed(name, bytes, "mp3");
    case AudioFormat::Ogg: return decodeCompressed(name, bytes, "ogg");
    case AudioFormat::Unknown: break;
    }
    logError("audio: {}: not a WAV, MP3 or Ogg file", name);
    return nullptr;
}

std::vector<std::byte> encodeWav(const PcmData& pcm) {
    std::size_t values = pcm.samples.size();
    std::uint32_t dataBytes = static_cast<std::uint32_t>(values * 2);
    std::vector<std::byte> out(44 + dataBytes);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = std::byte(v >> (8 * i));
    };
    auto put16 = [&](std::size_t at, std::uint16_t v) {
        out[at] = std::byte(v);
        out[at + 1] = std::byte(v >> 8);
    };
    std::memcpy(out.data(), "RIFF", 4);
    put32(4, 36 + dataBytes);
    std::memcpy(out.data() + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);
    put16(22, static_cast<std::uint16_t>(pcm.channels));
    put32(24, static_cast<std::uint32_t>(pcm.sampleRate));
    put32(28, static_cast<std::uint32_t>(pcm.sampleRate * pcm.channels * 2));
    put16(32, static_cast<std::uint16_t>(pcm.channels * 2));
    put16(34, 16);
    std::memcpy(out.data() + 36, "data", 4);
    put32(40, dataBytes);
    for (std::size_t i = 0; i < values; ++i) {
        float v = std::clamp(pcm.samples[i], -1.f, 1.f);
        put16(44 + 2 * i, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767.f))));
    }
    return out;
}

void registerAudioAssets() {
    AssetKinds::global().add<AudioClip>("audio", [](std::string_view path, std::span<const std::byte> bytes) {
        std::unique_ptr<Asset> clip = decodeAudio(path, bytes);
        return clip;
    });
}

} // namespace pellomar
