#include "platform/video/video_player.h"

#include "platform/audio/audio_system.h"
#include "platform/audio/mixer.h"
#include "platform/base/log.h"
#include "platform/scene/engine.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <SoundTouch.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

namespace pellomar {

namespace {

constexpr int kRate = Mixer::kRate;
/// How far ahead the decoder works: sound in seconds of output, pictures in seconds of media and in frames.
constexpr double kAudioAhead = 0.3;
constexpr double kVideoAhead = 0.45;
constexpr std::size_t kMaxFrames = 24;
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

} // namespace

const char* videoEventName(VideoEvent event) {
    switch (event) {
    case VideoEvent::MetaDataReady: return "MetaDataReady";
    case VideoEvent::ReadyToPlay: return "ReadyToPlay";
    case VideoEvent::FirstFrameReady: return "FirstFrameReady";
    case VideoEvent::Started: return "Started";
    case VideoEvent::FinishedPlaying: return "FinishedPlaying";
    case VideoEvent::Error: return "Error";
    }
    return "";
}

const char* videoErrorName(VideoError error) {
    switch (error) {
    case VideoError::None: return "None";
    case VideoError::LoadFailed: return "LoadFailed";
    case VideoError::DecodeFailed: return "DecodeFailed";
    }
    return "";
}

// --- the decoder thread ----------------------------------------------------------------------------------------------

struct VideoPlayer::Decoder {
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
    std::shared_ptr<AudioStreamBuffer> ring = std::make_shared<AudioStreamBuffer>(kRingFrames);
    bool videoEof = false, audioEof = false;
    bool idle = false;
    std::atomic<bool> ioHeld{false};
    /// Set when the player closes: a slow open or read gives up at once.
    std::atomic<bool> giveUp{false};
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

bool VideoPlayer::Decoder::openMedia() {
    static const bool quiet = [] {
        av_log_set_level(AV_LOG_QUIET); // failures reach the player as error events
        return true;
    }();
    (void)quiet;
    AVDictionary* options = nullptr;
    const bool remote = source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
    // Only what a video needs: no other protocol can be reached through a playlist or a redirect.
    av_dict_set(&options, "protocol_whitelist", remote ? "http,https,tcp,tls" : "file", 0);
    if (remote) {
        av_dict_set(&options, "tls_verify", "1", 0);
        av_dict_set(&options, "ca_file", "/etc/ssl/certs/ca-certificates.crt", 0);
        av_dict_set(&options, "rw_timeout", "15000000", 0);
    }
    fmt = avformat_alloc_context();
    fmt->interrupt_callback.callback = [](void* self) { return static_cast<Decoder*>(self)->giveUp.load() ? 1 : 0; };
    fmt->interrupt_callback.opaque = this;
    int result = avformat_open_input(&fmt, source.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (result < 0) {
        fmt = nullptr;
        return false;
    }
    if (avformat_find_stream_info(fmt, nullptr) < 0) return false;
    const AVCodec* vdec = nullptr;
    const AVCodec* adec = nullptr;
    vstream = av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, &vdec, 0);
    astream = av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, vstream, &adec, 0);
    if (vstream < 0 && astream < 0) return false;
    if (vstream >= 0) {
        vcodec = avcodec_alloc_context3(vdec);
        avcodec_parameters_to_context(vcodec, fmt->streams[vstream]->codecpar);
        vcodec->thread_count = 2;
        if (avcodec_open2(vcodec, vdec, nullptr) < 0 || vcodec->width <= 0 || vcodec->height <= 0 ||
            vcodec->width > 8192 || vcodec->height > 8192)
            return false;
        AVRational r = av_guess_frame_rate(fmt, fmt->streams[vstream], nullptr);
        fps = r.den > 0 ? static_cast<float>(av_q2d(r)) : 0.f;
    }
    if (astream >= 0) {
        acodec = avcodec_alloc_context3(adec);
        avcodec_parameters_to_context(acodec, fmt->streams[astream]->codecpar);
        if (avcodec_open2(acodec, adec, nullptr) < 0 || acodec->sample_rate <= 0) {
            avcodec_free_context(&acodec);
            astream = -1; // a broken sound track leaves a silent video
        } else {
            AVChannelLayout stereo;
            av_channel_layout_default(&stereo, 2);
            if (swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_FLT, kRate, &acodec->ch_layout, acodec->sample_fmt,
                                    acodec->sample_rate, 0, nullptr) < 0 ||
                swr_init(swr) < 0) {
                avcodec_free_context(&acodec);
                astream = -1;
            }
        }
    }
    stretch.setChannels(2);
    stretch.setSampleRate(kRate);
    stretch.setTempo(1.0);
    frame = av_frame_alloc();
    std::int64_t duration = fmt->duration > 0 ? av_rescale(fmt->duration, 1000, AV_TIME_BASE) : 0;
    {
        std::lock_guard g(lock);
        width = vcodec ? vcodec->width : 0;
        height = vcodec ? vcodec->height : 0;
        hasAudio = astream >= 0;
        hasVideo = vstream >= 0;
        audioEof = !hasAudio;
        videoEof = !hasVideo;
    }
    durationMs = duration;
    return true;
}

