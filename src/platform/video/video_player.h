// Video playback on FFmpeg. Each player decodes on a thread of its own; the main thread only picks the frame that is
// due, so a frame of playback costs it a pointer swap, and what draws a new frame turns it into RGBA then. Sound goes through the mixer as a stream, and when a video has
// sound its clock is the sound actually played, so picture and sound cannot drift apart.
//
//   player.open(path);            // metadata ready, ready to play, first frame ready follow on later frames
//   player.play();                // started
//   player.seek(12'000);          // exact: seeking() until the frame at 12 s is ready
//   player.setRate(1.5f);         // faster, at the same pitch
#pragma once

#include "platform/audio/mixer.h"
#include "platform/base/event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct SwsContext;

namespace pellomar {

enum class VideoEvent { MetaDataReady, ReadyToPlay, FirstFrameReady, Started, FinishedPlaying, Error };
enum class VideoError { None, LoadFailed, DecodeFailed };
const char* videoEventName(VideoEvent event);
const char* videoErrorName(VideoError error);

/// One decoded picture, kept as small as a film's decoder gives it until it is drawn: 8-bit 4:2:0 planes, top row
/// first, the luma plane at full size and then the two chroma planes at half the size each way (rounded up). A
/// picture waiting its turn takes 1.5 bytes a pixel, not the 4 of RGBA.
struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> planes;
    /// Media time of the frame, in seconds.
    double time = 0;
    /// Grows with every new frame shown, so a display knows when to upload again.
    std::uint64_t serial = 0;

    /// The bytes of the planes of a picture of this size.
    static std::size_t planesSize(int width, int height) {
        const std::size_t chroma = std::size_t((width + 1) / 2) * std::size_t((height + 1) / 2);
        return std::size_t(width) * std::size_t(height) + 2 * chroma;
    }
};

/// Turns frames into RGBA, 8 bits a channel, bottom row first (as textures keep theirs), keeping its converter from
/// one frame to the next.
class FrameToRgba {
public:
    FrameToRgba() = default;
    ~FrameToRgba();
    FrameToRgba(const FrameToRgba&) = delete;
    FrameToRgba& operator=(const FrameToRgba&) = delete;

    /// Writes the frame into `rgba`, which holds width x height x 4 bytes; false when it does not, or the frame's
    /// planes are short, or FFmpeg is missing.
    bool convert(const VideoFrame& frame, std::span<std::uint8_t> rgba);

private:
    SwsContext* sws_ = nullptr;
};

/// One cue of a subtitle file.
struct SubtitleCue {
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    std::string text;
};

/// Reads SubRip (and WebVTT) text: numbered or not, "," or "." before the milliseconds. Bad cues are skipped.
std::vector<SubtitleCue> parseSubtitles(std::string_view text);

class VideoPlayer : public Trackable {
public:
    struct Options {
        /// The mixer its sound plays on; the app's when null.
        Mixer* mixer = nullptr;
        /// Bracket decoding that a headless frame should wait for, so that runs repeat exactly; the engine's when
        /// not given.
        std::function<void()> beginIo, endIo;
    };

    VideoPlayer();
    explicit VideoPlayer(Options options);
    ~VideoPlayer() override;
    VideoPlayer(const VideoPlayer&) = delete;

    /// Opens a file path or an http(s) address; the events tell how it goes. Another open replaces the media.
    void open(std::string pathOrUrl, bool autoPlay = false);
    void close();
    const std::string& source() const { return source_; }
    bool isOpen() const;

    void play();
    void pause();
    bool isPlaying() const { return playing_; }
    /// Exact: the next frame shown is the one at `ms`, and sound resumes from there.
    void seek(std::int64_t ms);
    /// True from a seek until its frame is ready.
    bool isSeeking() const;
    /// Playback speed; the sound keeps its pitch.
    void setRate(float rate);
    float rate() const { return rate_; }
    void setVolume(float volume);
    float volume() const { return volume_; }
    void setMuted(bool muted);
    bool muted() const { return muted_; }

    /// Milliseconds; -1 until the metadata is ready.
    std::int64_t durationMs() const;
    std::int64_t currentTimeMs() const;
    bool finished() const { return finished_; }
    int width() const;
    int height() const;
    bool hasAudio() const;
    float frameRate() const;

    /// The frame now due, or null before the first. Valid until the next `update`.
    const VideoFrame* frame() const { return shown_.get(); }

    /// Reads a subtitle file (SubRip or WebVTT); false when it cannot be read or holds no cue.
    bool loadSubtitles(const std::string& path);
    void setSubtitles(std::vector<SubtitleCue> cues);
    /// The subtitle text due now, or empty.
    const std::string& subtitle() const { return subtitle_; }

    /// Main thread, once a frame: moves the clock on by `seconds` of real time (used only when the video has no
    /// sound), takes the frame that is due and raises the events.
    void update(float seconds);

    /// (player, event, error)
    Event<VideoPlayer&, VideoEvent, VideoError> onEvent;

private:
    struct Decoder;
    void raise(VideoEvent event, VideoError error = VideoError::None);
    // The steps of a frame's update; the first three run under the decoder's lock.
    /// Gives the video's sound a voice of the mixer, once its stream is known.
    void openVoice(Decoder& d);
    /// Moves the clock on, following the sound while it plays, and returns the time now.
    double advanceClock(float seconds, bool audioLive, bool seeking);
    /// Shows the frame that is due: the last one at or before `now`; the first one whatever its time until one has
    /// been shown since opening or seeking. Whether a new one is shown.
    bool showDueFrame(Decoder& d, double now, bool seeking);
    void updateSubtitle();
    double clock() const;
    double soundClock() const;
    Mixer& mix() const;

    Options options_;
    std::unique_ptr<Decoder> decoder_;
    std::string source_;
    std::unique_ptr<VideoFrame> shown_;
    std::vector<SubtitleCue> cues_;
    std::string subtitle_;
    double internalClock_ = 0;
    float rate_ = 1;
    float volume_ = 1;
    bool muted_ = false;
    bool playing_ = false;
    bool autoPlay_ = false;
    bool finished_ = false;
    bool firstFrameRaised_ = false;
    bool startPending_ = false;
    std::uint64_t serial_ = 0;
    VoiceHandle voice_;
    /// The ring the voice was given when it opened, while the decoder may still swap it for a seek made earlier.
    std::shared_ptr<AudioStreamBuffer> voiceRing_;
    bool metaSeen_ = false;
    bool showNext_ = false;
    bool usingAudioClock_ = false;
    double audioClock_ = 0;
    double seekBase_ = 0;
};

} // namespace pellomar
