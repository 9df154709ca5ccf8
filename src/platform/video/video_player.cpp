/*
 * Drives playback from the main thread while a Decoder fills frames, sound and notices on a thread
 * of its own. Opening starts that thread, closing joins it, and what the two threads share is
 * exchanged under the decoder's lock. Each update takes the waiting notices, moves the clock,
 * picks the due frame and wakes an idle decoder when there is room, all under the lock, then
 * raises events and picks the subtitle once the lock is free. Play, pause and seek set state that
 * the next update acts on. The subtitle parser at the end turns text into the cues that the player
 * searches by time.
 */
#include "platform/video/video_player.h"

#include "platform/base/log.h"
#include "platform/scene/engine.h"
#include "platform/video/video_decoder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace pellomar {

using namespace video_detail;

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

// The defaults go in only when neither callback is given. They look the engine up at each call,
// since a decoder may call them when no engine exists.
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
    // The hold is taken before the thread starts, so that a headless frame already waits for this
    // media. The fields above are set before the start too, while no other thread can see them.
    decoder_->holdIo();
    decoder_->thread = std::thread([d = decoder_.get()] { d->run(); });
}

// Ends the thread and resets the playback state, and does nothing harmful when nothing is open.
// Source, cues, rate, volume and mute stay, so subtitles loaded before an open still apply.
void VideoPlayer::close() {
    if (decoder_) {
        {
            std::lock_guard g(decoder_->lock);
            decoder_->stopping = true;
        }
        decoder_->giveUp = true;
        decoder_->wake.notify_all();
        // The thread works on the Decoder through a plain pointer, so it must have ended before
        // the object is destroyed below.
        decoder_->thread.join();
        decoder_->releaseIo();
        decoder_.reset();
    }
    if (voice_) {
        mix().release(voice_);
        voice_ = {};
    }
    voiceRing_.reset();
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
    // Only a change from paused to playing owes a Started event; a second call while playing owes
    // none. The event itself waits in update until a picture is shown.
    if (!playing_) startPending_ = true;
    playing_ = true;
    if (voice_) mix().play(voice_);
}

void VideoPlayer::pause() {
    playing_ = false;
    startPending_ = false;
    if (voice_) mix().pause(voice_);
}

