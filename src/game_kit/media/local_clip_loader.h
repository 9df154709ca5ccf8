// Loads a game's background music from a local file once per path and puts it on the game's source, stopped or
// playing. A path loaded before is taken from the cache and makes no new request; a file that cannot be read is
// logged and leaves the source as it was, so the game plays on without music.
//
//   LocalClipLoader music;                               // a member of the game
//   music.source = audioSource;                          // the game's own source
//   music.PlayLocalAudio(lessonPath(bgMusic), false);    // ready, stopped, once it has arrived
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/callback.h"
#include "platform/base/lifetime.h"

#include <map>
#include <memory>
#include <string>

namespace pellomar {

class LocalClipLoader : public Trackable {
public:
    /// Whether the clip arrived and is on the source.
    using Done = Callback<void(bool ok)>;

    /// The source the clips go on.
    Ref<AudioSource> source;
    /// A clip taken from the cache plays whatever `autoPlay` says (a game that starts its play again from the
    /// cache wants its music at once); otherwise it plays only when asked.
    bool playCachedAlways = false;

    void PlayLocalAudio(const std::string& path, bool autoPlay, Done done = {});

    /// Loads made so far, cached ones not counted.
    int requests() const { return requests_; }
    bool cached(const std::string& path) const { return cache_.count(path) > 0; }

private:
    void onLoaded(const std::string& path, bool autoPlay, const std::shared_ptr<AudioClip>& clip,
                  const std::string& error, const Done& done);

    std::map<std::string, std::shared_ptr<AudioClip>> cache_;
    int requests_ = 0;
};

} // namespace pellomar
