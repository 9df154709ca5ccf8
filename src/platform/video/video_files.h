// MP4 files as cameras and screen recorders write them: H.264 pictures with AAC sound. The writer takes
// pictures in the texture layout (RGBA, bottom row first) with their time and mono sound, and muxes both into one
// file; the reader hands back pictures at a size of its caller's choosing and the sound as mono samples.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace pellomar {

class VideoWriter {
public:
    static constexpr int kSoundRate = 44100;

    VideoWriter();
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;

    /// Creates the file; false (with a log line) when the encoder or the file cannot be opened.
    bool open(const std::string& path, int width, int height, int fps);
    bool isOpen() const;
    /// One picture at `seconds` of the file's time; pictures come in order, and one that falls on the frame of the
    /// previous is dropped.
    void addPicture(std::span<const std::uint8_t> rgba, double seconds);
    /// The same for a picture of another size, scaled to the file's.
    void addPicture(std::span<const std::uint8_t> rgba, int width, int height, double seconds);
    /// Sound, mono, at `rate`; appended after the sound given so far.
    void addSound(std::span<const float> samples, int rate);
    /// Flushes both encoders and completes the file. False when anything failed on the way.
    bool finish();
    /// Pictures written so far.
    std::int64_t pictures() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// A writer on a worker thread of its own, so that filming costs the frame only a copy. Pictures come at the file's
/// rate, one after another; a few wait in a queue. When it is full, `waitWhenFull` makes `add` wait for room (a
/// headless run then repeats exactly); otherwise the picture is dropped and the one before lasts a frame longer, as
/// on a busy device.
class QueuedVideoWriter {
public:
    static constexpr std::size_t kQueued = 8;

    /// Makes the file's folder and opens it; `isOpen` tells whether that worked.
    QueuedVideoWriter(std::string path, int width, int height, int fps, bool waitWhenFull);
    /// Waits for the worker; a file not finished stays incomplete.
    ~QueuedVideoWriter();
    QueuedVideoWriter(const QueuedVideoWriter&) = delete;

    const std::string& path() const;
    bool isOpen() const;
    /// Pictures taken so far, dropped ones included: the file's length in frames.
    std::int64_t pictures() const;
    /// The next picture (RGBA, bottom row first, any size: it is scaled to the file's), for `frames` frames in a row
    /// (a camera whose frame came late): it waits once in the queue, however many frames it fills.
    void add(std::vector<std::uint8_t> rgba, int width, int height, int frames = 1);
    /// The buffer of a picture the worker has written, to draw a next picture into, so that filming neither copies
    /// nor allocates; empty when none is free yet.
    std::vector<std::uint8_t> spare();
    /// Encodes what waits, adds `sound` (mono at `rate`, cut or padded to the pictures' length) and completes the
    /// file, then runs `done` with the outcome on the worker. Nothing may be added afterwards.
    void finish(std::vector<float> sound, int rate, std::function<void(bool)> done);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

struct VideoFacts {
    double seconds = 0;
    int width = 0, height = 0;
    bool hasVideo = false, hasSound = false;
    std::string videoCodec, soundCodec;
    std::int64_t pictures = 0;
};

class VideoReader {
public:
    VideoReader();
    ~VideoReader();
    VideoReader(const VideoReader&) = delete;

    /// Opens a file; pictures come scaled to `width` × `height` (0: the file's own size).
    bool open(const std::string& path, int width = 0, int height = 0);
    const VideoFacts& facts() const;
    /// The next picture (RGBA, bottom row first) and its time; false at the end.
    bool nextPicture(std::vector<std::uint8_t>& rgba, double& seconds);
    /// Back to the start.
    bool rewind();
    /// The whole sound track, mono at `rate`.
    std::vector<float> sound(int rate);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// A 16-bit PCM WAV file as mono samples and its rate; empty when it is not one.
std::optional<std::pair<std::vector<float>, int>> readWavMono(const std::string& path);

/// Joins takes one after another into `output`, at the first take's picture size. False when no take could be read
/// or the output could not be written.
bool composeVideos(const std::vector<std::string>& inputs, const std::string& output);

} // namespace pellomar