void VideoPlayer::Decoder::closeMedia() {
    for (auto* p : vpackets) av_packet_free(&p);
    for (auto* p : apackets) av_packet_free(&p);
    vpackets.clear();
    apackets.clear();
    av_frame_free(&frame);
    sws_freeContext(sws);
    sws = nullptr;
    swr_free(&swr);
    avcodec_free_context(&vcodec);
    avcodec_free_context(&acodec);
    if (fmt) avformat_close_input(&fmt);
}

bool VideoPlayer::Decoder::needVideo() {
    if (!hasVideo || videoEof) return false;
    if (frames.size() >= kMaxFrames) return false;
    return frames.size() < 2 || frames.back()->time - frames.front()->time < kVideoAhead;
}

bool VideoPlayer::Decoder::needAudio() {
    if (!hasAudio || audioEof) return false;
    if (audioDrained) return false;
    return static_cast<double>(ring->availableFrames() + audioOutFrames.load()) < kAudioAhead * kRate;
}

void VideoPlayer::Decoder::run() {
    if (!openMedia()) {
        notify(NoticeKind::Failed, VideoError::LoadFailed);
        closeMedia();
        releaseIo();
        std::unique_lock g(lock);
        wake.wait(g, [&] { return stopping; });
        return;
    }
    opened = true;
    notify(NoticeKind::Meta);
    while (true) {
        {
            std::unique_lock g(lock);
            if (stopping) break;
            if (seekPending) {
                seekPending = false;
                double target = seekTo;
                auto fresh = std::move(nextRing);
                g.unlock();
                doSeek(target, std::move(fresh));
                continue;
            }
            if (rateChanged) {
                rateChanged = false;
                audioRate = rate;
                stretch.setTempo(rate);
            }
            flushAudioOut();
            bool wantVideo = needVideo();
            bool wantAudio = needAudio();
            if (!wantVideo && !wantAudio) {
                idle = true;
                releaseIo();
                wake.wait(g);
                idle = false;
                continue;
            }
        }
        bool wantVideo, wantAudio;
        {
            std::lock_guard g(lock);
            wantVideo = needVideo();
            wantAudio = needAudio();
        }
        bool ok = true;
        if (wantVideo && (!vpackets.empty() || demuxEof)) ok = decodeVideo();
        else if (wantAudio && (!apackets.empty() || demuxEof)) ok = decodeAudio();
        else if (!readPacket()) demuxEof = true;
        else if (vpackets.size() + apackets.size() > kMaxQueuedPackets) {
            // One stream runs far ahead of the other (a damaged file): drop the one that is not wanted.
            auto& drop = wantVideo ? apackets : vpackets;
            for (auto* p : drop) av_packet_free(&p);
            drop.clear();
        }
        if (!ok) {
            notify(NoticeKind::Failed, VideoError::DecodeFailed);
            std::lock_guard g(lock);
            videoEof = audioEof = true;
        }
    }
    closeMedia();
    releaseIo();
}

