/*
 * Mixes a fixed set of voices into interleaved stereo, each fed by a clip or by a stream buffer.
 * The main thread changes voices through handles and atomics, while the render may run on the
 * sound card's thread and takes no lock that it would have to wait for. Clips and streams taken
 * off a voice are parked with the number of the latest render and freed by a later collect, once
 * that render has ended. One-shots have no handle outside and are released by the same collect
 * when they finish.
 */
#include "platform/audio/mixer.h"

#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pellomar {

// --- stream buffer -------------------------------------------------------------------------------------------------

AudioStreamBuffer::AudioStreamBuffer(std::size_t capacityFrames)
    : data_(std::max<std::size_t>(capacityFrames, 1) * Mixer::kChannels),
      capacity_(std::max<std::size_t>(capacityFrames, 1)) {}

// For the writing side. The acquire pairs with the release in read, so a slot counts as free only
// after its samples were copied out. Both counters keep growing: with a capacity of 48000, head
// 50000 and tail 49000 leave 47000 free.
std::size_t AudioStreamBuffer::freeFrames() const {
    return capacity_ -
           static_cast<std::size_t>(head_.load(std::memory_order_relaxed) - tail_.load(std::memory_order_acquire));
}

// For the reading side: the acquire pairs with the release in write, so the samples behind a new
// head are visible.
std::size_t AudioStreamBuffer::availableFrames() const {
    return static_cast<std::size_t>(head_.load(std::memory_order_acquire) - tail_.load(std::memory_order_relaxed));
}

// Takes what fits and returns that count; the caller keeps the rest. The counters carry one
// writing and one reading thread, not more.
std::size_t AudioStreamBuffer::write(std::span<const float> stereo) {
    std::size_t n = std::min(stereo.size() / 2, freeFrames());
    std::uint64_t head = head_.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t at = static_cast<std::size_t>((head + i) % capacity_) * 2;
        data_[at] = stereo[2 * i];
        data_[at + 1] = stereo[2 * i + 1];
    }
    // Published after the samples, or the reader could pick up slots not yet filled.
    head_.store(head + n, std::memory_order_release);
    if (n > 0) fed_.store(true, std::memory_order_relaxed);
    return n;
}

std::size_t AudioStreamBuffer::read(std::span<float> stereo) {
    std::size_t n = std::min(stereo.size() / 2, availableFrames());
    std::uint64_t tail = tail_.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t at = static_cast<std::size_t>((tail + i) % capacity_) * 2;
        stereo[2 * i] = data_[at];
        stereo[2 * i + 1] = data_[at + 1];
    }
    tail_.store(tail + n, std::memory_order_release);
    // Counted apart from the tail, because a reset can start this count at another value.
    consumed_.fetch_add(n, std::memory_order_acq_rel);
    return n;
}

// Skips all that is waiting by moving the tail up to the head, and lets the count of consumed
// frames go on from the given value.
void AudioStreamBuffer::reset(std::uint64_t frames) {
    tail_.store(head_.load(std::memory_order_acquire), std::memory_order_release);
    consumed_.store(frames, std::memory_order_release);
}

// --- voices ----------------------------------------------------------------------------------------------------------

namespace {
constexpr std::uint32_t kPlayingBit = 1;
// Any negative value would do, as real seeks are zero or more.
constexpr double kNoSeek = -1;
constexpr std::size_t kBlock = 256;
} // namespace

// The render reads the raw pointers, and the owners beside them keep those objects alive. Whoever
// changes one must change the other and retire the old owner.
struct Mixer::Voice {
    // Shared with the render.
    std::atomic<PcmData*> pcm{nullptr};
    std::atomic<AudioStreamBuffer*> stream{nullptr};
    std::atomic<float> volume{1.f};
    std::atomic<bool> loop{false};
    /// A serial in the upper bits and the playing bit: a render that reaches the end clears the bit only if the main
    /// thread has not started the voice again meanwhile.
    std::atomic<std::uint32_t> state{0};
    std::atomic<double> position{0}; // frames of the source
    // A request left for the render, which takes it out when it applies it.
    std::atomic<double> seekTo{kNoSeek};

