/*
 * Encodes RGBA pictures and mono float sound into MP4 files through FFmpeg, decodes such files
 * again, and joins several into one. A writer is opened, fed pictures and sound in rising time,
 * then finished; until then the data sits under a temporary name, and closing without finishing
 * deletes it. A reader is a pull loop: it asks its decoder for a picture and feeds it packets
 * until one comes out. The queued writer puts the same writer behind a mutex, a bounded queue and
 * a worker thread, which does the encoding and the completion. Pictures are bottom row first in
 * memory, so both directions turn them over during the scaling step by means of negative strides.
 */
#include "platform/video/video_files.h"

#include "platform/base/log.h"
#include "platform/video/ffmpeg_library.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <utility>

namespace pellomar {

namespace {

std::string avError(int code) {
    // FFmpeg reports errors as negative ints; this turns one into readable text for the log. The
    // buffer starts zeroed, so the returned string is terminated whatever the call writes.
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    ff::av_strerror(code, text, sizeof text);
    return text;
}

/// Rows of a bottom-row-first RGBA picture, top row first, as FFmpeg wants them.
void flippedRows(const std::uint8_t* rgba, int width, int height, const std::uint8_t* planes[4], int strides[4]) {
    // The start is the last row in memory and the negative stride walks back towards the first, so
    // swscale turns the picture over without a copy. For 4 × 3 pixels a row is 16 bytes: the start
    // is rgba + 32 and the stride -16. RGBA is packed, so the other three planes stay empty.
    planes[0] = rgba + static_cast<std::ptrdiff_t>(height - 1) * width * 4;
    strides[0] = -width * 4;
    planes[1] = planes[2] = planes[3] = nullptr;
    strides[1] = strides[2] = strides[3] = 0;
}

} // namespace

// ---- writer ----

struct VideoWriter::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* sound = nullptr;
    // Both streams belong to `format` and are freed with it; they must not be used after close().
    AVStream* videoStream = nullptr;
    AVStream* soundStream = nullptr;
    SwsContext* scale = nullptr;
    SwrContext* resample = nullptr;
    // Input rate `resample` was built for; another rate in addSound rebuilds it.
    int resampleFrom = 0;
    AVFrame* picture = nullptr;
    AVFrame* soundFrame = nullptr;
    AVPacket* packet = nullptr;
    int width = 0, height = 0, fps = 25;
    // Frame number of the last picture sent. It starts at -1 so that a first picture at frame 0
    // passes the check for rising numbers.
    std::int64_t lastPts = -1;
    std::int64_t pictures = 0;
    std::vector<float> pending; // sound at kSoundRate not yet filling a frame
    // Time of the next sound frame, counted in samples, which is the sound encoder's time base of
    // 1/kSoundRate.
    std::int64_t soundPts = 0;
    // Set by an error during encoding and kept until the next open: later pictures and sound are
    // ignored and finish() returns false.
    bool failed = false;
    // True from a successful header until close(). It is what isOpen() reports and what the add
    // methods and finish() check first.
    bool headerWritten = false;
    /// The file is written under this name and takes its own only once finished, so that a run killed in the
    /// middle of a take leaves a partial file that the next start sweeps away, never an unplayable take.
    std::string target, writing;

    ~Impl() { close(); }

    // Used by the destructor, by open() before a new start and on failure, and by finish(). It can
    // run at any stage and more than once, because the FFmpeg free functions accept null and the
    // pointers are reset.
    void close() {
        if (!ff::available()) return; // nothing was opened
        // The file handle hangs on `format`, so it is closed before the context is freed. The
        // second branch covers a file that was opened but got no header.
        if (format && headerWritten && !(format->oformat->flags & AVFMT_NOFILE)) ff::avio_closep(&format->pb);
        else if (format && format->pb && !(format->oformat->flags & AVFMT_NOFILE)) ff::avio_closep(&format->pb);
        ff::avformat_free_context(format);
        format = nullptr;
        ff::avcodec_free_context(&video);
        ff::avcodec_free_context(&sound);
        ff::sws_freeContext(scale);
        scale = nullptr;
        ff::swr_free(&resample);
        ff::av_frame_free(&picture);
        ff::av_frame_free(&soundFrame);
        ff::av_packet_free(&packet);
        headerWritten = false;
        // Abandoned before its end: the partial file goes.
        std::error_code ec;
        // The exchange empties the name, so a second close() removes nothing. finish() takes the
        // name out beforehand, which is how a completed file survives this line.
        if (!writing.empty()) std::filesystem::remove(std::exchange(writing, {}), ec);
    }

