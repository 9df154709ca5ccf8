/*
 * Builds clips and copies interleaved samples in and out of them as a ring. `create` ends in
 * `fromSamples`, which sets up what the copies rely on: at least one channel and a whole number of
 * frames.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>

namespace pellomar {

std::unique_ptr<AudioClip> AudioClip::create(std::string name, std::size_t frames, int channels, int sampleRate) {
    channels = std::max(1, channels);
    return fromSamples(std::move(name), std::vector<float>(frames * static_cast<std::size_t>(channels)), channels,
                       sampleRate);
}

std::unique_ptr<AudioClip> AudioClip::fromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int sampleRate) {
    auto clip = std::make_unique<AudioClip>();
    clip->setName(std::move(name));
    clip->pcm_->channels = std::max(1, channels);
    clip->pcm_->sampleRate = std::max(1, sampleRate);
    // Drops a trailing partial frame: 7 values in stereo become 6.
    samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(clip->pcm_->channels));
    clip->pcm_->samples = std::move(samples);
    return clip;
}

float AudioClip::length() const { return static_cast<float>(static_cast<double>(samples()) / pcm_->sampleRate); }

// The empty check comes first, since the modulo would divide by zero. In a stereo clip of 4
// frames, offset 5 wraps to frame 1, value index 2. Copying ends after one full turn even if `out`
// has room left.
std::size_t AudioClip::getData(std::span<float> out, std::size_t frameOffset) const {
    const auto& s = pcm_->samples;
    if (s.empty()) return 0;
    std::size_t at = (frameOffset % samples()) * static_cast<std::size_t>(pcm_->channels);
    std::size_t n = std::min(out.size(), s.size());
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = s[at];
        if (++at == s.size()) at = 0;
    }
    return n;
}

// Walks the ring as `getData` does, but writes into the samples shared through `pcm()`, so other
// holders see the change.
std::size_t AudioClip::setData(std::span<const float> in, std::size_t frameOffset) {
    auto& s = pcm_->samples;
    if (s.empty()) return 0;
    std::size_t at = (frameOffset % samples()) * static_cast<std::size_t>(pcm_->channels);
    std::size_t n = std::min(in.size(), s.size());
    for (std::size_t i = 0; i < n; ++i) {
        s[at] = in[i];
        if (++at == s.size()) at = 0;
    }
    return n;
}

} // namespace pellomar
