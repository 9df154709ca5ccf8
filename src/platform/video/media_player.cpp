#include "platform/video/media_player.h"

#include "platform/scene/time.h"
#include "platform/script/type.h"

namespace pellomar {

void MediaPlayer::describe(Type<MediaPlayer>& type) {
    type.field("path", &MediaPlayer::path)
        .field("autoPlay", &MediaPlayer::autoPlay)
        .event("onVideoEvent", &MediaPlayer::onVideoEvent)
        .method("Play", &MediaPlayer::play)
        .method("Pause", &MediaPlayer::pause)
        .method("Seek", &MediaPlayer::seek)
        .method("SetRate", &MediaPlayer::setRate)
        .method("SetVolume", &MediaPlayer::setVolume)
        .method("SetMuted", &MediaPlayer::setMuted);
}

void MediaPlayer::open(std::string pathOrUrl, bool play) { player_.open(std::move(pathOrUrl), play); }

void MediaPlayer::onCreated() {
    player_.onEvent.add(bind(this, &MediaPlayer::forward));
    if (!path.empty()) open(path, autoPlay);
}

void MediaPlayer::onFrame() { player_.update(Time::unscaledDelta()); }

void MediaPlayer::onDisabled() { player_.pause(); }

void MediaPlayer::onDestroyed() { player_.close(); }

void VideoDisplay::describe(Type<VideoDisplay>& type) {
    type.property("player", &VideoDisplay::playerRef, &VideoDisplay::setPlayerRef)
        .field("scaleMode", &VideoDisplay::scaleMode)
        .field("uvRect", &VideoDisplay::uvRect);
}

const VideoFrame* VideoDisplay::frame() const { return player_ ? player_->player().frame() : nullptr; }

VideoDisplay::Placement VideoDisplay::place(glm::vec2 area) const {
    const VideoFrame* f = frame();
    glm::vec2 picture = f ? glm::vec2(f->width, f->height) : area;
    return placePicture(picture, area, scaleMode, uvRect);
}

VideoDisplay::Placement placePicture(glm::vec2 picture, glm::vec2 area, ScaleMode mode, glm::vec4 uv) {
    VideoDisplay::Placement p;
    p.size = area;
    p.uv = uv;
    if (picture.x <= 0 || picture.y <= 0 || area.x <= 0 || area.y <= 0 || mode == ScaleMode::StretchToFill) return p;
    // The aspect of the part of the picture that is shown.
    const float shownAspect = (picture.x * uv.z) / (picture.y * uv.w);
    const float areaAspect = area.x / area.y;
    if (mode == ScaleMode::ScaleToFit) {
        p.size = shownAspect > areaAspect ? glm::vec2(area.x, area.x / shownAspect) : glm::vec2(area.y * shownAspect, area.y);
        p.offset = (area - p.size) * 0.5f;
    } else {
        // Fill the area and cut the overflow off both sides equally.
        if (shownAspect > areaAspect) {
            float keep = areaAspect / shownAspect;
            p.uv.x = uv.x + uv.z * (1 - keep) * 0.5f;
            p.uv.z = uv.z * keep;
        } else {
            float keep = shownAspect / areaAspect;
            p.uv.y = uv.y + uv.w * (1 - keep) * 0.5f;
            p.uv.w = uv.w * keep;
        }
    }
    return p;
}

void registerVideoTypes(Registry& registry) {
    registry.addEnum("ScaleMode", {{"StretchToFill", 0}, {"ScaleToFit", 1}, {"ScaleAndCrop", 2}});
    registry.add<MediaPlayer>("MediaPlayer");
    registry.add<VideoDisplay>("VideoDisplay");
}

} // namespace pellomar