bool VideoPlayer::Decoder::readPacket() {
    AVPacket* p = av_packet_alloc();
    int r = av_read_frame(fmt, p);
    if (r < 0) {
        av_packet_free(&p);
        return false;
    }
    if (p->stream_index == vstream) vpackets.push_back(p);
    else if (p->stream_index == astream) apackets.push_back(p);
    else av_packet_free(&p);
    return true;
}

/// Hands a decoder its next packet, or at the end of the file nothing, so that it gives out what it holds. False
/// when the decoder fails (a damaged packet is only skipped).
static bool sendNext(AVCodecContext* codec, std::deque<AVPacket*>& packets) {
    if (packets.empty()) {
        avcodec_send_packet(codec, nullptr);
        return true;
    }
    AVPacket* p = packets.front();
    packets.pop_front();
    int r = avcodec_send_packet(codec, p);
    av_packet_free(&p);
    return r >= 0 || r == AVERROR(EAGAIN) || r == AVERROR_INVALIDDATA;
}

bool VideoPlayer::Decoder::decodeVideo() {
    if (!sendNext(vcodec, vpackets)) return false;
    const AVRational tb = fmt->streams[vstream]->time_base;
    const double frameDuration = fps > 0 ? 1.0 / fps : 0.04;
    while (true) {
        int r = avcodec_receive_frame(vcodec, frame);
        if (r == AVERROR(EAGAIN)) break;
        if (r == AVERROR_EOF) {
            std::lock_guard g(lock);
            videoEof = true;
            if (seeking) {
                seeking = false;
                notices.push_back({NoticeKind::SeekDone});
            }
            break;
        }
        if (r < 0) return false;
        std::int64_t ts = frame->best_effort_timestamp;
        double time = ts == AV_NOPTS_VALUE ? 0 : static_cast<double>(ts) * av_q2d(tb);
        if (fmt->start_time != AV_NOPTS_VALUE) time -= static_cast<double>(fmt->start_time) / AV_TIME_BASE;
        if (seekTarget >= 0 && time + frameDuration / 2 < seekTarget) {
            av_frame_unref(frame);
            continue;
        }
        std::unique_ptr<VideoFrame> out;
        {
            std::lock_guard g(lock);
            if (!pool.empty()) {
                out = std::move(pool.back());
                pool.pop_back();
            }
        }
        if (!out) out = std::make_unique<VideoFrame>();
        out->width = frame->width;
        out->height = frame->height;
        out->time = time;
        out->rgba.resize(static_cast<std::size_t>(frame->width) * frame->height * 4);
        sws =
            sws_getCachedContext(sws, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                 frame->width, frame->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws) return false;
        // Bottom row first, as textures keep their pixels.
        std::uint8_t* dst[1] = {out->rgba.data() + static_cast<std::size_t>(frame->height - 1) * frame->width * 4};
        int dstStride[1] = {-frame->width * 4};
        sws_scale(sws, frame->data, frame->linesize, 0, frame->height, dst, dstStride);
        av_frame_unref(frame);
        std::lock_guard g(lock);
        frames.push_back(std::move(out));
        if (firstFrame) {
            firstFrame = false;
            notices.push_back({NoticeKind::Ready});
        }
        if (seeking && seekTarget >= 0) {
            seeking = false;
            notices.push_back({NoticeKind::SeekDone});
        }
        seekTarget = -1;
    }
    return true;
}

void VideoPlayer::Decoder::pushAudio(const float* stereo, std::size_t count) {
    stretch.putSamples(stereo, static_cast<unsigned>(count));
    std::size_t ready = stretch.numSamples();
    if (ready == 0) return;
    std::size_t at = audioOut.size();
    audioOut.resize(at + ready * 2);
    std::size_t got = stretch.receiveSamples(audioOut.data() + at, static_cast<unsigned>(ready));
    audioOut.resize(at + got * 2);
    audioOutFrames = audioOut.size() / 2;
}

