/*
 * Turns sound files into clips, and samples back into WAV. `decodeAudio` picks a path by the first
 * bytes: WAV is parsed here by hand, while MP3 and Ogg go through libsndfile, which reads the
 * bytes in memory through the `MemoryFile` callbacks. Both paths keep at most two channels,
 * replace non-finite values with silence, cap the decoded length and finish in
 * `AudioClip::fromSamples`. A refusal logs the name and gives null.
 */
#include "platform/audio/audio_decode.h"

#include "platform/base/log.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pellomar {

namespace {

// Counts output floats over both channels, 172,800,000 of them or about 691 MB, so a mono sound at
// 48 kHz may run a full hour.
constexpr std::size_t kMaxDecodedValues = std::size_t(48000) * 2 * 60 * 30; // half an hour of stereo at 48 kHz

// Joined by shifts, so neither host byte order nor alignment matters: 44 AC 00 00 gives 44100. The
// caller must have four bytes at `p`.
std::uint32_t le32(const std::byte* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const std::byte* p) { return std::uint16_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8); }
bool tagIs(const std::byte* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// Walks the RIFF chunks up to the sound data. It relies on the 12-byte header that `sniffAudio`
// has checked, and the format chunk must come before the data chunk, since the walk ends there.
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
        // Chunks are padded to an even length: a body of 5 bytes is followed by one filler byte,
        // so the next chunk starts 6 bytes on.
        at = body + size + (size & 1);
    }
    if (!data) return fail("no sound data");
    // Also turns away a file with no format chunk before its data, as the zeros are still in
    // place, and a rate that became negative in the cast to int.
    if (channels < 1 || channels > 16 || rate < 1000 || rate > 384000) return fail("unsupported layout");
    bool isFloat = format == 3 && bits == 32;
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat)
        return fail("unsupported sample format");
    int bytesPer = bits / 8;
    // Whole frames only; the checks above keep the divisor over zero. 1003 bytes of 16-bit stereo
    // give 250 frames.
    std::size_t frames = dataSize / (static_cast<std::size_t>(bytesPer) * channels);
    int outChannels = std::min(channels, 2);
    if (frames * outChannels > kMaxDecodedValues) return fail("too long");
    std::vector<float> out(frames * outChannels);
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < outChannels; ++c) {
            const std::byte* p = data + (f * channels + c) * bytesPer;
            float v = 0;
            // Integers are scaled to the range -1 to 1; 8-bit samples are unsigned, with silence
            // at 128. For 24 bits the load starts one byte early and masks that byte off, so the
            // sample fills the top three bytes and the shift brings its sign down: 00 00 80
            // becomes 0x80000000, then -8388608, then -1. The byte before the first sample belongs
            // to the chunk header, so it can be read.
            if (isFloat) std::memcpy(&v, p, 4);
            else if (bits == 8) v = (float(std::uint8_t(p[0])) - 128.f) / 128.f;
            else if (bits == 16) v = float(std::int16_t(le16(p))) / 32768.f;
            else if (bits == 24) v = float(std::int32_t(le32(p - 1) & 0xFFFFFF00u) >> 8) / 8388608.f;
            else v = float(double(std::int32_t(le32(p))) / 2147483648.0);
            out[f * outChannels + c] = std::isfinite(v) ? v : 0.f;
        }
    return AudioClip::fromSamples(std::string(name), std::move(out), outChannels, rate);
}

/// Bytes in memory, read as a file by the sound file library.
struct MemoryFile {
    // Borrowed, so the buffer must outlive the library's handle. `at` stays between 0 and the
    // size: `seek` refuses a target outside and `read` advances only by what it copied.
    std::span<const std::byte> bytes;
    sf_count_t at = 0;

