// Loads a game's music from local files once per path and puts each on a source, stopped or playing. A path loaded
// before is taken from the cache and makes no new request; a file that cannot be read is logged and leaves the source
// as it was, so the game plays on without that music. One loader can feed several sources (a band of loops, each on
// its own player), and keeps what it decoded for its own life, across hand-overs.
//
//   LocalClipLoader music;                               // a member of the game
//   music.source = audioSource;                          // the game's own source
//   music.PlayLocalAudio(lessonPath(bgMusic), false);    // ready, stopped, once it has arrived
//
//   loops.PlayLocalAudio(path, drums, false, bind(this, [this](bool ok, float seconds) { ... }));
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
    /// The same, with the clip's length in seconds (0 when it did not arrive).
    using Loaded = Callback<void(bool ok, float seconds)>;

    /// The source the clips go on.
    Ref<AudioSource> source;
    /// A clip taken from the cache plays whatever `autoPlay` says (a game that starts its play again from the
    /// cache wants its music at once); otherwise it plays only when asked.
    bool playCachedAlways = false;
    /// Reads and decodes a file that is not cached on a worker, answering on the main thread a frame or more later,
    /// so that a long piece of music does not hold up the game that is opening; otherwise the answer comes within
    /// the call.
    bool decodeOnWorker = false;

    void PlayLocalAudio(const std::string& path, bool autoPlay, Done done = {});
    /// Puts the clip on `onto` instead of `source`; `done` answers once, on the cache's answer too.
    void PlayLocalAudio(const std::string& path, Ref<AudioSource> onto, bool autoPlay, Loaded done = {});

    /// Loads made so far, cached ones not counted.
    int requests() const { return requests_; }
    bool cached(const std::string& path) const { return cache_.count(path) > 0; }

private:
    void onLoaded(const std::string& path, const Ref<AudioSource>& onto, bool autoPlay,
                  const std::shared_ptr<AudioClip>& clip, const std::string& error, const Loaded& done);

    std::map<std::string, std::shared_ptr<AudioClip>> cache_;
    int requests_ = 0;
};

} // namespace pellomar