/// Moves processed sound into the ring as far as it has room, with a marker of where it belongs. Under the lock.
void VideoPlayer::Decoder::flushAudioOut() {
    if (audioOut.empty()) {
        if (audioDrained) audioEof = true;
        return;
    }
    std::size_t room = ring->freeFrames();
    std::size_t n = std::min(room, audioOut.size() / 2);
    if (n == 0) return;
    std::uint64_t written = ring->consumedFrames() + ring->availableFrames();
    markers.push_back({written, outMedia, audioRate});
    while (markers.size() > 256) markers.pop_front();
    ring->write({audioOut.data(), n * 2});
    outMedia += static_cast<double>(n) * audioRate / kRate;
    audioOut.erase(audioOut.begin(), audioOut.begin() + static_cast<std::ptrdiff_t>(n * 2));
    audioOutFrames = audioOut.size() / 2;
    if (audioDrained && audioOut.empty()) audioEof = true;
}

bool VideoPlayer::Decoder::decodeAudio() {
    if (!sendNext(acodec, apackets)) return false;
    const AVRational tb = fmt->streams[astream]->time_base;
    while (true) {
        int r = avcodec_receive_frame(acodec, frame);
        if (r == AVERROR(EAGAIN)) break;
        if (r == AVERROR_EOF) {
            // What the stretcher holds goes in as room appears; the end is marked once it is all in.
            stretch.flush();
            pushAudio(nullptr, 0);
            audioDrained = true;
            std::lock_guard g(lock);
            flushAudioOut();
            break;
        }
        if (r < 0) return false;
        std::int64_t ts = frame->best_effort_timestamp;
        double time = ts == AV_NOPTS_VALUE ? -1 : static_cast<double>(ts) * av_q2d(tb);
        if (time >= 0 && fmt->start_time != AV_NOPTS_VALUE) time -= static_cast<double>(fmt->start_time) / AV_TIME_BASE;
        int room = swr_get_out_samples(swr, frame->nb_samples);
        if (room <= 0) {
            av_frame_unref(frame);
            continue;
        }
        scratch.resize(static_cast<std::size_t>(room) * 2);
        auto* dst = reinterpret_cast<std::uint8_t*>(scratch.data());
        int got =
            swr_convert(swr, &dst, room, const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
        av_frame_unref(frame);
        if (got <= 0) continue;
        std::size_t skip = 0;
        if (seekTarget >= 0 && time >= 0 && time < seekTarget) {
            skip = std::min<std::size_t>(static_cast<std::size_t>((seekTarget - time) * kRate),
                                         static_cast<std::size_t>(got));
        }
        if (skip < static_cast<std::size_t>(got))
            pushAudio(scratch.data() + skip * 2, static_cast<std::size_t>(got) - skip);
        std::lock_guard g(lock);
        flushAudioOut();
    }
    return true;
}

void VideoPlayer::Decoder::doSeek(double target, std::shared_ptr<AudioStreamBuffer> newRing) {
    std::int64_t ts = static_cast<std::int64_t>(target * AV_TIME_BASE);
    if (fmt->start_time != AV_NOPTS_VALUE) ts += fmt->start_time;
    av_seek_frame(fmt, -1, ts, AVSEEK_FLAG_BACKWARD);
    if (vcodec) avcodec_flush_buffers(vcodec);
    if (acodec) avcodec_flush_buffers(acodec);
    for (auto* p : vpackets) av_packet_free(&p);
    for (auto* p : apackets) av_packet_free(&p);
    vpackets.clear();
    apackets.clear();
    stretch.clear();
    if (swr) swr_init(swr);
    audioOut.clear();
    audioOutFrames = 0;
    audioDrained = false;
    demuxEof = false;
    seekTarget = target;
    outMedia = target;
    std::lock_guard g(lock);
    for (auto& f : frames) pool.push_back(std::move(f));
    frames.clear();
    markers.clear();
    if (newRing) ring = std::move(newRing);
    videoEof = !hasVideo;
    audioEof = !hasAudio;
    if (!hasVideo) {
        seeking = false;
        notices.push_back({NoticeKind::SeekDone});
    }
}

// --- the player ------------------------------------------------------------------------------------------------------

VideoPlayer::VideoPlayer() : VideoPlayer(Options{}) {}

VideoPlayer::VideoPlayer(Options options) : options_(std::move(options)) {
    if (!options_.beginIo && !options_.endIo) {
        options_.beginIo = [] {
            if (Engine::exists()) engine().beginIo();
        };
        options_.endIo = [] {
            if (Engine::exists()) engine().endIo();
        };
    }
}

VideoPlayer::~VideoPlayer() { close(); }

Mixer& VideoPlayer::mix() const { return options_.mixer ? *options_.mixer : mixer(); }

void VideoPlayer::open(std::string pathOrUrl, bool autoPlay) {
    close();
    source_ = std::move(pathOrUrl);
    autoPlay_ = autoPlay;
    decoder_ = std::make_unique<Decoder>();
    decoder_->source = source_;
    decoder_->beginIo = options_.beginIo;
    decoder_->endIo = options_.endIo;
    decoder_->holdIo();
    decoder_->thread = std::thread([d = decoder_.get()] { d->run(); });
}

void VideoPlayer::close() {
    if (decoder_) {
        {
            std::lock_guard g(decoder_->lock);
            decoder_->stopping = true;
        }
        decoder_->giveUp = true;
        decoder_->wake.notify_all();
        decoder_->thread.join();
        decoder_->releaseIo();
        decoder_.reset();
    }
    if (voice_) {
        mix().release(voice_);
        voice_ = {};
    }
    shown_.reset();
    subtitle_.clear();
    internalClock_ = 0;
    playing_ = false;
    finished_ = false;
    firstFrameRaised_ = false;
    startPending_ = false;
    metaSeen_ = false;
}

bool VideoPlayer::isOpen() const { return decoder_ && decoder_->opened; }

void VideoPlayer::play() {
    if (!decoder_) return;
    if (finished_) seek(0);
    finished_ = false;
    if (!playing_) startPending_ = true;
    playing_ = true;
    if (voice_) mix().play(voice_);
}

void VideoPlayer::pause() {
    playing_ = false;
    startPending_ = false;
    if (voice_) mix().pause(voice_);
}

void VideoPlayer::seek(std::int64_t ms) {
    if (!decoder_) return;
    double target = std::max<std::int64_t>(ms, 0) / 1000.0;
    std::int64_t duration = decoder_->durationMs;
    if (duration > 0) target = std::min(target, duration / 1000.0);
    auto fresh = std::make_shared<AudioStreamBuffer>(kRingFrames);
    {
        std::lock_guard g(decoder_->lock);
        decoder_->seekPending = true;
        decoder_->seekTo = target;
        decoder_->nextRing = fresh;
        decoder_->seeking = true;
    }
    if (voice_) mix().setStream(voice_, fresh);
    internalClock_ = target;
    seekBase_ = target;
    finished_ = false;
    decoder_->holdIo();
    decoder_->wake.notify_all();
}

bool VideoPlayer::isSeeking() const { return decoder_ && decoder_->seeking; }

void VideoPlayer::setRate(float rate) {
    rate = std::clamp(rate, 0.25f, 4.f);
    if (rate == rate_) return;
    rate_ = rate;
    if (!decoder_) return;
    {
        std::lock_guard g(decoder_->lock);
        decoder_->rate = rate_;
        decoder_->rateChanged = true;
    }
    // Sound already stretched for the old speed would play on for a while: start it again from here.
    if (metaSeen_ && decoder_->hasAudio) seek(currentTimeMs());
    decoder_->wake.notify_all();
}

void VideoPlayer::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
    if (voice_) mix().setVolume(voice_, muted_ ? 0.f : volume_);
}

