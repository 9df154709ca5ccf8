/*
 * Drives a VideoPlayer from its node's life cycle and registers the video types. Creation
 * subscribes to the player's events and may open a file, the frame loop advances it, disabling
 * pauses it and destruction closes it.
 */
#include "platform/video/media_player.h"

#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/video/video_display.h"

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
    // Comes before open(), so that an event raised while opening already reaches forward().
    player_.onEvent.add(bind(this, &MediaPlayer::forward));
    if (!path.empty()) open(path, autoPlay);
}

void MediaPlayer::onFrame() { player_.update(Time::unscaledDelta()); }

void MediaPlayer::onDisabled() { player_.pause(); }

void MediaPlayer::onDestroyed() { player_.close(); }

void registerVideoTypes(Registry& registry) {
    // The numbers follow the order of ScaleMode's enumerators; change both together.
    registry.addEnum("ScaleMode", {{"StretchToFill", 0}, {"ScaleToFit", 1}, {"ScaleAndCrop", 2}});
    registry.add<MediaPlayer>("MediaPlayer");
    registry.add<VideoDisplay, Graphic>("VideoDisplay");
}

} // namespace pellomar
