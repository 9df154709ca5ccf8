/*
 * Plays one video over the screen and returns control to the caller once. Show keeps the script
 * callback and opens the url; player events then hide the waiting node, report an error or, at the
 * end of the video, call Leave. The back button reaches the same Leave, and left_ keeps the two
 * routes from running the callback twice.
 */
#include "recording/capture/play_video_view.h"

#include "core/lua/panel_manager.h"
#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/script/type.h"
#include "platform/video/media_player.h"
#include "ui/input/click_listener.h"

namespace pellomar {

void PlayVideoView::describe(Type<PlayVideoView>& type) {
    type.field("player", &PlayVideoView::player)
        .field("backButton", &PlayVideoView::backButton)
        .field("waiting", &PlayVideoView::waiting)
        .method("Show", &PlayVideoView::Show)
        .method("Leave", &PlayVideoView::Leave);
}

void PlayVideoView::onCreated() {
    if (backButton) ClickListener::Get(*backButton).onClick = bind(this, [this](Node&) { Leave(); });
    if (player) player->onEvent.add(bind(this, &PlayVideoView::onVideoEvent));
}

void PlayVideoView::Show(const std::string& url, const Value& onBack) {
    // A value that is not a function, nil included, leaves no callback; leaving then just closes
    // the player and hides the node.
    onBack_ = onBack.kind() == Value::Kind::Function ? onBack.asFunction() : nullptr;
    left_ = false;
    if (url.empty() || !player) {
        // Nothing to play: the panel says so and can only be left.
        PanelManager::Instance().ShowToast(1, "视频还没有准备好");
        if (waiting) waiting->setActive(false);
        return;
    }
    if (waiting) waiting->setActive(true);
    player->open(url, true);
}

void PlayVideoView::onVideoEvent(MediaPlayer&, VideoEvent event, VideoError error) {
    if (event == VideoEvent::FirstFrameReady && waiting) waiting->setActive(false);
    if (event == VideoEvent::FinishedPlaying) Leave();
    // An error does not leave the view: it stays up until Leave is called.
    if (event == VideoEvent::Error) {
        logWarning("the video cannot be played: {}", videoErrorName(error));
        PanelManager::Instance().ShowToast(1, "视频播放失败了");
        if (waiting) waiting->setActive(false);
    }
}

void PlayVideoView::Leave() {
    if (left_) return;
    left_ = true;
    if (player) player->player().close();
    // Moved out before it runs, so a callback that calls Show on this view again can set a new
    // onBack_ without losing it here.
    auto back = std::move(onBack_);
    onBack_.reset();
    node().setActive(false);
    if (back) guard("PlayVideoPanel.onBackCall", [&] { back->invoke({}); });
}

} // namespace pellomar