void VideoPlayer::setMuted(bool muted) {
    muted_ = muted;
    setVolume(volume_);
}

std::int64_t VideoPlayer::durationMs() const { return decoder_ && metaSeen_ ? decoder_->durationMs.load() : -1; }

std::int64_t VideoPlayer::currentTimeMs() const { return static_cast<std::int64_t>(std::llround(clock() * 1000)); }

int VideoPlayer::width() const { return metaSeen_ ? decoder_->width : 0; }
int VideoPlayer::height() const { return metaSeen_ ? decoder_->height : 0; }
bool VideoPlayer::hasAudio() const { return metaSeen_ && decoder_->hasAudio; }
float VideoPlayer::frameRate() const { return metaSeen_ ? decoder_->fps : 0.f; }

/// Media time now: the sound that has been played when there is sound, else the player's own clock.
double VideoPlayer::clock() const {
    if (!decoder_) return 0;
    if (!usingAudioClock_) return internalClock_;
    std::lock_guard g(decoder_->lock);
    return soundClock();
}

/// The media time of the sound played so far. Under the decoder's lock.
double VideoPlayer::soundClock() const {
    const Decoder& d = *decoder_;
    if (d.markers.empty()) return seekBase_; // nothing of the new position heard yet
    std::uint64_t consumed = d.ring->consumedFrames();
    const Marker* m = &d.markers.front();
    for (auto& k : d.markers)
        if (k.ringFrame <= consumed) m = &k;
    return consumed >= m->ringFrame ? m->media + static_cast<double>(consumed - m->ringFrame) * m->rate / kRate
                                    : m->media;
}