    // Moves the packets the encoder has ready into the file. It runs after every frame sent, so
    // the encoder has room for the next one. EAGAIN means it wants more input and EOF that it is
    // fully flushed; both are a normal end here.
    bool drain(AVCodecContext* codec, AVStream* stream) {
        while (true) {
            const int got = ff::avcodec_receive_packet(codec, packet);
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return true;
            if (got < 0) return false;
            // Every picture lasts a frame: without a duration the muxer's edit list would cut off the last one.
            if (packet->duration <= 0 && codec->codec_type == AVMEDIA_TYPE_VIDEO) packet->duration = 1;
            // The encoder counts in its own time base, while the muxer may have chosen another one
            // for the stream when it wrote the header. With 1/25 against 1/12800, frame 3 becomes
            // 1536.
            ff::av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // The interleaving call orders packets of the two streams by time, which matters
            // because pictures and sound are encoded in separate runs.
            const int wrote = ff::av_interleaved_write_frame(format, packet);
            ff::av_packet_unref(packet);
            if (wrote < 0) return false;
        }
    }

    // Cuts `pending` into frames of the encoder's size. With 1024 per frame and 2500 samples
    // waiting, two frames go out and 452 samples stay for the next call; with `flush` those 452 go
    // out too, followed by 572 zeros.
    bool encodeSound(bool flush) {
        const int size = sound->frame_size > 0 ? sound->frame_size : 1024;
        std::size_t used = 0;
        while (pending.size() - used >= static_cast<std::size_t>(size) || (flush && used < pending.size())) {
            const int n = static_cast<int>(std::min<std::size_t>(size, pending.size() - used));
            // The encoder may still hold a reference to the buffer of the frame sent before; this
            // gives the frame a buffer of its own before it is overwritten.
            if (ff::av_frame_make_writable(soundFrame) < 0) return false;
            // The format is planar float with one channel, so data[0] holds all the samples.
            auto* out = reinterpret_cast<float*>(soundFrame->data[0]);
            std::fill(out, out + size, 0.0f);
            std::copy_n(pending.data() + used, n, out);
            soundFrame->nb_samples = size;
            soundFrame->pts = soundPts;
            soundPts += size;
            used += n;
            if (ff::avcodec_send_frame(sound, soundFrame) < 0 || !drain(sound, soundStream)) return false;
        }
        // Erased once after the loop rather than per frame, so the remaining samples are shifted
        // only once.
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(used));
        return true;
    }
};

VideoWriter::VideoWriter() : impl_(std::make_unique<Impl>()) {}
VideoWriter::~VideoWriter() = default;

