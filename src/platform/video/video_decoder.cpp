/*
 * Decodes one media source ahead of playback on a thread of its own. After opening it, run() takes
 * commands and does at most one piece of work a turn: it reads a packet into a queue or sends one
 * to a decoder. Pictures end up in frames; sound goes through the resampler and the stretcher into
 * audioOut, and from there into the ring as room appears. With enough ready the thread sleeps on
 * wake. Frames, markers and notices are handed over under lock, while decoding runs outside it.
 * FrameToRgba stands apart and turns a finished frame into texture pixels.
 */
#include "platform/video/video_decoder.h"

#include "platform/video/ffmpeg_library.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

using namespace video_detail;

bool VideoPlayer::Decoder::openMedia() {
    if (!ff::available()) return false;
    static const bool quiet = [] {
        ff::av_log_set_level(AV_LOG_QUIET); // failures reach the player as error events
        return true;
    }();
    (void)quiet;
    AVDictionary* options = nullptr;
    const bool remote = source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
    // Only what a video needs: no other protocol can be reached through a playlist or a redirect.
    ff::av_dict_set(&options, "protocol_whitelist", remote ? "http,https,tcp,tls" : "file", 0);
    if (remote) {
        ff::av_dict_set(&options, "tls_verify", "1", 0);
        ff::av_dict_set(&options, "ca_file", "/etc/ssl/certs/ca-certificates.crt", 0);
        // In microseconds: a read or write that stalls for 15 seconds fails.
        ff::av_dict_set(&options, "rw_timeout", "15000000", 0);
    }
    // Allocated by hand because the interrupt callback must be in place before the open, which can
    // itself block. FFmpeg polls it while it waits, and 1 aborts the call.
    fmt = ff::avformat_alloc_context();
    fmt->interrupt_callback.callback = [](void* self) { return static_cast<Decoder*>(self)->giveUp.load() ? 1 : 0; };
    fmt->interrupt_callback.opaque = this;
    int result = ff::avformat_open_input(&fmt, source.c_str(), nullptr, &options);
    ff::av_dict_free(&options);
    if (result < 0) {
        // A failed avformat_open_input has already freed the context, so closeMedia() must find
        // null here.
        fmt = nullptr;
        return false;
    }
    if (ff::avformat_find_stream_info(fmt, nullptr) < 0) return false;
    const AVCodec* vdec = nullptr;
    const AVCodec* adec = nullptr;
    vstream = ff::av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, &vdec, 0);
    // Passing vstream prefers the sound track that belongs with the chosen picture. A negative
    // index means there is no such stream; one of the two is enough to go on.
    astream = ff::av_find_best_stream(fmt, AVMEDIA_TYPE_AUDIO, -1, vstream, &adec, 0);
    if (vstream < 0 && astream < 0) return false;
    if (vstream >= 0) {
        vcodec = ff::avcodec_alloc_context3(vdec);
        ff::avcodec_parameters_to_context(vcodec, fmt->streams[vstream]->codecpar);
        vcodec->thread_count = 2;
        // Unlike a bad sound track below, a picture stream that cannot be opened or has a size out
        // of range fails the whole open.
        if (ff::avcodec_open2(vcodec, vdec, nullptr) < 0 || vcodec->width <= 0 || vcodec->height <= 0 ||
            vcodec->width > 8192 || vcodec->height > 8192)
            return false;
        AVRational r = ff::av_guess_frame_rate(fmt, fmt->streams[vstream], nullptr);
        // Zero stands for an unknown rate; decodeVideo() then assumes 0.04 s a frame.
        fps = r.den > 0 ? static_cast<float>(av_q2d(r)) : 0.f;
    }
    if (astream >= 0) {
        acodec = ff::avcodec_alloc_context3(adec);
        ff::avcodec_parameters_to_context(acodec, fmt->streams[astream]->codecpar);
        if (ff::avcodec_open2(acodec, adec, nullptr) < 0 || acodec->sample_rate <= 0) {
            ff::avcodec_free_context(&acodec);
            astream = -1; // a broken sound track leaves a silent video
        } else {
            AVChannelLayout stereo;
            ff::av_channel_layout_default(&stereo, 2);
            // Whatever the source holds becomes interleaved float stereo at kRate, the form the
            // stretcher is set up for below.
            if (ff::swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_FLT, kRate, &acodec->ch_layout, acodec->sample_fmt,
                                        acodec->sample_rate, 0, nullptr) < 0 ||
                ff::swr_init(swr) < 0) {
                ff::avcodec_free_context(&acodec);
                astream = -1;
            }
        }
    }
    stretch.setChannels(2);
    stretch.setSampleRate(kRate);
    stretch.setTempo(1.0);
    frame = ff::av_frame_alloc();
    // From microseconds to milliseconds, rounded to the nearest: 12,345,678 becomes 12,346. An
    // unknown duration gives 0.
    std::int64_t duration = fmt->duration > 0 ? ff::av_rescale(fmt->duration, 1000, AV_TIME_BASE) : 0;
    {
        std::lock_guard g(lock);
        width = vcodec ? vcodec->width : 0;
        height = vcodec ? vcodec->height : 0;
        hasAudio = astream >= 0;
        hasVideo = vstream >= 0;
        // A missing stream counts as ended from the start.
        audioEof = !hasAudio;
        videoEof = !hasVideo;
    }
    durationMs = duration;
    return true;
}

