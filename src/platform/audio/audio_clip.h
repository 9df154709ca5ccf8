// Audio clips: decoded sound held in memory as interleaved 32-bit float samples.
#pragma once

#include "platform/assets/asset.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace pellomar {

/// The samples of a clip. Shared between the clip and the voices that play it, so that a clip destroyed while it
/// plays stays readable by the mixer until the mixer has let go of it.
struct PcmData {
    std::vector<float> samples; // interleaved, frames × channels
    int channels = 1;
    int sampleRate = 44100;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

class AudioClip : public Asset {
public:
    AudioClip() : pcm_(std::make_shared<PcmData>()) {}
    /// A silent clip of `frames` frames, to be filled with `setData` (recordings, generated sounds).
    static std::unique_ptr<AudioClip> create(std::string name, std::size_t frames, int channels, int sampleRate);
    /// A clip that owns the given interleaved samples.
    static std::unique_ptr<AudioClip> fromSamples(std::string name, std::vector<float> samples, int channels,
                                                  int sampleRate);

    /// Frames (samples per channel).
    std::size_t samples() const { return pcm_->frames(); }
    int channels() const { return pcm_->channels; }
    int frequency() const { return pcm_->sampleRate; }
    /// Seconds.
    float length() const;

    /// Copies samples out from a frame offset, as many as fit (interleaved); returns how many values were copied.
    /// The offset wraps around the clip, as recordings into a looping clip expect.
    std::size_t getData(std::span<float> out, std::size_t frameOffset) const;
    /// Writes interleaved samples from a frame offset, wrapping around the clip; extra values are ignored once the
    /// clip is full. Returns how many values were written.
    std::size_t setData(std::span<const float> in, std::size_t frameOffset);

    const std::shared_ptr<PcmData>& pcm() const { return pcm_; }

private:
    std::shared_ptr<PcmData> pcm_;
};

} // namespace pellomar