bool VideoWriter::open(const std::string& path, int width, int height, int fps) {
    if (!ff::available()) {
        impl_->failed = true;
        return false;
    }
    // The encoders' own chatter stays out of the log; their errors still reach it.
    ff::av_log_set_level(AV_LOG_ERROR);
    Impl& m = *impl_;
    // An earlier file that was not finished is closed and deleted here. Only then is the state
    // overwritten, since the plain assignment frees nothing that the old pointers refer to.
    m.close();
    m = Impl{};
    // 4:2:0 chroma has half the width and height of the picture, so both are rounded down to even:
    // 1281 × 721 becomes 1280 × 720. A size of 1 becomes 0 and is refused below.
    m.width = width & ~1;
    m.height = height & ~1;
    m.fps = std::max(1, fps);
    // Common way out for errors: logs the reason and closes, which also removes a temporary file
    // already made and leaves isOpen() false.
    auto fail = [&](const std::string& why) {
        logError("video file {}: {}", path, why);
        m.close();
        return false;
    };
    if (m.width <= 0 || m.height <= 0) return fail("no picture size");
    if (ff::avformat_alloc_output_context2(&m.format, nullptr, "mp4", path.c_str()) < 0 || !m.format)
        return fail("no MP4 muxer");

    // libx264 comes first because the preset, tune and crf options below are its own. Their
    // results are not checked, so another H.264 encoder that lacks them simply keeps its defaults.
    const AVCodec* h264 = ff::avcodec_find_encoder_by_name("libx264");
    if (!h264) h264 = ff::avcodec_find_encoder(AV_CODEC_ID_H264);
    const AVCodec* aac = ff::avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!h264 || !aac) return fail("no H.264 or AAC encoder");

    m.videoStream = ff::avformat_new_stream(m.format, nullptr);
    m.video = ff::avcodec_alloc_context3(h264);
    m.video->width = m.width;
    m.video->height = m.height;
    m.video->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one frame, so a picture's pts is its frame number and a duration of 1 is one
    // frame.
    m.video->time_base = AVRational{1, m.fps};
    m.video->framerate = AVRational{m.fps, 1};
    // At most two seconds between key pictures, for example 50 pictures at 25 fps.
    m.video->gop_size = m.fps * 2;
    m.video->thread_count = 2;
    // MP4 stores the codec setup in its header instead of in the packets. The flag has to be set
    // before the encoder is opened, because that is when the setup data is made.
    if (m.format->oformat->flags & AVFMT_GLOBALHEADER) m.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ff::av_opt_set(m.video->priv_data, "preset", "ultrafast", 0);
    ff::av_opt_set(m.video->priv_data, "tune", "zerolatency", 0);
    ff::av_opt_set(m.video->priv_data, "crf", "26", 0);
    if (int e = ff::avcodec_open2(m.video, h264, nullptr); e < 0) return fail("H.264 encoder: " + avError(e));
    // Copied after opening, as the encoder's setup data does not exist earlier; the muxer needs it
    // for the header.
    ff::avcodec_parameters_from_context(m.videoStream->codecpar, m.video);
    m.videoStream->time_base = m.video->time_base;

    m.soundStream = ff::avformat_new_stream(m.format, nullptr);
    m.sound = ff::avcodec_alloc_context3(aac);
    m.sound->sample_fmt = AV_SAMPLE_FMT_FLTP;
    m.sound->sample_rate = kSoundRate;
    ff::av_channel_layout_default(&m.sound->ch_layout, 1);
    m.sound->bit_rate = 96000;
    m.sound->time_base = AVRational{1, kSoundRate};
    if (m.format->oformat->flags & AVFMT_GLOBALHEADER) m.sound->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (int e = ff::avcodec_open2(m.sound, aac, nullptr); e < 0) return fail("AAC encoder: " + avError(e));
    ff::avcodec_parameters_from_context(m.soundStream->codecpar, m.sound);
    m.soundStream->time_base = m.sound->time_base;

    // Process id and counter together keep the temporary names apart between processes and between
    // writers in one process. The counter is atomic because writers may be opened on different
    // threads.
    static std::atomic<int> serial{0};
    m.target = path;
    // Set before the file is opened, so that each later failure passes through close() with the
    // name known. Removing a file that was never made only fills the ignored error code.
    m.writing = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    if (int e = ff::avio_open(&m.format->pb, m.writing.c_str(), AVIO_FLAG_WRITE); e < 0) return fail(avError(e));
    if (int e = ff::avformat_write_header(m.format, nullptr); e < 0) return fail(avError(e));
    m.headerWritten = true;

    m.picture = ff::av_frame_alloc();
    m.picture->format = AV_PIX_FMT_YUV420P;
    m.picture->width = m.width;
    m.picture->height = m.height;
    ff::av_frame_get_buffer(m.picture, 0);
    m.soundFrame = ff::av_frame_alloc();
    m.soundFrame->format = AV_SAMPLE_FMT_FLTP;
    m.soundFrame->sample_rate = kSoundRate;
    ff::av_channel_layout_default(&m.soundFrame->ch_layout, 1);
    m.soundFrame->nb_samples = m.sound->frame_size > 0 ? m.sound->frame_size : 1024;
    ff::av_frame_get_buffer(m.soundFrame, 0);
    m.packet = ff::av_packet_alloc();
    // Made for pictures of the file's own size; addPicture exchanges it when another size arrives.
    m.scale = ff::sws_getContext(m.width, m.height, AV_PIX_FMT_RGBA, m.width, m.height, AV_PIX_FMT_YUV420P,
                                 SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m.picture || !m.soundFrame || !m.packet || !m.scale) return fail("out of memory");
    return true;
}

bool VideoWriter::isOpen() const { return impl_->headerWritten; }

void VideoWriter::addPicture(std::span<const std::uint8_t> rgba, double seconds) {
    // The row length is taken from the file's rounded size, not from the size given to open(): a
    // writer opened at 1281 wide expects rows of 1280 pixels here.
    addPicture(rgba, impl_->width, impl_->height, seconds);
}

void VideoWriter::addPicture(std::span<const std::uint8_t> rgba, int width, int height, double seconds) {
    Impl& m = *impl_;
    if (!m.headerWritten || m.failed || width <= 0 || height <= 0) return;
    // A buffer shorter than the stated size is ignored, since the scaler would read past its end.
    // 640 × 480 needs 1228800 bytes; a longer buffer is accepted.
    if (rgba.size() < static_cast<std::size_t>(width) * height * 4) return;
    // Rounds to the nearest frame. At 25 fps, 0.04 s and 0.05 s both give frame 1, so the second
    // of them is dropped; negative times count as 0. The encoder needs strictly rising numbers,
    // which the next check guarantees.
    const std::int64_t pts = std::max<std::int64_t>(0, std::llround(seconds * m.fps));
    if (pts <= m.lastPts) return;
    if (ff::av_frame_make_writable(m.picture) < 0) {
        m.failed = true;
        return;
    }
    // Returns the same context while the sizes match, and otherwise frees it and makes a new one,
    // so the old pointer must be replaced by the result.
    m.scale = ff::sws_getCachedContext(m.scale, width, height, AV_PIX_FMT_RGBA, m.width, m.height, AV_PIX_FMT_YUV420P,
                                       SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!m.scale) {
        m.failed = true;
        return;
    }
    const std::uint8_t* planes[4];
    int strides[4];
    flippedRows(rgba.data(), width, height, planes, strides);
    ff::sws_scale(m.scale, planes, strides, 0, height, m.picture->data, m.picture->linesize);
    m.picture->pts = pts;
    m.lastPts = pts;
    if (ff::avcodec_send_frame(m.video, m.picture) < 0 || !m.drain(m.video, m.videoStream)) m.failed = true;
    ++m.pictures;
}

