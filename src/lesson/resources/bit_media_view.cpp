/*
 * Shows one media file of the lesson over its parent and keeps playback in step with the timeline
 * and the strip of buttons. Show places the view and opens the local copy of the resource, or
 * starts a download that opens it later if the same resource is still current. Timeline events
 * come in through BITPlay and clicks through onPlayClick; Play and Pause record the wanted state
 * in isPlaying and pass it on. The subclass supplies the player itself: opening, position,
 * duration and play state.
 */
#include "lesson/resources/bit_media_view.h"

#include "bridge/api/api_request.h"
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "core/nodes/game_object_panel_extend.h"
#include "lesson/overlay/item_operate.h"
#include "platform/io/files.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"
#include "utils/log/log.h"

namespace pellomar {

using namespace ZIR;

void BITMediaView::onClose() {
    // The callback runs first, while the view is still active.
    if (removeCallback) removeCallback(*this);
    node().setActive(false);
}

void BITMediaView::registerRemoveCallback(Node* closeObj, onResRemoveCallBack callback) {
    if (closeObj) {
        GameObjectPanelExtend::setAnchorsPoint(*closeObj, {0, 1});
        GameObjectPanelExtend::setParent(*closeObj, node());
        if (closeObj->get<Button>()) ClickListener::Get(*closeObj).onClickAction = bind(this, &BITMediaView::onClose);
    }
    removeCallback = std::move(callback);
}

// Modes other than these three leave the rectangle as it was. In branch mode a parent without a
// RectTransform still resets the position, but the size stays.
void BITMediaView::resetShowMode(Node& parent, BITShowMode mode) {
    auto* rect = node().get<RectTransform>();
    if (!rect) return;
    if (mode == BITShowMode_Record || mode == BITShowMode_Master) {
        rect->setAnchoredPosition({kMasterX, kMasterY});
        rect->setSizeDelta({kMasterWidth, kMasterHeight});
    } else if (mode == BITShowMode_Branch) {
        rect->setAnchoredPosition({0, 0});
        if (auto* area = parent.get<RectTransform>()) rect->setSizeDelta(area->rect().size());
    }
}

void BITMediaView::Show(Node& parent, const BITResourcePtr& bitResource, BITShowMode mode) {
    // Resources are compared by id, before curBITResource is replaced; afterwards the new one
    // would be compared with itself.
    const bool same = curBITResource && bitResource && curBITResource->id == bitResource->id;
    curBITResource = bitResource;
    GameObjectPanelExtend::setParent(node(), parent);
    node().setActive(true);
    resetShowMode(parent, mode);
    if (same) {
        rewind();
        SetMediaPlayState(false);
        isPlaying = false;
        return;
    }
    const auto* sample = bitResource ? bitResource->dataAs<SampleData>() : nullptr;
    if (!sample || sample->url.empty()) return;
    const std::string path =
        LessonUtil::URLtoLessonPath(sample->url, LessonData::Instance().getCurrentLessonId(), isVideo());
    // A local copy is preferred. The rfind call with position 0 tests for a prefix, so an address
    // that does not start with http and has no local file opens nothing.
    if (fileExists(path)) open(path);
    else if (sample->url.rfind("http", 0) == 0) fetch(sample->url, path); // not downloaded with the lesson
}

void BITMediaView::fetch(const std::string& url, const std::string& path) {
    LessonUtil::CreateLessonPath(LessonData::Instance().getCurrentLessonId());
    download_ = APIRequest::Create();
    // The id is captured because another resource may be shown while the download runs; the reply
    // then leaves the view alone.
    const int id = curBITResource ? curBITResource->id : -1;
    download_->DownloadFile(url, path, {}, bind(this, [this, path, id](APIRequest&, bool ok, int, const std::string&) {
                                if (!ok || !fileExists(path)) {
                                    Log::E("BITMediaView", "资源下载失败 " + path, false);
                                    return;
                                }
                                // Still the same resource: open it, keeping the play state asked for meanwhile.
                                if (curBITResource && curBITResource->id == id) {
                                    const bool play = isPlaying;
                                    open(path);
                                    if (play) SetMediaPlayState(true);
                                }
                            }));
}

void BITMediaView::Hidden() {
    // Pause does nothing on an inactive view, so it has to come before setActive.
    Pause();
    node().setActive(false);
}

// The event's x is a fraction of the duration. With a duration of 60000 ms, x 0.25, an event at
// 10000 and curTime 12000, the view moves to 15000 + 2000 = 17000 ms. With inLiveMode 1 or more
// the elapsed 2000 is not added. When isPlay is false the position changes but Play is not called.
void BITMediaView::BITPlay(const BITEvent& bitEvent, int curTime, bool isPlay, float) {
    if (!node().activeInHierarchy()) return;
    const auto* play = bitEvent.payload<BITEvent_Play>();
    const float x = play ? play->x : 0;
    float at = x * durationMs();
    if (inLiveMode < 1) at += static_cast<float>(curTime - bitEvent.absoluteTime);
    moveTo(at);
    if (isPlay) Play();
}

void BITMediaView::registerOpreateCallback(Node* operateObj, ItemOperate* itemOperate, onResRemoveCallBack callback,
                                           onRecognizeClickCallback) {
    if (itemOperate) {
        // A different strip attached earlier is detached first, so the view does not carry two.
        if (curItemOperate && curItemOperate.get() != itemOperate) curItemOperate->node().setParent(nullptr, false);
        curItemOperate = Ref<ItemOperate>(itemOperate);
        itemOperate->addToItem(node(), stripType(), ItemOperate::kBelowAnchors, ItemOperate::kBelowPivot, {0, 0});
        if (itemOperate->removeObj)
            ClickListener::Get(*itemOperate->removeObj).onClickAction = bind(this, &BITMediaView::onRemoveClick);
        if (itemOperate->playObj)
            ClickListener::Get(*itemOperate->playObj).onClickAction = bind(this, &BITMediaView::onPlayClick);
    }
    removeCallback = std::move(callback);
}

void BITMediaView::Play() {
    if (!node().activeInHierarchy()) return;
    isPlaying = true;
    SetMediaPlayState(true);
}

void BITMediaView::Pause() {
    if (!node().activeInHierarchy()) return;
    isPlaying = false;
    SetMediaPlayState(false);
}

void BITMediaView::Seek(int ms) {
    if (!node().activeInHierarchy()) return;
    // Pause clears isPlaying, so the last line passes false and the player is paused again after
    // the move.
    Pause();
    moveTo(static_cast<float>(ms));
    SetMediaPlayState(isPlaying);
}

void BITMediaView::onPlayClick() {
    // Asks the player rather than isPlaying, so media that has stopped by itself is started by the
    // next click.
    const bool play = !isMediaPlaying();
    if (curItemOperate) curItemOperate->setPlayStatus(play ? ItemOperate::Playing : ItemOperate::Stopped);
    onPlay(play);
}

void BITMediaView::onPlay(bool isPlay) {
    const float duration = durationMs();
    // A duration of 0 gives fraction 0 instead of a division by zero. At 15000 of 60000 ms the
    // callbacks are told 0.25.
    const float fraction = duration > 0 ? positionMs() / duration : 0;
    if (isPlay) {
        if (playCallback) playCallback(*this, 1.0f, -1, fraction, 0);
        Play();
    } else {
        Pause();
        if (pauseCallback) pauseCallback(*this, fraction);
    }
}

} // namespace pellomar
