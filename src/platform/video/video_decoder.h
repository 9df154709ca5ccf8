// The decoder thread of `VideoPlayer`: it reads the media, decodes pictures and sound ahead of the clock, stretches
// the sound for the play rate and hands both to the player under one lock. Only the player's own files include this.
#pragma once

#include "platform/audio/audio_system.h"
#include "platform/audio/mixer.h"
#include "platform/video/ffmpeg_library.h"
#include "platform/video/video_player.h"

#include <SoundTouch.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace pellomar::video_detail {

constexpr int kRate = Mixer::kRate;
/// How far ahead the decoder works: sound in seconds of output, pictures in seconds of media, in frames and in the
/// bytes their planes take (a 720p frame is 1.4 MB: a large film keeps about a quarter of a second ready, not half;
/// a 540p one, 0.8 MB, keeps all of it).
constexpr double kAudioAhead = 0.3;
constexpr double kVideoAhead = 0.45;
constexpr std::size_t kMaxFrames = 24;
constexpr std::size_t kVideoAheadBytes = std::size_t(10) << 20;
constexpr std::size_t kRingFrames = kRate * 2;
constexpr std::size_t kMaxQueuedPackets = 2000;

struct Marker {
    std::uint64_t ringFrame; // frames written to the ring before this chunk
    double media;            // media time of the chunk's first frame
    double rate;
};

enum class NoticeKind { Meta, Ready, SeekDone, Failed };
struct Notice {
    NoticeKind kind;
    VideoError error = VideoError::None;
};

} // namespace pellomar::video_detail

namespace pellomar {

struct VideoPlayer::Decoder {
    using Marker = video_detail::Marker;
    using Notice = video_detail::Notice;
    using NoticeKind = video_detail::NoticeKind;

    std::string source;
    std::function<void()> beginIo, endIo;

    std::mutex lock;
    std::condition_variable wake;
    // Commands, under the lock.
    bool stopping = false;
    bool seekPending = false;
    double seekTo = 0;
    std::shared_ptr<AudioStreamBuffer> nextRing;
    double rate = 1;
    bool rateChanged = false;
    // Results, under the lock.
    std::deque<std::unique_ptr<VideoFrame>> frames;
    std::vector<std::unique_ptr<VideoFrame>> pool;
    std::vector<Notice> notices;
    std::deque<Marker> markers;
    std::shared_ptr<AudioStreamBuffer> ring = std::make_shared<AudioStreamBuffer>(video_detail::kRingFrames);
    bool videoEof = false, audioEof = false;
    bool idle = false;
    std::atomic<bool> ioHeld{false};
    /// Set when the player closes: a slow open or read gives up at once.
    std::atomic<bool> giveUp{false};
    /// The media could not be opened: nothing will ever be decoded, so nothing may wait for it.
    std::atomic<bool> loadFailed{false};
    std::atomic<bool> seeking{false};
    std::atomic<bool> opened{false};
    // Metadata, set once before the Meta notice.
    std::atomic<std::int64_t> durationMs{-1};
    int width = 0, height = 0;
    bool hasAudio = false, hasVideo = false;
    float fps = 0;

    // Decoder thread only.
    AVFormatContext* fmt = nullptr;
    AVCodecContext* vcodec = nullptr;
    AVCodecContext* acodec = nullptr;
    int vstream = -1, astream = -1;
    SwsContext* sws = nullptr;
    SwrContext* swr = nullptr;
    soundtouch::SoundTouch stretch;
    std::deque<AVPacket*> vpackets, apackets;
    AVFrame* frame = nullptr;
    std::vector<float> audioOut;                // processed sound waiting for room in the ring
    std::atomic<std::size_t> audioOutFrames{0}; // its size, for the main thread
    std::atomic<bool> audioDrained{false};      // the sound decoder has given all it had
    std::vector<float> scratch;
    double seekTarget = -1; // media time whose earlier frames and samples are dropped
    double outMedia = 0;    // media time of the next processed sample
    double audioRate = 1;
    bool demuxEof = false;
    bool firstFrame = true;
    std::thread thread;

    void holdIo() {
        if (!ioHeld.exchange(true) && beginIo) beginIo();
    }
    void releaseIo() {
        if (ioHeld.exchange(false) && endIo) endIo();
    }

    void run();
    bool openMedia();
    void closeMedia();
    void doSeek(double target, std::shared_ptr<AudioStreamBuffer> newRing);
    bool needVideo();
    bool needAudio();
    bool readPacket();
    bool decodeVideo();
    bool decodeAudio();
    void pushAudio(const float* stereo, std::size_t frames);
    void flushAudioOut();
    void notify(NoticeKind kind, VideoError error = VideoError::None) {
        std::lock_guard g(lock);
        notices.push_back({kind, error});
    }
};

} // namespace pellomar