void VideoPlayer::Decoder::closeMedia() {
    if (!ff::available()) return; // nothing was opened
    // Also cleans up after an open that failed halfway, since the free calls accept null. Freeing
    // through p clears just the local copy, so the queues have to be emptied afterwards.
    for (auto* p : vpackets) ff::av_packet_free(&p);
    for (auto* p : apackets) ff::av_packet_free(&p);
    vpackets.clear();
    apackets.clear();
    ff::av_frame_free(&frame);
    ff::sws_freeContext(sws);
    sws = nullptr;
    ff::swr_free(&swr);
    ff::avcodec_free_context(&vcodec);
    ff::avcodec_free_context(&acodec);
    if (fmt) ff::avformat_close_input(&fmt);
}

bool VideoPlayer::Decoder::needVideo() {
    if (!hasVideo || videoEof) return false;
    if (frames.size() >= kMaxFrames) return false;
    // Keeps two frames ready however large they are, and keeps front() and back() below off an
    // empty queue. Past that, time or bytes set the limit: at 720p and 25 fps, seven frames take
    // 9.7 MB and an eighth is still wanted, but eight take 11.1 MB and decoding stops.
    if (frames.size() < 2) return true;
    return frames.back()->time - frames.front()->time < kVideoAhead &&
           frames.size() * frames.back()->planes.size() < kVideoAheadBytes;
}

bool VideoPlayer::Decoder::needAudio() {
    if (!hasAudio || audioEof) return false;
    if (audioDrained) return false;
    // Sound still waiting in audioOut counts as ready too; otherwise a full ring would not stop
    // the decoding.
    return static_cast<double>(ring->availableFrames() + audioOutFrames.load()) < kAudioAhead * kRate;
}

void VideoPlayer::Decoder::run() {
    if (!openMedia()) {
        {
            std::lock_guard g(lock);
            loadFailed = true;
        }
        notify(NoticeKind::Failed, VideoError::LoadFailed);
        closeMedia();
        std::unique_lock g(lock);
        releaseIo();
        // The media is closed by now, but the thread stays until it is told to stop. The predicate
        // keeps a spurious wake-up from ending it early.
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
                // Cleared before the work starts, so a newer seek that arrives meanwhile is picked
                // up on the next turn.
                seekPending = false;
                double target = seekTo;
                auto fresh = std::move(nextRing);
                // doSeek() takes the lock itself, and std::mutex is not recursive.
                g.unlock();
                doSeek(target, std::move(fresh));
                continue;
            }
            if (rateChanged) {
                rateChanged = false;
                audioRate = rate;
                // Tempo changes the speed of the sound but not its pitch.
                stretch.setTempo(rate);
            }
            // Retried on each turn, because room in the ring appears as sound is played.
            flushAudioOut();
            bool wantVideo = needVideo();
            bool wantAudio = needAudio();
            if (!wantVideo && !wantAudio) {
                idle = true;
                // endIo runs with the lock held here, so it must not take that lock.
                releaseIo();
                // Needs no predicate: after any wake-up the loop checks commands and needs afresh.
                // The lock is held from those checks into the wait, so a change made under it is
                // not missed.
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
        // One packet a turn, pictures first, so commands do not wait long. After demuxEof an empty
        // queue still goes to the decoder, which drains the frames it holds back. If the wanted
        // stream has nothing queued, a packet is read instead.
        if (wantVideo && (!vpackets.empty() || demuxEof)) ok = decodeVideo();
        else if (wantAudio && (!apackets.empty() || demuxEof)) ok = decodeAudio();
        else if (!readPacket()) demuxEof = true;
        else if (vpackets.size() + apackets.size() > kMaxQueuedPackets) {
            // One stream runs far ahead of the other (a damaged file): drop the one that is not wanted.
            auto& drop = wantVideo ? apackets : vpackets;
            for (auto* p : drop) ff::av_packet_free(&p);
            drop.clear();
        }
        if (!ok) {
            // notify() locks for itself, so it comes before the guard. Marking both streams as
            // ended stops further decoding, yet the thread lives on and a seek clears the marks.
            notify(NoticeKind::Failed, VideoError::DecodeFailed);
            std::lock_guard g(lock);
            videoEof = audioEof = true;
        }
    }
    closeMedia();
    releaseIo();
}