bool VideoPlayer::loadSubtitles(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logError("video: cannot read subtitles {}", path);
        return false;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    setSubtitles(parseSubtitles(text));
    return true;
}

void VideoPlayer::setSubtitles(std::vector<SubtitleCue> cues) {
    cues_ = std::move(cues);
    std::sort(cues_.begin(), cues_.end(), [](auto& a, auto& b) { return a.startMs < b.startMs; });
}

void VideoPlayer::raise(VideoEvent event, VideoError error) { onEvent(*this, event, error); }

void VideoPlayer::update(float seconds) {
    if (!decoder_) return;
    Decoder& d = *decoder_;
    std::vector<Notice> notices;
    bool newFrame = false;
    bool reachedEnd = false;
    {
        std::lock_guard g(d.lock);
        notices.swap(d.notices);
        for (auto& n : notices)
            if (n.kind == NoticeKind::Meta && !metaSeen_) {
                metaSeen_ = true;
                if (d.hasAudio) openVoice(d);
            }

        const bool seekingNow = d.seeking.load();
        bool audioLive = d.hasAudio && voice_ && !(d.audioEof && d.ring->availableFrames() == 0);
        const double now = advanceClock(seconds, audioLive, seekingNow);
        newFrame = showDueFrame(d, now, seekingNow);
        if (playing_ && !seekingNow && d.videoEof && d.frames.empty() && !audioLive) {
            std::int64_t duration = d.durationMs;
            if (!d.hasVideo || now * 1000 >= static_cast<double>(duration) - 1 || !d.hasAudio) reachedEnd = true;
        }
        // Room was made: wake the decoder, and have a headless frame wait for it again.
        if (d.idle && (d.needVideo() || d.needAudio() || d.audioOutFrames.load() > 0)) {
            d.holdIo();
            d.wake.notify_all();
        }
    }

    for (auto& n : notices) {
        switch (n.kind) {
        case NoticeKind::Meta: raise(VideoEvent::MetaDataReady); break;
        case NoticeKind::Ready:
            raise(VideoEvent::ReadyToPlay);
            if (autoPlay_) {
                autoPlay_ = false;
                play();
            }
            break;
        case NoticeKind::SeekDone: break;
        case NoticeKind::Failed:
            logError("video: {} failed: {}", source_, videoErrorName(n.error));
            pause();
            raise(VideoEvent::Error, n.error);
            break;
        }
    }
    if (newFrame && !firstFrameRaised_) {
        firstFrameRaised_ = true;
        raise(VideoEvent::FirstFrameReady);
    }
    if (startPending_ && playing_ && shown_) {
        startPending_ = false;
        raise(VideoEvent::Started);
    }
    if (reachedEnd && playing_) {
        playing_ = false;
        finished_ = true;
        if (voice_) mix().pause(voice_);
        raise(VideoEvent::FinishedPlaying);
    }

    updateSubtitle();
}