    static MemoryFile& of(void* self) { return *static_cast<MemoryFile*>(self); }
    static sf_count_t length(void* self) { return static_cast<sf_count_t>(of(self).bytes.size()); }
    static sf_count_t seek(sf_count_t offset, int whence, void* self) {
        MemoryFile& f = of(self);
        const sf_count_t size = length(self);
        const sf_count_t base = whence == SEEK_CUR ? f.at : whence == SEEK_END ? size : 0;
        const sf_count_t to = base + offset;
        if (to < 0 || to > size) return -1;
        return f.at = to;
    }
    static sf_count_t read(void* out, sf_count_t count, void* self) {
        MemoryFile& f = of(self);
        // The inner max keeps the upper bound from falling below the lower, which `std::clamp`
        // requires. With 10 bytes left, a request for 64 copies 10.
        const sf_count_t n = std::clamp<sf_count_t>(length(self) - f.at, 0, std::max<sf_count_t>(count, 0));
        std::memcpy(out, f.bytes.data() + f.at, static_cast<std::size_t>(n));
        f.at += n;
        return n;
    }
    static sf_count_t write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t tell(void* self) { return of(self).at; }
};

SF_VIRTUAL_IO memoryFileCalls = {&MemoryFile::length, &MemoryFile::seek, &MemoryFile::read, &MemoryFile::write,
                                 &MemoryFile::tell};

/// Decodes MP3 or Ogg from memory with the sound file library, a small one that the program loads at its start anyway
/// (the sound server's client links it): a game's sounds never wait for the media libraries, a long load kept for
/// films.
std::unique_ptr<AudioClip> decodeCompressed(std::string_view name, std::span<const std::byte> bytes) {
    auto fail = [&](const char* why) {
        logError("audio: {}: {}", name, why);
        return std::unique_ptr<AudioClip>();
    };
    // Declared before `sound`, so it is still alive when `sf_close` runs.
    MemoryFile file{bytes};
    SF_INFO info{};
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> sound(sf_open_virtual(&memoryFileCalls, SFM_READ, &info, &file),
                                                      &sf_close);
    if (!sound) return fail("not a sound file");
    if (info.channels < 1 || info.channels > 16 || info.samplerate < 1000 || info.samplerate > 384000)
        return fail("unsupported layout");
    const int channels = std::min(info.channels, 2);
    std::vector<float> out;
    // Room for the length the file declares, when it is believable; a cut-off file declares more than it holds.
    if (info.frames > 0 && std::size_t(info.frames) * channels <= kMaxDecodedValues)
        out.reserve(std::size_t(info.frames) * channels);
    constexpr sf_count_t kBlockFrames = 4096;
    // Sized for the file's own channel count, since libsndfile delivers whole frames. With six
    // channels, frame 1 starts at index 6 and only values 6 and 7 are kept.
    std::vector<float> block(std::size_t(kBlockFrames) * info.channels);
    for (sf_count_t got; (got = sf_readf_float(sound.get(), block.data(), kBlockFrames)) > 0;) {
        // Tested for each block before it is appended, because the declared length only guides the
        // reservation above.
        if (out.size() + std::size_t(got) * channels > kMaxDecodedValues) return fail("too long");
        for (sf_count_t f = 0; f < got; ++f)
            for (int c = 0; c < channels; ++c) {
                const float v = block[std::size_t(f) * info.channels + c];
                out.push_back(std::isfinite(v) ? v : 0.f);
            }
    }
    if (out.empty()) return fail("damaged or cut off");
    return AudioClip::fromSamples(std::string(name), std::move(out), channels, info.samplerate);
}

} // namespace

// Tries the text signatures before the bare frame header, which rests on a few bits. `at` gives 0
// past the end. FF FB 90 passes: the sync bits are set, the layer mask leaves 2 and the bitrate
// index is 9. FF F1 fails, as its layer bits are 0; a bitrate index of 15 is invalid and is
// refused too.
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
    case AudioFormat::Mp3: return decodeCompressed(name, bytes);
    case AudioFormat::Ogg: return decodeCompressed(name, bytes);
    case AudioFormat::Unknown: break;
    }
    logError("audio: {}: not a WAV, MP3 or Ogg file", name);
    return nullptr;
}

// Writes a 44-byte header, then two bytes per value. For one stereo frame `dataBytes` is 4, the
// result is 48 bytes long and the RIFF size is 40, as that field leaves out the first 8 bytes.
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
        // Clamped before scaling, since 1.5 would give 49151, beyond 16 signed bits. The factor
        // 32767 keeps +1 in range, and -1 becomes -32767.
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