void VideoWriter::addSound(std::span<const float> samples, int rate) {
    Impl& m = *impl_;
    if (!m.headerWritten || m.failed || samples.empty() || rate <= 0) return;
    if (rate == kSoundRate) {
        m.pending.insert(m.pending.end(), samples.begin(), samples.end());
    } else {
        // Kept between calls because the resampler holds back some samples for its filter; a new
        // one per call would leave a seam at every block.
        if (!m.resample || m.resampleFrom != rate) {
            ff::swr_free(&m.resample);
            AVChannelLayout mono;
            ff::av_channel_layout_default(&mono, 1);
            if (ff::swr_alloc_set_opts2(&m.resample, &mono, AV_SAMPLE_FMT_FLT, kSoundRate, &mono, AV_SAMPLE_FMT_FLT,
                                        rate, 0, nullptr) < 0 ||
                ff::swr_init(m.resample) < 0) {
                m.failed = true;
                return;
            }
            m.resampleFrom = rate;
        }
        // An upper bound that includes samples held back from earlier calls. The converter returns
        // how many it really wrote, and only those are appended.
        const int room = ff::swr_get_out_samples(m.resample, static_cast<int>(samples.size()));
        std::vector<float> out(static_cast<std::size_t>(std::max(0, room)));
        const std::uint8_t* in[1] = {reinterpret_cast<const std::uint8_t*>(samples.data())};
        std::uint8_t* outPlanes[1] = {reinterpret_cast<std::uint8_t*>(out.data())};
        const int got = ff::swr_convert(m.resample, outPlanes, room, in, static_cast<int>(samples.size()));
        if (got > 0) m.pending.insert(m.pending.end(), out.begin(), out.begin() + got);
    }
    // Sends the whole frames now; the rest stays in `pending` until more sound arrives or finish()
    // pads it.
    if (!m.encodeSound(false)) m.failed = true;
}

// The order matters: the resampler's held samples join `pending`, `pending` is encoded with
// padding, a null frame makes each encoder give up its delayed packets, and only then is the
// trailer written. After an error the encoding steps are skipped, but the trailer and cleanup
// still run.
bool VideoWriter::finish() {
    Impl& m = *impl_;
    if (!m.headerWritten) return false;
    bool ok = !m.failed;
    if (m.resample) {
        std::vector<float> tail(4096);
        std::uint8_t* outPlanes[1] = {reinterpret_cast<std::uint8_t*>(tail.data())};
        // Null input asks the resampler for what it still holds.
        const int got = ff::swr_convert(m.resample, outPlanes, static_cast<int>(tail.size()), nullptr, 0);
        if (got > 0) m.pending.insert(m.pending.end(), tail.begin(), tail.begin() + got);
    }
    ok = ok && m.encodeSound(true);
    ok = ok && ff::avcodec_send_frame(m.video, nullptr) >= 0 && m.drain(m.video, m.videoStream);
    ok = ok && ff::avcodec_send_frame(m.sound, nullptr) >= 0 && m.drain(m.sound, m.soundStream);
    if (ff::av_write_trailer(m.format) < 0) ok = false;
    // Taken out before close(), which would otherwise delete the file just completed.
    const std::string writing = std::exchange(m.writing, {});
    m.close();
    std::error_code ec;
    // Renamed only after close() has flushed and released the handle, so the target name appears
    // with its full content. If the rename fails, the temporary file is removed and the result is
    // false.
    if (ok) std::filesystem::rename(writing, m.target, ec);
    if (!ok || ec) {
        if (ec) logError("video file {}: {}", m.target, ec.message());
        std::filesystem::remove(writing, ec);
        return false;
    }
    return true;
}

std::int64_t VideoWriter::pictures() const { return impl_->pictures; }

// ---- reader ----

