// The video components: a player on a node, and a display that shows a player's frames inside its rectangle.
#pragma once

#include "platform/scene/component.h"
#include "platform/video/video_player.h"

namespace pellomar {

template <class T>
class Type;
class Registry;

/// A video player on a node: it moves on with the frame loop and stops with its node.
class MediaPlayer : public Component {
public:
    static void describe(Type<MediaPlayer>& type);

    VideoPlayer& player() { return player_; }
    const VideoPlayer& player() const { return player_; }

    /// Opens a path or URL (absolute, or as the caller resolved it).
    void open(std::string pathOrUrl, bool autoPlay);
    void play() { player_.play(); }
    void pause() { player_.pause(); }
    void seek(std::int64_t ms) { player_.seek(ms); }
    void setRate(float rate) { player_.setRate(rate); }
    void setVolume(float volume) { player_.setVolume(volume); }
    void setMuted(bool muted) { player_.setMuted(muted); }
    bool isPlaying() const { return player_.isPlaying(); }
    bool isSeeking() const { return player_.isSeeking(); }
    std::int64_t currentTimeMs() const { return player_.currentTimeMs(); }
    std::int64_t durationMs() const { return player_.durationMs(); }

    /// Opened when the node first becomes active, if set.
    std::string path;
    bool autoPlay = false;

    /// (player, event, error), raised on the main thread.
    Event<MediaPlayer&, VideoEvent, VideoError> onEvent;
    /// The same for templates and scripts: (event, error).
    Event<VideoEvent, VideoError> onVideoEvent;

protected:
    void onCreated() override;
    void onFrame() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    void forward(VideoPlayer&, VideoEvent event, VideoError error) {
        onEvent(*this, event, error);
        onVideoEvent(event, error);
    }
    VideoPlayer player_;
};

void registerVideoTypes(Registry& registry);

} // namespace pellomar
