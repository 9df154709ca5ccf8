// Reading and writing sound files. The format is recognised by content, never by the file name.
#pragma once

#include "platform/audio/audio_clip.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace pellomar {

enum class AudioFormat { Unknown, Wav, Mp3, Ogg };

/// The longest sound file fetched over the network: over a quarter of an hour of MP3 at 256 kbit/s. A reply that
/// announces more or runs past it is stopped there and gives no sound.
inline constexpr std::int64_t kMaxSoundFileBytes = std::int64_t(32) << 20;

/// What the bytes hold, judged from their first bytes.
AudioFormat sniffAudio(std::span<const std::byte> bytes);

/// Decodes a WAV, MP3 or Ogg file into a clip named `name` (mono or stereo; extra channels are dropped). Returns null,
/// after a log line naming `name`, for bytes of another kind or a file that is cut off or damaged.
std::unique_ptr<AudioClip> decodeAudio(std::string_view name, std::span<const std::byte> bytes);

/// A 16-bit PCM WAV file of the samples (clamped to full scale).
std::vector<std::byte> encodeWav(const PcmData& pcm);

/// Registers the audio clip decoder with the asset kinds.
void registerAudioAssets();

} // namespace pellomar