struct VideoReader::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    int videoIndex = -1, soundIndex = -1;
    SwsContext* scale = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    int width = 0, height = 0;
    // Set once the decoder has been told that no packets follow; from then on it is only emptied.
    bool sentEnd = false;
    std::string path;
    VideoFacts facts;

    ~Impl() { close(); }
    void close() {
        if (!ff::available()) return; // nothing was opened
        ff::avcodec_free_context(&video);
        ff::avformat_close_input(&format);
        ff::sws_freeContext(scale);
        scale = nullptr;
        ff::av_frame_free(&frame);
        ff::av_packet_free(&packet);
    }
};

VideoReader::VideoReader() : impl_(std::make_unique<Impl>()) {}
VideoReader::~VideoReader() = default;

bool VideoReader::open(const std::string& path, int width, int height) {
    if (!ff::available()) return false;
    Impl& m = *impl_;
    m.close();
    m.facts = {};
    m.path = path;
    if (ff::avformat_open_input(&m.format, path.c_str(), nullptr, nullptr) < 0) return false;
    if (ff::avformat_find_stream_info(m.format, nullptr) < 0) return false;
    // FFmpeg gives the duration in microseconds: 2500000 becomes 2.5 s. Without a known duration
    // `seconds` stays 0.
    if (m.format->duration > 0) m.facts.seconds = static_cast<double>(m.format->duration) / AV_TIME_BASE;
    m.videoIndex = ff::av_find_best_stream(m.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    m.soundIndex = ff::av_find_best_stream(m.format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (m.soundIndex >= 0) {
        m.facts.hasSound = true;
        m.facts.soundCodec = ff::avcodec_get_name(m.format->streams[m.soundIndex]->codecpar->codec_id);
    }
    // A file with sound alone opens successfully: `hasVideo` stays false, nextPicture() returns
    // false at once and sound() still works.
    if (m.videoIndex < 0) return true;
    AVStream* stream = m.format->streams[m.videoIndex];
    const AVCodec* codec = ff::avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) return false;
    m.video = ff::avcodec_alloc_context3(codec);
    ff::avcodec_parameters_to_context(m.video, stream->codecpar);
    // One thread: every packet sent gives its picture back in order, the last one too.
    m.video->thread_count = 1;
    if (ff::avcodec_open2(m.video, codec, nullptr) < 0) return false;
    m.facts.hasVideo = true;
    m.facts.videoCodec = codec->name;
    m.facts.width = m.video->width;
    m.facts.height = m.video->height;
    // Taken from the container, where 0 means that the count is not known.
    m.facts.pictures = stream->nb_frames;
    m.width = width > 0 ? width : m.video->width;
    m.height = height > 0 ? height : m.video->height;
    m.frame = ff::av_frame_alloc();
    m.packet = ff::av_packet_alloc();
    return m.frame && m.packet;
}

const VideoFacts& VideoReader::facts() const { return impl_->facts; }

// Asks the decoder first and reads from the file only when it has nothing ready, because one
// packet need not yield one picture at once. `rgba` is resized to the output size, so a caller
// that passes the same vector again avoids new allocations.
bool VideoReader::nextPicture(std::vector<std::uint8_t>& rgba, double& seconds) {
    Impl& m = *impl_;
    if (!m.video) return false;
    while (true) {
        const int got = ff::avcodec_receive_frame(m.video, m.frame);
        if (got == 0) {
            m.scale = ff::sws_getCachedContext(m.scale, m.frame->width, m.frame->height,
                                               static_cast<AVPixelFormat>(m.frame->format), m.width, m.height,
                                               AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (!m.scale) return false;
            rgba.resize(static_cast<std::size_t>(m.width) * m.height * 4);
            // Bottom row first: write the rows upwards.
            std::uint8_t* planes[4] = {rgba.data() + static_cast<std::ptrdiff_t>(m.height - 1) * m.width * 4, nullptr,
                                       nullptr, nullptr};
            int strides[4] = {-m.width * 4, 0, 0, 0};
            ff::sws_scale(m.scale, m.frame->data, m.frame->linesize, 0, m.frame->height, planes, strides);
            const std::int64_t pts = m.frame->best_effort_timestamp;
            // The stream's time base turns ticks into seconds: 512 ticks of 1/12800 are 0.04 s. A
            // picture without a timestamp gets 0.
            seconds = pts == AV_NOPTS_VALUE ? 0 : pts * av_q2d(m.format->streams[m.videoIndex]->time_base);
            ff::av_frame_unref(m.frame);
            return true;
        }
        if (got == AVERROR_EOF) return false;
        if (m.sentEnd) return false;
        // Feed the decoder its next packet.
        bool fed = false;
        while (!fed) {
            // At the end of the file a null packet makes the decoder hand over the pictures it
            // still holds; the outer loop then collects them until EOF.
            if (ff::av_read_frame(m.format, m.packet) < 0) {
                ff::avcodec_send_packet(m.video, nullptr);
                m.sentEnd = true;
                fed = true;
                break;
            }
            // Packets of other streams, such as sound, are read and dropped here, and the inner
            // loop goes on until a picture packet is found.
            if (m.packet->stream_index == m.videoIndex) {
                ff::avcodec_send_packet(m.video, m.packet);
                fed = true;
            }
            ff::av_packet_unref(m.packet);
        }
    }
}

bool VideoReader::rewind() {
    Impl& m = *impl_;
    if (!m.format || !m.video) return false;
    if (ff::av_seek_frame(m.format, m.videoIndex, 0, AVSEEK_FLAG_BACKWARD) < 0) return open(m.path, m.width, m.height);
    // The decoder still holds pictures from the old position and, after the end, refuses new
    // packets; flushing clears both, and `sentEnd` has to follow.
    ff::avcodec_flush_buffers(m.video);
    m.sentEnd = false;
    return true;
}

// Opens the file a second time with a decoder of its own, so the position of nextPicture() is
// untouched and the two can be mixed freely. An empty result stands for no sound track as well as
// for a failure.
std::vector<float> VideoReader::sound(int rate) {
    Impl& m = *impl_;
    std::vector<float> out;
    if (m.soundIndex < 0 || !ff::available()) return out;
    AVFormatContext* format = nullptr;
    if (ff::avformat_open_input(&format, m.path.c_str(), nullptr, nullptr) < 0) return out;
    AVCodecContext* codec = nullptr;
    SwrContext* swr = nullptr;
    AVFrame* frame = ff::av_frame_alloc();
    AVPacket* packet = ff::av_packet_alloc();
    // Serves every exit after the file is open; the free functions accept null, so it does not
    // matter how far the setup came.
    auto cleanup = [&] {
        ff::swr_free(&swr);
        ff::avcodec_free_context(&codec);
        ff::avformat_close_input(&format);
        ff::av_frame_free(&frame);
        ff::av_packet_free(&packet);
    };
    if (ff::avformat_find_stream_info(format, nullptr) < 0) {
        cleanup();
        return out;
    }
    AVStream* stream = format->streams[m.soundIndex];
    const AVCodec* decoder = ff::avcodec_find_decoder(stream->codecpar->codec_id);
    codec = decoder ? ff::avcodec_alloc_context3(decoder) : nullptr;
    if (!codec || ff::avcodec_parameters_to_context(codec, stream->codecpar) < 0 ||
        ff::avcodec_open2(codec, decoder, nullptr) < 0) {
        cleanup();
        return out;
    }
    AVChannelLayout mono;
    ff::av_channel_layout_default(&mono, 1);
    // One converter does the mixing down to mono, the change to float and the change of rate.
    if (ff::swr_alloc_set_opts2(&swr, &mono, AV_SAMPLE_FMT_FLT, rate, &codec->ch_layout, codec->sample_fmt,
                                codec->sample_rate, 0, nullptr) < 0 ||
        ff::swr_init(swr) < 0) {
        cleanup();
        return out;
    }
    auto take = [&] {
        while (ff::avcodec_receive_frame(codec, frame) == 0) {
            const int room = ff::swr_get_out_samples(swr, frame->nb_samples);
            std::vector<float> part(static_cast<std::size_t>(std::max(0, room)));
            std::uint8_t* planes[1] = {reinterpret_cast<std::uint8_t*>(part.data())};
            // `extended_data` lists the planes of all channels, also when there are more than
            // `data` has room for.
            const int got = ff::swr_convert(swr, planes, room, const_cast<const std::uint8_t**>(frame->extended_data),
                                            frame->nb_samples);
            if (got > 0) out.insert(out.end(), part.begin(), part.begin() + got);
            ff::av_frame_unref(frame);
        }
    };
    while (ff::av_read_frame(format, packet) >= 0) {
        // A packet the decoder refuses is skipped and the rest of the track is still read.
        if (packet->stream_index == m.soundIndex && ff::avcodec_send_packet(codec, packet) >= 0) take();
        ff::av_packet_unref(packet);
    }
    ff::avcodec_send_packet(codec, nullptr);
    take();
    cleanup();
    return out;
}

// ---- WAV and composing ----

std::optional<std::pair<std::vector<float>, int>> readWavMono(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        // Copied rather than cast, because a field may lie at an unaligned address.
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    auto u16 = [&](std::size_t at) {
        std::uint16_t v = 0;
        std::memcpy(&v, bytes.data() + at, 2);
        return v;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    int channels = 0, rate = 0, bits = 0;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = u32(at + 4);
        const std::size_t body = at + 8;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && body + 16 <= bytes.size()) {
            channels = u16(body + 2);
            rate = static_cast<int>(u32(body + 4));
            bits = u16(body + 14);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            if (channels <= 0 || rate <= 0 || bits != 16) return std::nullopt;
            // A file still being written may claim more than it holds: take what is there.
            const std::size_t end = std::min<std::size_t>(bytes.size(), body + size);
            const std::size_t frames = (end - body) / (2u * static_cast<std::size_t>(channels));
            std::vector<float> samples(frames);
            for (std::size_t f = 0; f < frames; ++f) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) {
                    std::int16_t s = 0;
                    std::memcpy(&s, bytes.data() + body + (f * channels + c) * 2, 2);
                    // Scales to -1 up to just under 1. The channels are averaged, so stereo values
                    // of 16384 and 0 give 0.25.
                    sum += s / 32768.0f;
                }
                samples[f] = sum / channels;
            }
            return std::make_pair(std::move(samples), rate);
        }
        // Chunks start at even offsets: a body of 5 bytes at 52 is followed by a padding byte and
        // the next chunk at 58.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

bool composeVideos(const std::vector<std::string>& inputs, const std::string& output) {
    constexpr int kFps = 25;
    VideoWriter writer;
    int width = 0, height = 0;
    double offset = 0;
    int used = 0;
    for (const std::string& input : inputs) {
        // Opened only for its facts, as the output size must be known before the take is opened
        // again at that size.
        VideoReader probe;
        if (!probe.open(input) || !probe.facts().hasVideo) {
            logWarning("compose: {} cannot be read; left out", input);
            continue;
        }
        // The first take fixes the size; later ones are scaled to it.
        if (!writer.isOpen()) {
            // Rounded to even exactly as the writer does it, because the pictures go through the
            // addPicture that assumes the writer's own size.
            width = probe.facts().width & ~1;
            height = probe.facts().height & ~1;
            if (!writer.open(output, width, height, kFps)) return false;
        }
        VideoReader take;
        if (!take.open(input, width, height)) continue;
        std::vector<std::uint8_t> rgba;
        double seconds = 0, last = 0;
        while (take.nextPicture(rgba, seconds)) {
            writer.addPicture(rgba, offset + seconds);
            last = std::max(last, seconds);
        }
        // The last picture lasts a frame too. At 25 fps a last picture at 1.96 s gives 2.0 s, so
        // the next take starts at frame 50; an offset of 1.96 s would put its first picture on
        // frame 49 again and it would be dropped. The container's duration wins when it is longer.
        const double length = std::max(probe.facts().seconds, last + 1.0 / kFps);
        std::vector<float> sound = take.sound(VideoWriter::kSoundRate);
        // Each take's sound fills exactly its length, so that the next take's sound starts with its pictures.
        sound.resize(static_cast<std::size_t>(std::llround(length * VideoWriter::kSoundRate)), 0.0f);
        writer.addSound(sound, VideoWriter::kSoundRate);
        offset += length;
        ++used;
    }
    if (used == 0) {
        logError("compose: none of {} takes could be read", inputs.size());
        return false;
    }
    return writer.finish();
}

// ---- queued writer ----

struct QueuedVideoWriter::Impl {
    // A waiting picture with its start time and the number of frames it fills.
    struct Picture {
        std::vector<std::uint8_t> rgba;
        int width, height;
        double seconds;
        int frames;
    };
    std::string path;
    bool wait = false;
    bool opened = false;
    int fps = 25;
    VideoWriter writer;
    // Guards the queue, the spare buffers, the two flags and what finish() hands over. `writer`
    // needs no lock: the constructor opens it before the thread starts, and afterwards only the
    // worker uses it.
    std::mutex mutex;
    // `wake` tells the worker of new work, `room` tells a waiting add() that a place in the queue
    // is free.
    std::condition_variable wake, room;
    std::deque<Picture> queue;
    // Buffers of pictures written, handed out again by `spare`.
    std::vector<std::vector<std::uint8_t>> spares;
    bool quit = false, finishing = false;
    std::vector<float> sound;
    int rate = 0;
    std::function<void(bool)> done;
    // Frames of film time so far. Atomic because pictures() and the worker read it without the
    // lock.
    std::atomic<std::int64_t> taken{0};
    std::thread worker;

    // Waiting pictures come first, then finishing, then quitting. So finish() followed at once by
    // destruction still completes the file. If the file could not be opened the loop runs all the
    // same: the writer ignores the pictures, but the queue empties and add() does not block for
    // ever.
    void run() {
        while (true) {
            std::unique_lock lock(mutex);
            wake.wait(lock, [&] { return quit || finishing || !queue.empty(); });
            if (!queue.empty()) {
                Picture p = std::move(queue.front());
                queue.pop_front();
                room.notify_all();
                // Encoding runs without the lock, so add() and spare() are held up only for the
                // short moves around it.
                lock.unlock();
                for (int i = 0; i < p.frames; ++i)
                    writer.addPicture(p.rgba, p.width, p.height, p.seconds + static_cast<double>(i) / fps);
                lock.lock();
                // The cap bounds the memory kept when nobody calls spare(); a buffer beyond it is
                // freed.
                if (spares.size() < kQueued) spares.push_back(std::move(p.rgba));
                continue;
            }
            if (finishing) {
                finishing = false;
                // Moved out under the lock so that the slow completion and the callback run
                // without it. `done` may call methods such as pictures(), but must not destroy
                // this object, whose destructor joins the very thread it runs on.
                std::vector<float> heard = std::move(sound);
                auto report = std::move(done);
                const int heardRate = rate;
                lock.unlock();
                // The sound covers what was filmed, no more and no less.
                const double seconds = static_cast<double>(taken.load()) / fps;
                // 50 frames at 25 fps with a rate of 44100 make 88200 samples: longer sound is
                // cut, shorter sound is filled with silence.
                if (heardRate > 0) heard.resize(static_cast<std::size_t>(std::llround(seconds * heardRate)), 0.0f);
                writer.addSound(heard, heardRate > 0 ? heardRate : VideoWriter::kSoundRate);
                const bool ok = opened && writer.finish() && taken.load() > 0;
                if (report) report(ok);
                continue;
            }
            if (quit) return;
        }
    }
};

QueuedVideoWriter::QueuedVideoWriter(std::string path, int width, int height, int fps, bool waitWhenFull)
    : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.path = std::move(path);
    m.wait = waitWhenFull;
    m.fps = std::max(1, fps);
    std::error_code ec;
    // The error is not looked at, because a missing folder shows up when the file is opened in the
    // next step.
    std::filesystem::create_directories(std::filesystem::path(m.path).parent_path(), ec);
    m.opened = m.writer.open(m.path, width, height, m.fps);
    // Started last, when everything the worker touches is set. The reference stays valid because
    // the state lives on the heap and the destructor joins before it is freed.
    m.worker = std::thread([&m] { m.run(); });
}

