// The full-screen video of the script panel "PlayVideoPanel": a guide video or a child's work plays over the screen
// with a button to leave it; the end of the video leaves it too. Leaving runs the caller's action once and hides the
// panel, which then closes itself.
#pragma once

#include "platform/scene/behaviour.h"
#include "platform/script/value.h"
#include "platform/video/video_player.h"

#include <memory>
#include <string>

namespace pellomar {

template <class T>
class Type;
class MediaPlayer;
class Invocable;

class PlayVideoView : public Behaviour {
public:
    static void describe(Type<PlayVideoView>& type);

    /// Plays `url` (a file or an address); `onBack` (a script function, may be nil) runs when the video is left.
    void Show(const std::string& url, const Value& onBack);
    void Leave();

    Ref<MediaPlayer> player;
    Ref<Node> backButton, waiting;

protected:
    void onCreated() override;

private:
    void onVideoEvent(MediaPlayer& player, VideoEvent event, VideoError error);
    std::shared_ptr<const Invocable> onBack_;
    bool left_ = false;
};

} // namespace pellomar