    // Main thread only.
    std::shared_ptr<PcmData> pcmOwner;
    std::shared_ptr<AudioStreamBuffer> streamOwner;
    // Raised each time the slot is handed out, so handles of an earlier user no longer match.
    std::uint32_t generation = 0;
    bool inUse = false;
    bool oneShot = false;
};

Mixer::Mixer() : voices_(std::make_unique<Voice[]>(kVoices)) {}

Mixer::~Mixer() = default;

// The gate for handles: one that is out of range, released or from an earlier use gives null, and
// the calls built on it then do nothing.
Mixer::Voice* Mixer::find(VoiceHandle h) const {
    if (h.index < 0 || h.index >= kVoices) return nullptr;
    Voice& v = voices_[h.index];
    return v.inUse && v.generation == h.generation ? &v : nullptr;
}

VoiceHandle Mixer::acquire() {
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices_[i];
        if (v.inUse) continue;
        v.inUse = true;
        v.oneShot = false;
        // The state is not reset here: release has cleared the playing bit, and the serial has to
        // go on counting.
        ++v.generation;
        v.volume.store(1.f);
        v.loop.store(false);
        v.position.store(0);
        v.seekTo.store(kNoSeek);
        return {i, v.generation};
    }
    return {};
}

void Mixer::release(VoiceHandle h) {
    Voice* v = find(h);
    if (!v) return;
    v->state.store((v->state.load() + 2) & ~kPlayingBit);
    setClip(h, nullptr);
    setStream(h, nullptr);
    // Last, because the calls above find the voice only while it is in use.
    v->inUse = false;
}

void Mixer::retire(std::shared_ptr<void> keep) {
    // If render 7 is running, the stamp is 7 and the object is kept until render 7 has ended. If
    // it has already ended, the next collect frees the object.
    if (keep) retired_.push_back({std::move(keep), renderBegun_.load()});
}

void Mixer::setClip(VoiceHandle h, std::shared_ptr<PcmData> pcm) {
    Voice* v = find(h);
    if (!v || v->pcmOwner == pcm) return;
    // The new pointer goes in before the old clip is retired, so renders that begin after the
    // stamp cannot pick up the old one.
    v->pcm.store(pcm.get());
    retire(std::move(v->pcmOwner));
    v->pcmOwner = std::move(pcm);
    // A different clip starts from its beginning; setting the same one again returned above and
    // keeps its place.
    v->seekTo.store(0);
}

void Mixer::setStream(VoiceHandle h, std::shared_ptr<AudioStreamBuffer> stream) {
    Voice* v = find(h);
    if (!v || v->streamOwner == stream) return;
    v->stream.store(stream.get());
    retire(std::move(v->streamOwner));
    v->streamOwner = std::move(stream);
}

void Mixer::play(VoiceHandle h) {
    // Adding 2 raises the serial and leaves the playing bit to be set: a paused 6 becomes 9. Play
    // does not rewind, so a clip that ran to its end needs a seek before it sounds again, unless
    // it loops.
    if (Voice* v = find(h)) v->state.store(((v->state.load() + 2) & ~kPlayingBit) | kPlayingBit);
}

void Mixer::pause(VoiceHandle h) {
    if (Voice* v = find(h)) v->state.store((v->state.load() + 2) & ~kPlayingBit);
}

void Mixer::stop(VoiceHandle h) {
    if (Voice* v = find(h)) {
        pause(h);
        v->seekTo.store(0);
    }
}

bool Mixer::playing(VoiceHandle h) const {
    Voice* v = find(h);
    return v && (v->state.load() & kPlayingBit);
}

void Mixer::setLoop(VoiceHandle h, bool loop) {
    if (Voice* v = find(h)) v->loop.store(loop);
}

void Mixer::setVolume(VoiceHandle h, float volume) {
    if (Voice* v = find(h)) v->volume.store(std::clamp(volume, 0.f, 1.f));
}

double Mixer::position(VoiceHandle h) const {
    Voice* v = find(h);
    if (!v || !v->pcmOwner) return 0;
    double seek = v->seekTo.load();
    // A seek not yet taken by the render wins, so a position just set reads back at once, even on
    // a paused voice.
    double frames = seek >= 0 ? seek : v->position.load();
    return frames / v->pcmOwner->sampleRate;
}