// Clamps the target to the media, so with a duration of 12000 ms a seek to 15000 goes to 12.0 s
// and one to -5 goes to 0. While the duration is not known, only the lower bound holds. The
// decoder gets a fresh ring, so that sound already queued for the old position is not heard.
void VideoPlayer::seek(std::int64_t ms) {
    if (!decoder_) return;
    double target = std::max<std::int64_t>(ms, 0) / 1000.0;
    std::int64_t duration = decoder_->durationMs;
    if (duration > 0) target = std::min(target, duration / 1000.0);
    auto fresh = std::make_shared<AudioStreamBuffer>(kRingFrames);
    {
        // A seek of media that failed to open would hold a headless frame for ever, waiting for a picture. The
        // decoder marks the failure under this lock, so that a seek racing its opening either sees it or holds the
        // frame before the decoder lets it go.
        std::lock_guard g(decoder_->lock);
        if (decoder_->loadFailed) return;
        decoder_->seekPending = true;
        decoder_->seekTo = target;
        decoder_->nextRing = fresh;
        decoder_->seeking = true;
        decoder_->holdIo();
    }
    if (voice_) {
        mix().setStream(voice_, fresh);
        // The voice already has the new ring while the decoder may still hold the old one. Without
        // this reset, update would see the two differ and put the voice back on the old ring.
        voiceRing_.reset();
    }
    internalClock_ = target;
    seekBase_ = target;
    finished_ = false;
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

// Keeps the wanted volume even while muted: at 0.6 and muted the voice gets 0, volume() still says
// 0.6, and unmuting gives the voice 0.6 again.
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

// The metadata flag is set by update and cleared by close, so when it is true there is a decoder
// to ask.
int VideoPlayer::width() const { return metaSeen_ ? decoder_->width : 0; }
int VideoPlayer::height() const { return metaSeen_ ? decoder_->height : 0; }
bool VideoPlayer::hasAudio() const { return metaSeen_ && decoder_->hasAudio; }
float VideoPlayer::frameRate() const { return metaSeen_ ? decoder_->fps : 0.f; }

/// Media time now: the sound that has been played when there is sound, else the player's own clock.
double VideoPlayer::clock() const {
    if (!decoder_) return 0;
    if (!usingAudioClock_) return internalClock_;
    // The lock is taken here, so code that already holds it, such as advanceClock, calls
    // soundClock directly.
    std::lock_guard g(decoder_->lock);
    return soundClock();
}

/// The media time of the sound played so far. Under the decoder's lock.
double VideoPlayer::soundClock() const {
    // Each marker ties a ring frame to a media time and a rate. The last one already reached is
    // the base, and the frames consumed since count at its rate: with a marker at frame 1000,
    // media 2.0 s and rate 1.5, having consumed 1000 + kRate frames gives 3.5 s. Before the first
    // marker is reached, its own media time is the answer.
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
    // This replaces the old cues even when the text holds none; a file that cannot be opened
    // leaves them as they were.
    setSubtitles(parseSubtitles(text));
    // A file without a single cue (an error page saved in its place, a cut-off or garbled one) is no subtitle file.
    if (cues_.empty()) logError("video: no subtitle in {}", path);
    return !cues_.empty();
}

void VideoPlayer::setSubtitles(std::vector<SubtitleCue> cues) {
    cues_ = std::move(cues);
    // updateSubtitle stops at the first cue that starts later than now, so the order by start
    // matters. Cues with equal starts may end up in either order.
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
        // Taken out here and raised after the lock is released, because a handler may call seek or
        // setRate, which take it.
        notices.swap(d.notices);
        for (auto& n : notices)
            if (n.kind == NoticeKind::Meta && !metaSeen_) {
                metaSeen_ = true;
                if (d.hasAudio) openVoice(d);
            }
        // A seek made before the sound had its voice swaps the decoder's ring only later: the voice follows it.
        if (voice_ && voiceRing_ && voiceRing_ != d.ring) {
            mix().setStream(voice_, d.ring);
            voiceRing_ = d.ring;
        }

        const bool seekingNow = d.seeking.load();
        // Sound leads the clock until its stream has ended and the ring has run dry; after that
        // the player's own clock goes on.
        bool audioLive = d.hasAudio && voice_ && !(d.audioEof && d.ring->availableFrames() == 0);
        const double now = advanceClock(seconds, audioLive, seekingNow);
        newFrame = showDueFrame(d, now, seekingNow);
        if (playing_ && !seekingNow && d.videoEof && d.frames.empty() && !audioLive) {
            std::int64_t duration = d.durationMs;
            // When sound stops before the end of a film that has pictures, playback runs on to
            // within 1 ms of the duration: of 10000 ms, 9.5 s is not the end but 9.999 s is.
            // Without sound, or without pictures, the end comes as soon as the queues are empty.
            if (!d.hasVideo || now * 1000 >= static_cast<double>(duration) - 1 || !d.hasAudio) reachedEnd = true;
        }
        // Room was made: wake the decoder, and have a headless frame wait for it again.
        if (d.idle && (d.needVideo() || d.needAudio() || d.audioOutFrames.load() > 0)) {
            d.holdIo();
            d.wake.notify_all();
        }
    }

    // A handler may close the player or open other media, which destroys the Decoder, so the local
    // reference to it is not used from here on.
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
    // Playing is checked again because a handler above may have paused. The state is settled
    // before the event, so a handler that calls play starts again from 0.
    if (reachedEnd && playing_) {
        playing_ = false;
        finished_ = true;
        if (voice_) mix().pause(voice_);
        raise(VideoEvent::FinishedPlaying);
    }

    // Reading the time may take the decoder's lock, so this has to stay outside the locked block.
    updateSubtitle();
}

void VideoPlayer::openVoice(Decoder& d) {
    voice_ = mix().acquire();
    mix().setStream(voice_, d.ring);
    voiceRing_ = d.ring;
    mix().setVolume(voice_, muted_ ? 0.f : volume_);
    // A play made before the voice existed only set the flag, so the voice is started here.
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
        // A step of 0.016 s at rate 1.5 adds 0.024 s. While paused, seeking or waiting for
        // metadata the clock stands still.
        if (playing_ && !seeking && metaSeen_) internalClock_ += static_cast<double>(seconds) * rate_;
    }
    return usingAudioClock_ ? audioClock_ : internalClock_;
}

// At 1.000 s with frames at 0.960, 1.001 and 1.040 queued, the first two are taken and the second
// stays shown, as 2 ms of earliness is allowed. Replaced frames go back to the pool for reuse. The
// serial also counts the frames passed over, and it does not restart with new media.
bool VideoPlayer::showDueFrame(Decoder& d, double now, bool seeking) {
    if (seeking) {
        // Nothing is taken from the queue during a seek; the flag lets the first frame after it
        // through whatever its time.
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
    // A cue covers its start but not its end, and of overlapping cues the later one wins. With
    // cues at 1000-4000 and 2000-3000, 2500 shows the second and 3500 the first again.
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
        // Any other character ends the reading, so cue settings after the end time are ignored.
        if (s.empty() || (s.front() != ':' && s.front() != ',' && s.front() != '.')) break;
        s.remove_prefix(1);
    }
    // "00:01:02,500" gives four fields and "01:02.500" three; both come to 62500 ms.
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
        // Without this, the blank line of a file with CRLF endings would hold a "\r" and not end
        // its cue.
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
        // Text runs to the next blank line or the end of the input, its lines joined by newlines.
        // A cue without text is kept.
        for (++i; i < lines.size() && !lines[i].empty(); ++i) {
            if (!cue.text.empty()) cue.text += '\n';
            cue.text += lines[i];
        }
        out.push_back(std::move(cue));
    }
    return out;
}

} // namespace pellomar
