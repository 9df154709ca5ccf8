// Fetches a sound as a clip: a local file ("file:///..." or a plain path) or an http(s) address. The answer comes
// on the main thread, once; a fetch whose owner has gone answers nobody. The picture loader reads its addresses the
// same way, through `fetch`.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_decode.h"
#include "platform/base/callback.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace pellomar::WebAudio {

using Done = Callback<void(std::shared_ptr<AudioClip> clip, std::string error)>;

/// An address the loader reads from disk: "file:///a/b.mp3" is "/a/b.mp3"; a plain path stays as it is.
std::string localPath(const std::string& url);
bool isRemote(const std::string& url);

/// The bytes at an address, and the path or address they came from for messages and decoders; no bytes and the
/// reason when they cannot be had. A remote file takes as long as it goes on arriving (`HttpRequest::whileArriving`)
/// and at most `maxBytes`.
using Fetched = Callback<void(std::span<const std::byte> bytes, std::string name, std::string error)>;
void fetch(const std::string& url, Fetched done, std::int64_t maxBytes = kMaxSoundFileBytes);

/// Loads the sound; `clip` is null and `error` says why when it fails.
void load(const std::string& url, Done done);

} // namespace pellomar::WebAudio