void Mixer::setPosition(VoiceHandle h, double seconds) {
    Voice* v = find(h);
    if (!v || !v->pcmOwner) return;
    double frames = std::clamp(seconds * v->pcmOwner->sampleRate, 0.0, static_cast<double>(v->pcmOwner->frames()));
    // Infinities are already clamped to an end of the clip; this catches NaN.
    v->seekTo.store(std::isfinite(frames) ? frames : 0.0);
}

bool Mixer::playOneShot(std::shared_ptr<PcmData> pcm, float volume) {
    if (!pcm || pcm->frames() == 0) return false;
    VoiceHandle h = acquire();
    if (!h) return false;
    // Marks the voice for collect, which releases it when it stops, as the caller gets no handle.
    // With all voices taken the sound is not played.
    voices_[h.index].oneShot = true;
    setClip(h, std::move(pcm));
    setVolume(h, volume);
    play(h);
    return true;
}

int Mixer::voicesPlaying() const {
    int n = 0;
    for (int i = 0; i < kVoices; ++i) n += voices_[i].inUse && (voices_[i].state.load() & kPlayingBit) ? 1 : 0;
    return n;
}

int Mixer::voicesTended() const {
    int n = 0;
    for (int i = 0; i < kVoices; ++i) {
        const Voice& v = voices_[i];
        if (!v.inUse || !(v.state.load() & kPlayingBit)) continue;
        const AudioStreamBuffer* stream = v.stream.load();
        // A stream counts once it has been fed; without one, a clip counts if it is a one-shot or
        // does not loop.
        if (stream ? stream->fed() : v.oneShot || !v.loop.load()) ++n;
    }
    return n;
}

int Mixer::voicesInUse() const {
    int n = 0;
    for (int i = 0; i < kVoices; ++i) n += voices_[i].inUse;
    return n;
}

void Mixer::collect() {
    std::uint64_t ended = renderEnded_.load();
    std::erase_if(retired_, [&](const Retired& r) { return r.after <= ended; });
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = voices_[i];
        // The release retires the clip after the erase above, so its memory is freed by a later
        // collect at the earliest.
        if (v.inUse && v.oneShot && !(v.state.load() & kPlayingBit)) release({i, v.generation});
    }
}

// --- render ----------------------------------------------------------------------------------------------------------

void Mixer::mixVoice(Voice& v, float* out, std::size_t frames) {
    float gain = v.volume.load(std::memory_order_relaxed);
    // A stream takes precedence: while one is set, the voice's clip, seek and loop are not looked
    // at.
    if (AudioStreamBuffer* stream = v.stream.load(std::memory_order_acquire)) {
        float block[kBlock * 2];
        for (std::size_t done = 0; done < frames;) {
            std::size_t want = std::min(kBlock, frames - done);
            std::size_t got = stream->read({block, want * 2});
            for (std::size_t i = 0; i < got * 2; ++i) out[done * 2 + i] += block[i] * gain;
            done += want; // an underrun is heard as silence
        }
        return;
    }
    PcmData* pcm = v.pcm.load(std::memory_order_acquire);
    if (!pcm || pcm->frames() == 0) return;
    // Reads and clears in one step, so a seek is applied once and one arriving later is not lost.
    double seek = v.seekTo.exchange(kNoSeek);
    double pos = seek >= 0 ? seek : v.position.load(std::memory_order_relaxed);
    const std::size_t length = pcm->frames();
    const float* s = pcm->samples.data();
    const bool stereo = pcm->channels >= 2;
    const int ch = pcm->channels;
    // Source frames per output frame: a clip at half the mix's rate moves by 0.5, so every second
    // output frame falls between two source frames.
    const double step = static_cast<double>(pcm->sampleRate) / kRate;
    const bool loop = v.loop.load(std::memory_order_relaxed);
    // Read before mixing, so the exchange at the end can tell a restart: if the state was 5 and
    // play made it 7 meanwhile, the exchange fails and the voice goes on.
    std::uint32_t state = v.state.load(std::memory_order_acquire);
    for (std::size_t f = 0; f < frames; ++f) {
        if (pos >= static_cast<double>(length)) {
            if (!loop) {
                pos = static_cast<double>(length);
                // Ends the voice unless the main thread restarted it meanwhile.
                v.state.compare_exchange_strong(state, state & ~kPlayingBit);
                break;
            }
            // Keeps the fraction over the seam: 1000.5 in a clip of 1000 frames goes on at 0.5.
            pos = std::fmod(pos, static_cast<double>(length));
        }
        std::size_t i = static_cast<std::size_t>(pos);
        float frac = static_cast<float>(pos - static_cast<double>(i));
        // The last frame blends into the first when looping, so the seam is smooth; otherwise it
        // blends with itself and nothing is read past the end.
        std::size_t j = i + 1 < length ? i + 1 : (loop ? 0 : i);
        // At position 10.25 this gives three quarters of frame 10 and one quarter of frame 11.
        float l = s[i * ch] + (s[j * ch] - s[i * ch]) * frac;
        float r = stereo ? s[i * ch + 1] + (s[j * ch + 1] - s[i * ch + 1]) * frac : l;
        out[2 * f] += l * gain;
        out[2 * f + 1] += r * gain;
        pos += step;
    }
    // A seek that arrived during this render wins over the position reached.
    double none = kNoSeek;
    if (v.seekTo.load() == none) v.position.store(pos, std::memory_order_relaxed);
}

