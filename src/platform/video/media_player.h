// The video components: a player on a node, and a display that shows a player's frames inside its rectangle.
#pragma once

#include "platform/scene/component.h"
#include "platform/video/video_player.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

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

enum class ScaleMode { StretchToFill, ScaleToFit, ScaleAndCrop };

/// Shows the frames of a player inside its node's rectangle. The player can be changed at any time.
class VideoDisplay : public Component {
public:
    static void describe(Type<VideoDisplay>& type);

    MediaPlayer* player() const { return player_.get(); }
    void setPlayer(MediaPlayer* player) { player_ = player; }

    ScaleMode scaleMode = ScaleMode::ScaleToFit;
    /// The part of the frame shown (x, y, width, height in 0..1).
    glm::vec4 uvRect{0, 0, 1, 1};

    /// The frame to draw now, or null.
    const VideoFrame* frame() const;

    /// Where the picture lands in a rectangle of `area` (offset of its lower-left corner from the rectangle's, and
    /// size) and the part of the frame it shows.
    struct Placement {
        glm::vec2 offset{0, 0};
        glm::vec2 size{0, 0};
        glm::vec4 uv{0, 0, 1, 1};
    };
    Placement place(glm::vec2 area) const;

private:
    Ref<MediaPlayer> playerRef() const { return player_; }
    void setPlayerRef(Ref<MediaPlayer> player) { player_ = std::move(player); }
    Ref<MediaPlayer> player_;
};

/// The placement rule on its own: a picture of `picture` pixels in an area, by scale mode.
VideoDisplay::Placement placePicture(glm::vec2 picture, glm::vec2 area, ScaleMode mode, glm::vec4 uvRect);

void registerVideoTypes(Registry& registry);

} // namespace pellomar