bool VideoPlayer::Decoder::readPacket() {
    AVPacket* p = ff::av_packet_alloc();
    int r = ff::av_read_frame(fmt, p);
    // The end of the file and a read error look the same to run(): both set demuxEof and let the
    // decoders drain.
    if (r < 0) {
        ff::av_packet_free(&p);
        return false;
    }
    // The queue now owns the packet; sendNext() frees it, or whoever empties the queue.
    if (p->stream_index == vstream) vpackets.push_back(p);
    else if (p->stream_index == astream) apackets.push_back(p);
    else ff::av_packet_free(&p);
    return true;
}

/// Hands a decoder its next packet, or at the end of the file nothing, so that it gives out what it holds. False
/// when the decoder fails (a damaged packet is only skipped).
static bool sendNext(AVCodecContext* codec, std::deque<AVPacket*>& packets) {
    if (packets.empty()) {
        // Puts the decoder into draining mode. It takes no new packets after that until
        // avcodec_flush_buffers, which doSeek() calls.
        ff::avcodec_send_packet(codec, nullptr);
        return true;
    }
    AVPacket* p = packets.front();
    packets.pop_front();
    int r = ff::avcodec_send_packet(codec, p);
    ff::av_packet_free(&p);
    // Both callers receive until the decoder has no more to give, so it normally has room for the
    // next packet.
    return r >= 0 || r == AVERROR(EAGAIN) || r == AVERROR_INVALIDDATA;
}