void VideoPlayer::openVoice(Decoder& d) {
    voice_ = mix().acquire();
    mix().setStream(voice_, d.ring);
    mix().setVolume(voice_, muted_ ? 0.f : volume_);
    if (playing_) mix().play(voice_);
}

double VideoPlayer::advanceClock(float seconds, bool audioLive, bool seeking) {
    if (audioLive) {
        usingAudioClock_ = true;
        audioClock_ = soundClock();
        internalClock_ = audioClock_;
    } else {
        if (usingAudioClock_) internalClock_ = audioClock_;
        usingAudioClock_ = false;
        if (playing_ && !seeking && metaSeen_) internalClock_ += static_cast<double>(seconds) * rate_;
    }
    return usingAudioClock_ ? audioClock_ : internalClock_;
}

bool VideoPlayer::showDueFrame(Decoder& d, double now, bool seeking) {
    if (seeking) {
        showNext_ = true;
        return false;
    }
    bool shownNew = false;
    while (!d.frames.empty() && (d.frames.front()->time <= now + 0.002 || !shown_ || showNext_)) {
        showNext_ = false;
        if (shown_) d.pool.push_back(std::move(shown_));
        shown_ = std::move(d.frames.front());
        d.frames.pop_front();
        shown_->serial = ++serial_;
        shownNew = true;
    }
    return shownNew;
}

void VideoPlayer::updateSubtitle() {
    std::int64_t ms = currentTimeMs();
    subtitle_.clear();
    for (auto& c : cues_) {
        if (c.startMs > ms) break;
        if (ms < c.endMs) subtitle_ = c.text;
    }
}

// --- subtitles -------------------------------------------------------------------------------------------------------

namespace {
/// "hh:mm:ss,mmm", "hh:mm:ss.mmm" or "mm:ss.mmm".
bool parseTimestamp(std::string_view s, std::int64_t& ms) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    std::int64_t fields[4];
    int count = 0;
    while (count < 4) {
        std::size_t n = 0;
        std::int64_t v = 0;
        while (n < s.size() && n < 4 && s[n] >= '0' && s[n] <= '9') v = v * 10 + (s[n++] - '0');
        if (n == 0) return false;
        fields[count++] = v;
        s.remove_prefix(n);
        if (s.empty() || (s.front() != ':' && s.front() != ',' && s.front() != '.')) break;
        s.remove_prefix(1);
    }
    if (count == 4) ms = ((fields[0] * 60 + fields[1]) * 60 + fields[2]) * 1000 + fields[3];
    else if (count == 3) ms = (fields[0] * 60 + fields[1]) * 1000 + fields[2];
    else return false;
    return true;
}
} // namespace

std::vector<SubtitleCue> parseSubtitles(std::string_view text) {
    std::vector<SubtitleCue> out;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        at = end + 1;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto arrow = lines[i].find("-->");
        if (arrow == std::string_view::npos) continue;
        SubtitleCue cue;
        if (!parseTimestamp(lines[i].substr(0, arrow), cue.startMs) ||
            !parseTimestamp(lines[i].substr(arrow + 3), cue.endMs) || cue.endMs < cue.startMs)
            continue;
        for (++i; i < lines.size() && !lines[i].empty(); ++i) {
            if (!cue.text.empty()) cue.text += '\n';
            cue.text += lines[i];
        }
        out.push_back(std::move(cue));
    }
    return out;
}

} // namespace pellomar