void Mixer::render(float* out, std::size_t frames) {
    // Raised before any voice's pointer is loaded, since retire relies on this number to know
    // which render may still hold one.
    std::uint64_t number = renderBegun_.fetch_add(1) + 1;
    std::memset(out, 0, frames * kChannels * sizeof(float));
    // A pause skips the voices, so their positions stand still, while the output is silent and the
    // render still counts for collect.
    if (!paused_.load(std::memory_order_relaxed))
        for (int i = 0; i < kVoices; ++i) {
            Voice& v = voices_[i];
            if (v.state.load(std::memory_order_acquire) & kPlayingBit) mixVoice(v, out, frames);
        }
    float master = master_.load(std::memory_order_relaxed);
    // Clamped after summing: two voices at 0.8 add up to 1.6 and come out as 1 at full master
    // volume.
    for (std::size_t i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i] * master, -1.f, 1.f);

    // The render does not wait for the lock: if the main thread holds it, this block is left out
    // of the capture.
    if (capturing_.load(std::memory_order_acquire) && captureLock_.try_lock()) {
        // Zero when the capture was stopped between the check of the flag and the lock.
        std::size_t size = capture_.size();
        for (std::size_t i = 0; i < frames * kChannels && size; ++i) {
            capture_[captureAt_] = out[i];
            if (++captureAt_ == size) captureAt_ = 0, captureWrapped_ = true;
        }
        captureLock_.unlock();
    }
    // Set last, when no clip or stream is read any more, because collect frees by it.
    renderEnded_.store(number);
}

// --- capture ---------------------------------------------------------------------------------------------------------

void Mixer::startCapture(double seconds) {
    std::lock_guard lock(captureLock_);
    // Cut to whole frames before multiplying by the channels, so the ring does not split a stereo
    // pair; at least a hundredth of a second.
    capture_.assign(static_cast<std::size_t>(std::max(seconds, 0.01) * kRate) * kChannels, 0.f);
    captureAt_ = 0;
    captureWrapped_ = false;
    capturing_.store(true);
}

std::vector<float> Mixer::takeCapture() {
    std::lock_guard lock(captureLock_);
    std::vector<float> out;
    // Oldest first: in a ring of 6 samples after 8 were written, the next slot is 2, so slots 2 to
    // 5 come before 0 and 1. Capturing goes on, and the next take starts after this one.
    if (captureWrapped_)
        out.insert(out.end(), capture_.begin() + static_cast<std::ptrdiff_t>(captureAt_), capture_.end());
    out.insert(out.end(), capture_.begin(), capture_.begin() + static_cast<std::ptrdiff_t>(captureAt_));
    captureAt_ = 0;
    captureWrapped_ = false;
    return out;
}

void Mixer::stopCapture() {
    std::lock_guard lock(captureLock_);
    capturing_.store(false);
    capture_.clear();
    capture_.shrink_to_fit();
    captureAt_ = 0;
    captureWrapped_ = false;
}

} // namespace pellomar
