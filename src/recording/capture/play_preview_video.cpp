/*
 * Plays a finished take in a panel and wires its buttons to the caller's actions. The caller fills
 * playPreviewVideoInfo and then calls Init, which opens the file and picks the submit button's
 * label and action. The player's events supply the length and restart the take at its end. onFrame
 * moves the slider during play and stands still during a drag, when the slider drives the player
 * instead. A named timer hides the controls after a while.
 */
#include "recording/capture/play_preview_video.h"

#include "core/lua/panel_manager.h"
#include "core/timing/timer.h"
#include "core/tools/device_services.h"
#include "platform/base/log.h"
#include "platform/render/text.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/slider.h"
#include "platform/video/media_player.h"
#include "platform/video/video_display.h"
#include "ui/input/click_listener.h"
#include "ui/input/listeners.h"

#include <filesystem>

namespace pellomar {

// Complete wins over the other two. A missing file gives Complete whatever the flags say; an
// existing file with isShowCompleteBtn false gives Continue when isShowContinueBtn is true,
// otherwise Submit.
SubmitLabel submitLabelFor(bool fileExists, const PlayPreviewVideoInfo& info) {
    if (!fileExists || info.isShowCompleteBtn) return SubmitLabel::Complete;
    return info.isShowContinueBtn ? SubmitLabel::Continue : SubmitLabel::Submit;
}

const char* submitLabelText(SubmitLabel label) {
    switch (label) {
    case SubmitLabel::Complete: return "完成";
    case SubmitLabel::Continue: return "继续";
    case SubmitLabel::Submit: return "提交";
    }
    return "提交";
}

void PlayPreviewVideo::describe(Type<PlayPreviewVideo>& type) {
    type.field("_mediaPlayer", &PlayPreviewVideo::_mediaPlayer)
        .field("displayUgui", &PlayPreviewVideo::displayUgui)
        .field("slider", &PlayPreviewVideo::slider)
        .field("bgObj", &PlayPreviewVideo::bgObj)
        .field("controlObj", &PlayPreviewVideo::controlObj)
        .field("playBtn", &PlayPreviewVideo::playBtn)
        .field("pauseBtn", &PlayPreviewVideo::pauseBtn)
        .field("replayObj", &PlayPreviewVideo::replayObj)
        .field("saveObj", &PlayPreviewVideo::saveObj)
        .field("shareObj", &PlayPreviewVideo::shareObj)
        .field("submitObj", &PlayPreviewVideo::submitObj)
        .method("PlayVideo", &PlayPreviewVideo::PlayVideo)
        .method("PauseVideo", &PlayPreviewVideo::PauseVideo)
        .method("ClearVideo", &PlayPreviewVideo::ClearVideo);
}

// A template that cannot be instantiated is logged and gives null instead of an exception, so the
// result has to be checked.
PlayPreviewVideo* PlayPreviewVideo::Create(Node& parent) {
    try {
        return TemplateLibrary::global().instantiate(kTemplate, &parent).get<PlayPreviewVideo>();
    } catch (const std::exception& e) {
        logError("the preview panel cannot be made: {}", e.what());
        return nullptr;
    }
}

void PlayPreviewVideo::onCreated() {
    if (playBtn)
        ClickListener::Get(*playBtn).onClick = bind(this, [this](Node&) {
            showPlaying(true);
            PlayVideo();
        });
    if (pauseBtn)
        ClickListener::Get(*pauseBtn).onClick = bind(this, [this](Node&) {
            showPlaying(false);
            PauseVideo();
        });
    if (bgObj)
        ClickListener::Get(*bgObj).onClick = bind(this, [this](Node&) {
            if (controlObj) controlObj->setActive(true);
            startHideTimer();
        });
    if (slider) {
        auto& drag = EventTriggerListener::Get(slider->node());
        drag.onPointerDown = bind(this, [this](Node&, PointerEvent&) {
            // Set before the pause, so onFrame stops moving the handle under the finger and value
            // changes begin to seek.
            dragging_ = true;
            if (IsPlaying()) PauseVideo();
        });
        drag.onPointerUp = bind(this, [this](Node&, PointerEvent&) {
            dragging_ = false;
            // Letting go always leaves the video playing.
            if (!IsPlaying()) {
                showPlaying(true);
                PlayVideo();
            }
        });
        // The value is a fraction of the length: 0.25 with totalMs at 8000 seeks to 2000 ms. While
        // totalMs is 0, as after ClearVideo, a drag seeks nowhere.
        slider->onValueChanged.add(bind(this, [this](float value) {
            if (dragging_ && _mediaPlayer && totalMs > 0)
                _mediaPlayer->seek(static_cast<std::int64_t>(totalMs * value));
        }));
    }
    if (_mediaPlayer) _mediaPlayer->onEvent.add(bind(this, &PlayPreviewVideo::onVideoEvent));
    DeviceServices::ShowOnAlertCanvas(node(), 0);
}

void PlayPreviewVideo::onDestroyed() {
    if (_mediaPlayer) _mediaPlayer->onEvent.remove(bind(this, &PlayPreviewVideo::onVideoEvent));
    // The timer is held by the static Timer rather than by this panel, so it has to be removed
    // when the panel goes.
    removeHideTimer();
}

void PlayPreviewVideo::onVideoEvent(MediaPlayer& player, VideoEvent event, VideoError) {
    if (event == VideoEvent::FirstFrameReady) {
        // The length is taken from the player only at this event; while totalMs is 0 the slider
        // neither follows the video nor seeks.
        totalMs = static_cast<float>(player.durationMs());
        currentMs = static_cast<float>(player.currentTimeMs());
        startHideTimer();
    } else if (event == VideoEvent::FinishedPlaying) {
        // The video loops from the start.
        showPlaying(true);
        player.seek(0);
        if (slider) slider->setValueWithoutNotify(0);
        PlayVideo();
    }
}

void PlayPreviewVideo::onFrame() {
    // The first test also keeps the division below from dividing by zero, and IsPlaying() being
    // true guarantees that _mediaPlayer is set. Example: 3000 ms of 12000 puts the handle at 0.25.
    if (totalMs <= 0 || !IsPlaying() || dragging_) return;
    currentMs = static_cast<float>(_mediaPlayer->currentTimeMs());
    if (slider) slider->setValueWithoutNotify(currentMs / totalMs);
}

void PlayPreviewVideo::showPlaying(bool playing) {
    if (playBtn) playBtn->setActive(!playing);
    if (pauseBtn) pauseBtn->setActive(playing);
}

void PlayPreviewVideo::startHideTimer() {
    // A countdown already running is kept, not restarted, so another tap on the background does
    // not keep the controls up longer.
    if (Timer::HasTimer(kHideTimer)) return;
    Timer::AddTimer(kHideAfter, kHideTimer, false, true)->OnCompleted(bind(this, [this] {
        if (controlObj) controlObj->setActive(false);
    }));
}

void PlayPreviewVideo::removeHideTimer() { Timer::DelTimer(std::string(kHideTimer)); }

void PlayPreviewVideo::PlayVideo() {
    startHideTimer();
    if (_mediaPlayer) _mediaPlayer->play();
}

void PlayPreviewVideo::PauseVideo() {
    // Dropped even when nothing is playing, so the controls stay visible over a paused video until
    // something starts a new countdown.
    removeHideTimer();
    if (IsPlaying()) _mediaPlayer->pause();
}

bool PlayPreviewVideo::IsPlaying() const { return _mediaPlayer && _mediaPlayer->isPlaying(); }

void PlayPreviewVideo::ClearVideo() {
    if (!_mediaPlayer) return;
    _mediaPlayer->pause();
    _mediaPlayer->player().close();
    // Zero lengths make onFrame and the drag handler do nothing until another video reports its
    // first frame.
    totalMs = currentMs = 0;
}

// The action is captured by value, so changing playPreviewVideoInfo later has no effect on a
// button until Init binds it again. Assigning onClick replaces the earlier handler, so repeated
// Init calls do not stack up, and an empty action makes the tap do nothing.
void PlayPreviewVideo::bindAction(Node* button, Callback<void()> action) {
    if (!button) return;
    ClickListener::Get(*button).onClick = bind(this, [action](Node&) {
        if (action) action();
    });
}

void PlayPreviewVideo::Init(const std::string& videoPath, bool IsAutoPlay) {
    const PlayPreviewVideoInfo& info = playPreviewVideoInfo;
    const bool exists = !videoPath.empty() && std::filesystem::is_regular_file(videoPath);
    if (exists) {
        node().setActive(true);
        if (shareObj) shareObj->setActive(info.isShowShareBtn);
        // A video that is still playing is left running and the new path is not opened; pause or
        // clear the player first to switch takes.
        if (!IsPlaying() && _mediaPlayer) {
            _mediaPlayer->open(std::filesystem::absolute(videoPath).string(), IsAutoPlay);
            showPlaying(IsAutoPlay);
        }
        bindAction(saveObj.get(), info.saveAction);
        bindAction(shareObj.get(), info.shareAction);
    } else {
        // Written to the member that info refers to, so submitLabelFor picks Complete. It stays
        // true for later calls unless the caller sets it again, as FilmedRun::SetVideo does each
        // time.
        playPreviewVideoInfo.isShowCompleteBtn = true;
        PanelManager::Instance().ShowToast(1, "视频未录制成功");
    }
    const SubmitLabel label = submitLabelFor(exists, playPreviewVideoInfo);
    if (submitObj) {
        if (Node* text = submitObj->find("Text"))
            if (auto* t = text->get<Text>()) t->setText(submitLabelText(label));
        bindAction(submitObj.get(), label == SubmitLabel::Complete   ? info.completeAction
                                    : label == SubmitLabel::Continue ? info.continueAction
                                                                     : info.submitAction);
    }
    // Bound whether or not the file exists, so a child whose take failed can still play again.
    bindAction(replayObj.get(), info.replayAction);
}

} // namespace pellomar
