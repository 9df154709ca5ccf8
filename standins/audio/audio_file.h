// Sound files of the audio library: any format FFmpeg reads, decoded to float; 16-bit PCM WAV written as it comes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace pellomar::audio {

struct DecodedSound {
    std::vector<float> samples; // interleaved
    int rate = 0;
    int channels = 0;
    double seconds() const { return rate && channels ? double(samples.size()) / channels / rate : 0; }
};

/// Decodes a whole file to `channels` channels at `rate`; nothing when the file is missing or unreadable.
std::optional<DecodedSound> decodeSoundFile(const std::string& path, int rate, int channels);

/// A mono 16-bit WAV file written block by block; the header is brought up to date on `close`.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool open(const std::string& path, int rate);
    bool isOpen() const { return file != nullptr; }
    /// False once a write failed (a full disk, a lost folder); the file then stays as far as it got.
    bool write(const float* samples, size_t count);
    bool close();
    /// Brings the header up to date and flushes, keeping the file open.
    bool sync();
    uint64_t frames() const { return written; }
    const std::string& path() const { return path_; }

private:
    bool writeHeader();

    FILE* file = nullptr;
    std::string path_;
    int rate = 0;
    uint64_t written = 0;
    bool failed = false;
};

} // namespace pellomar::audio
