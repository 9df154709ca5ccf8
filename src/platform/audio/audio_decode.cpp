#include "platform/audio/audio_decode.h"

#include "platform/base/log.h"
#include "platform/video/ffmpeg_library.h"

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
        std::int64_t base = (whence & 3) == SEEK_CUR   ? static_cast<std::int64_t>(r.at)
                            : (whence & 3) == SEEK_END ? size
                                                       : 0;
        std::int64_t to = base + offset;
        if (to < 0 || to > size) return -1;
        r.at = static_cast<std::size_t>(to);
        return to;
    }
};

/// The FFmpeg objects of one decode from memory, freed together, and the float samples they give.
class MemoryDecode {
public:
    explicit MemoryDecode(std::span<const std::byte> bytes) : reader_{bytes} {
        constexpr int kBufferSize = 32768;
        auto* buffer = static_cast<std::uint8_t*>(ff::av_malloc(kBufferSize));
        io_ =
            ff::avio_alloc_context(buffer, kBufferSize, 0, &reader_, &MemoryReader::read, nullptr, &MemoryReader::seek);
        fmt_ = ff::avformat_alloc_context();
        fmt_->pb = io_;
        fmt_->flags |= AVFMT_FLAG_CUSTOM_IO;
    }
    MemoryDecode(const MemoryDecode&) = delete;
    ~MemoryDecode() {
        ff::av_frame_free(&frame_);
        ff::av_packet_free(&packet_);
        ff::swr_free(&swr_);
        ff::avcodec_free_context(&codec_);
        if (fmt_) ff::avformat_close_input(&fmt_);
        else ff::avformat_free_context(fmt_);
        if (io_) ff::av_freep(&io_->buffer);
        ff::avio_context_free(&io_);
    }

    /// Opens the audio stream with the demuxer given and a converter to float with at most two channels; null once
    /// ready, else why not.
    const char* open(const char* demuxer) {
        if (ff::avformat_open_input(&fmt_, nullptr, ff::av_find_input_format(demuxer), nullptr) < 0) {
            fmt_ = nullptr; // freed by the failed open
            return "not a sound file";
        }
        if (ff::avformat_find_stream_info(fmt_, nullptr) < 0) return "no stream info";
        const AVCodec* decoder = nullptr;
        stream_ = ff::av_find_best_stream(fmt_, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
        if (stream_ < 0 || !decoder) return "no audio stream";
        const char* unreadable = "not a sound file";
        codec_ = ff::avcodec_alloc_context3(decoder);
        if (ff::avcodec_parameters_to_context(codec_, fmt_->streams[stream_]->codecpar) < 0) return unreadable;
        if (ff::avcodec_open2(codec_, decoder, nullptr) < 0) return unreadable;
        rate_ = codec_->sample_rate;
        const int inChannels = codec_->ch_layout.nb_channels;
        if (rate_ < 1000 || inChannels < 1) return unreadable;
        channels_ = std::min(inChannels, 2);
        AVChannelLayout outLayout;
        ff::av_channel_layout_default(&outLayout, channels_);
        if (ff::swr_alloc_set_opts2(&swr_, &outLayout, AV_SAMPLE_FMT_FLT, rate_, &codec_->ch_layout, codec_->sample_fmt,
                                    rate_, 0, nullptr) < 0 ||
            ff::swr_init(swr_) < 0)
            return unreadable;
        return nullptr;
    }

    /// Decodes every packet of the stream; false when nothing came out or the sound grew past the limit.
    bool decodeAll() {
        int decoded = 0;
        while (ff::av_read_frame(fmt_, packet_) >= 0) {
            if (packet_->stream_index == stream_) {
                if (ff::avcodec_send_packet(codec_, packet_) == 0) ++decoded;
                if (!drain()) return false;
            }
            ff::av_packet_unref(packet_);
        }
        ff::avcodec_send_packet(codec_, nullptr);
        return drain() && decoded > 0 && !out_.empty();
    }

    std::vector<float>& samples() { return out_; }
    int channels() const { return channels_; }
    int rate() const { return rate_; }

private:
    /// Converts the frames the decoder has ready; false once the sound would grow past the limit.
    bool drain() {
        while (ff::avcodec_receive_frame(codec_, frame_) == 0) {
            const std::size_t at = out_.size();
            const int room = ff::swr_get_out_samples(swr_, frame_->nb_samples);
            if (room < 0 || at + std::size_t(room) * channels_ > kMaxDecodedValues) return false;
            out_.resize(at + std::size_t(room) * channels_);
            auto* dst = reinterpret_cast<std::uint8_t*>(out_.data() + at);
            const int got = ff::swr_convert(swr_, &dst, room, const_cast<const std::uint8_t**>(frame_->extended_data),
                                            frame_->nb_samples);
            out_.resize(at + std::size_t(std::max(got, 0)) * channels_);
            ff::av_frame_unref(frame_);
        }
        return true;
    }

    MemoryReader reader_;
    AVIOContext* io_ = nullptr;
    AVFormatContext* fmt_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    SwrContext* swr_ = nullptr;
    AVPacket* packet_ = ff::av_packet_alloc();
    AVFrame* frame_ = ff::av_frame_alloc();
    int stream_ = -1;
    int channels_ = 0, rate_ = 0;
    std::vector<float> out_;
};

/// Decodes compressed audio with FFmpeg from memory, forcing the demuxer that the sniffing chose.
std::unique_ptr<AudioClip> decodeCompressed(std::string_view name, std::span<const std::byte> bytes,
                                            const char* demuxer) {
    if (!ff::available()) {
        logError("audio: {}: the media libraries are missing", name);
        return nullptr;
    }
    static const bool quiet = [] {
        ff::av_log_set_level(AV_LOG_QUIET); // our own line names the file; the decoder's notes are noise
        return true;
    }();
    (void)quiet;
    MemoryDecode decode(bytes);
    const char* why = decode.open(demuxer);
    if (!why && !decode.decodeAll()) why = "damaged or cut off";
    if (why) {
        logError("audio: {}: {}", name, why);
        return nullptr;
    }
    std::vector<float>& out = decode.samples();
    for (float& v : out)
        if (!std::isfinite(v)) v = 0;
    return AudioClip::fromSamples(std::string(name), std::move(out), decode.channels(), decode.rate());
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