QueuedVideoWriter::~QueuedVideoWriter() {
    Impl& m = *impl_;
    {
        std::lock_guard lock(m.mutex);
        // Changed under the lock, so the worker cannot miss the wake-up between its check and its
        // wait. Queued pictures are still encoded before it leaves; without finish() the writer
        // then deletes its temporary file.
        m.quit = true;
    }
    m.wake.notify_all();
    if (m.worker.joinable()) m.worker.join();
}

const std::string& QueuedVideoWriter::path() const { return impl_->path; }
bool QueuedVideoWriter::isOpen() const { return impl_->opened; }
std::int64_t QueuedVideoWriter::pictures() const { return impl_->taken.load(); }

void QueuedVideoWriter::add(std::vector<std::uint8_t> rgba, int width, int height, int frames) {
    if (frames < 1) return;
    Impl& m = *impl_;
    std::unique_lock lock(m.mutex);
    // The picture's time follows from the frames counted so far, not from a clock: after 10 frames
    // at 25 fps it is 0.4 s.
    const double seconds = static_cast<double>(m.taken.load()) / m.fps;
    if (m.queue.size() >= kQueued) {
        if (!m.wait) {
            // The dropped picture still counts, so the next one gets a later time and sound and
            // pictures stay in step.
            m.taken += frames;
            return;
        }
        m.room.wait(lock, [&] { return m.queue.size() < kQueued; });
    }
    m.queue.push_back({std::move(rgba), width, height, seconds, frames});
    m.taken += frames;
    m.wake.notify_all();
}

std::vector<std::uint8_t> QueuedVideoWriter::spare() {
    Impl& m = *impl_;
    std::lock_guard lock(m.mutex);
    if (m.spares.empty()) return {};
    // The buffer keeps its old size and content, so the caller must set both before handing it
    // back to add().
    std::vector<std::uint8_t> out = std::move(m.spares.back());
    m.spares.pop_back();
    return out;
}

void QueuedVideoWriter::finish(std::vector<float> sound, int rate, std::function<void(bool)> done) {
    Impl& m = *impl_;
    {
        std::lock_guard lock(m.mutex);
        m.sound = std::move(sound);
        m.rate = rate;
        m.done = std::move(done);
        // Set together with the sound, rate and callback under one lock, so the worker sees all of
        // them or none.
        m.finishing = true;
    }
    m.wake.notify_all();
}

} // namespace pellomar
