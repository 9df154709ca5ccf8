// Fetches a sound as a clip: a local file ("file:///..." or a plain path) or an http(s) address. The answer comes
// on the main thread, once; a fetch whose owner has gone answers nobody.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/base/callback.h"

#include <memory>
#include <string>

namespace pellomar::WebAudio {

using Done = Callback<void(std::shared_ptr<AudioClip> clip, std::string error)>;

/// An address the loader reads from disk: "file:///a/b.mp3" is "/a/b.mp3"; a plain path stays as it is.
std::string localPath(const std::string& url);
bool isRemote(const std::string& url);

/// Loads the sound; `clip` is null and `error` says why when it fails.
void load(const std::string& url, Done done);

} // namespace pellomar::WebAudio