bool VideoPlayer::Decoder::decodeVideo() {
    if (!sendNext(vcodec, vpackets)) return false;
    const AVRational tb = fmt->streams[vstream]->time_base;
    const double frameDuration = fps > 0 ? 1.0 / fps : 0.04;
    while (true) {
        // One packet may yield no frame or several, since decoders hold pictures back to reorder
        // them.
        int r = ff::avcodec_receive_frame(vcodec, frame);
        if (r == AVERROR(EAGAIN)) break;
        if (r == AVERROR_EOF) {
            std::lock_guard g(lock);
            videoEof = true;
            // A target beyond the last picture has no frame to complete the seek, so the end of
            // the stream does it.
            if (seeking) {
                seeking = false;
                notices.push_back({NoticeKind::SeekDone});
            }
            break;
        }
        if (r < 0) return false;
        std::int64_t ts = frame->best_effort_timestamp;
        double time = ts == AV_NOPTS_VALUE ? 0 : static_cast<double>(ts) * av_q2d(tb);
        // Makes media time start at zero. With a time base of 1/90000, timestamp 1,035,000 is 11.5
        // s; a start time of 10 s leaves 1.5 s.
        if (fmt->start_time != AV_NOPTS_VALUE) time -= static_cast<double>(fmt->start_time) / AV_TIME_BASE;
        // Half a frame of tolerance picks the nearest picture. At 25 fps with a target of 2.01,
        // the frame at 1.96 gives 1.98 and is dropped, while the one at 2.00 gives 2.02 and is
        // kept.
        if (seekTarget >= 0 && time + frameDuration / 2 < seekTarget) {
            ff::av_frame_unref(frame);
            continue;
        }
        std::unique_ptr<VideoFrame> out;
        {
            // Reuses the buffer of a frame handed back. The lock is let go before the conversion,
            // so the player is not held up by it.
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
        // The planes as the decoder gives them, in the one layout a frame keeps (a plain copy for most films).
        const int w = frame->width, h = frame->height, cw = (w + 1) / 2, ch = (h + 1) / 2;
        out->planes.resize(VideoFrame::planesSize(w, h));
        // Returns the same context while size and format stay the same and replaces it when they
        // change mid-stream, so the result must be stored again.
        sws = ff::sws_getCachedContext(sws, w, h, static_cast<AVPixelFormat>(frame->format), w, h, AV_PIX_FMT_YUV420P,
                                       SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws) return false;
        std::uint8_t* luma = out->planes.data();
        // The colour planes are half size, rounded up. At 853x480 they are 427x240, with the
        // second plane starting at byte 409,440 and the third at 511,920.
        std::uint8_t* dst[3] = {luma, luma + std::size_t(w) * h, luma + std::size_t(w) * h + std::size_t(cw) * ch};
        int dstStride[3] = {w, cw, cw};
        ff::sws_scale(sws, frame->data, frame->linesize, 0, h, dst, dstStride);
        ff::av_frame_unref(frame);
        std::lock_guard g(lock);
        frames.push_back(std::move(out));
        // A seek does not set firstFrame again, so Ready is posted once per media.
        if (firstFrame) {
            firstFrame = false;
            notices.push_back({NoticeKind::Ready});
        }
        // seekTarget is set by doSeek(), so a frame decoded before that cannot complete a seek
        // still pending.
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
    // The stretcher works in batches and may hold everything back for now.
    if (ready == 0) return;
    std::size_t at = audioOut.size();
    // Counts are in stereo frames but the vector holds single floats, hence the factor of two. It
    // grows by what is ready and is then cut to what was received.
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
    // Everything written to the ring so far, which is where this chunk will start. Taken before
    // the write, or the marker would point past its own chunk.
    std::uint64_t written = ring->consumedFrames() + ring->availableFrames();
    markers.push_back({written, outMedia, audioRate});
    while (markers.size() > 256) markers.pop_front();
    ring->write({audioOut.data(), n * 2});
    // One output frame covers more media time at a higher rate: at 1.5, kRate / 10 frames move
    // outMedia on by 0.15 s.
    outMedia += static_cast<double>(n) * audioRate / kRate;
    audioOut.erase(audioOut.begin(), audioOut.begin() + static_cast<std::ptrdiff_t>(n * 2));
    audioOutFrames = audioOut.size() / 2;
    if (audioDrained && audioOut.empty()) audioEof = true;
}

bool VideoPlayer::Decoder::decodeAudio() {
    if (!sendNext(acodec, apackets)) return false;
    const AVRational tb = fmt->streams[astream]->time_base;
    while (true) {
        int r = ff::avcodec_receive_frame(acodec, frame);
        if (r == AVERROR(EAGAIN)) break;
        if (r == AVERROR_EOF) {
            // What the stretcher holds goes in as room appears; the end is marked once it is all in.
            stretch.flush();
            pushAudio(nullptr, 0);
            // Set before the flush, so that audioEof follows in the same call if everything fits
            // into the ring.
            audioDrained = true;
            std::lock_guard g(lock);
            flushAudioOut();
            break;
        }
        if (r < 0) return false;
        std::int64_t ts = frame->best_effort_timestamp;
        // Sound of unknown time gets -1 and is not trimmed after a seek.
        double time = ts == AV_NOPTS_VALUE ? -1 : static_cast<double>(ts) * av_q2d(tb);
        if (time >= 0 && fmt->start_time != AV_NOPTS_VALUE) time -= static_cast<double>(fmt->start_time) / AV_TIME_BASE;
        // An upper bound that includes samples the resampler still holds; got is the true count.
        int room = ff::swr_get_out_samples(swr, frame->nb_samples);
        if (room <= 0) {
            ff::av_frame_unref(frame);
            continue;
        }
        scratch.resize(static_cast<std::size_t>(room) * 2);
        auto* dst = reinterpret_cast<std::uint8_t*>(scratch.data());
        int got =
            ff::swr_convert(swr, &dst, room, const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
        ff::av_frame_unref(frame);
        if (got <= 0) continue;
        std::size_t skip = 0;
        if (seekTarget >= 0 && time >= 0 && time < seekTarget) {
            // Cuts the samples before the target. A chunk that starts 0.01 s early loses kRate /
            // 100 frames; one that lies wholly before it has skip equal to got and is dropped.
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
    // Stream index -1 below means AV_TIME_BASE units on the file's own clock: 1.5 s in a file that
    // starts at 10 s is 11,500,000.
    std::int64_t ts = static_cast<std::int64_t>(target * AV_TIME_BASE);
    if (fmt->start_time != AV_NOPTS_VALUE) ts += fmt->start_time;
    // Aims at a key frame at or before the target, as decoding cannot start between key frames.
    // seekTarget then drops what comes too early.
    ff::av_seek_frame(fmt, -1, ts, AVSEEK_FLAG_BACKWARD);
    // Forgets the old pictures and ends draining, so a seek also works after the end was reached.
    if (vcodec) ff::avcodec_flush_buffers(vcodec);
    if (acodec) ff::avcodec_flush_buffers(acodec);
    for (auto* p : vpackets) ff::av_packet_free(&p);
    for (auto* p : apackets) ff::av_packet_free(&p);
    vpackets.clear();
    apackets.clear();
    stretch.clear();
    // A second init discards the samples left in the resampler.
    if (swr) ff::swr_init(swr);
    audioOut.clear();
    audioOutFrames = 0;
    audioDrained = false;
    demuxEof = false;
    seekTarget = target;
    outMedia = target;
    // What comes before belongs to this thread or is atomic. The shared results change in one
    // step, so the player does not see old frames beside the new ring.
    std::lock_guard g(lock);
    for (auto& f : frames) pool.push_back(std::move(f));
    frames.clear();
    // They hold positions in the old ring, which mean nothing in a new one.
    markers.clear();
    if (newRing) ring = std::move(newRing);
    videoEof = !hasVideo;
    audioEof = !hasAudio;
    // With sound alone no picture will come to complete the seek.
    if (!hasVideo) {
        seeking = false;
        notices.push_back({NoticeKind::SeekDone});
    }
}

// --- frames to RGBA ---------------------------------------------------------------------------------------------------

FrameToRgba::~FrameToRgba() {
    if (sws_) ff::sws_freeContext(sws_);
}

bool FrameToRgba::convert(const VideoFrame& f, std::span<std::uint8_t> rgba) {
    const int w = f.width, h = f.height, cw = (w + 1) / 2, ch = (h + 1) / 2;
    // The target must fit the picture exactly; a mismatch returns false and leaves it untouched.
    if (w <= 0 || h <= 0 || rgba.size() != std::size_t(w) * h * 4 || f.planes.size() < VideoFrame::planesSize(w, h) ||
        !ff::available())
        return false;
    sws_ = ff::sws_getCachedContext(sws_, w, h, AV_PIX_FMT_YUV420P, w, h, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr,
                                    nullptr, nullptr);
    if (!sws_) return false;
    const std::uint8_t* luma = f.planes.data();
    const std::uint8_t* src[3] = {luma, luma + std::size_t(w) * h, luma + std::size_t(w) * h + std::size_t(cw) * ch};
    const int srcStride[3] = {w, cw, cw};
    // Bottom row first, as textures keep their pixels.
    std::uint8_t* dst[1] = {rgba.data() + std::size_t(h - 1) * w * 4};
    // A negative stride walks upwards from the last row. For a 4x3 picture, rows 0, 1 and 2 land
    // at bytes 32, 16 and 0.
    int dstStride[1] = {-w * 4};
    ff::sws_scale(sws_, src, srcStride, 0, h, dst, dstStride);
    return true;
}

// --- the player ------------------------------------------------------------------------------------------------------

VideoPlayer::VideoPlayer() : VideoPlayer(Options{}) {}

} // namespace pellomar
