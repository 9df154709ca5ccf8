/*
 * Shows a lesson's picture or its strip of extra items, taking files from the downloaded lesson
 * where they exist and from their address otherwise. A picture view chooses its size and close
 * button from the show mode, and later taps switch between box and full screen where the mode
 * allows it. The strip copies its resource data, builds one row per entry and puts the entry's
 * index into the row's name, which a tap reads back to find what to open. Picture and video share
 * one close button, so opening either hides the other. A newly opened video starts only when the
 * player reports that it is ready.
 */
#include "lesson/views/image_views.h"

#include "content/images/image_loader.h"
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/scene/node_active.h"
#include "platform/script/type.h"
#include "platform/video/media_player.h"
#include "platform/video/video_display.h"
#include "ui/input/click_listener.h"
#include "utils/log/log.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace pellomar {

namespace {

/// "01:17" for 77 seconds.
std::string minutesSeconds(int seconds) {
    // There is no hour part, so minutes simply grow: 605 seconds give "10:05" and 3725 give
    // "62:05".
    auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    return two(seconds / 60) + ":" + two(seconds % 60);
}

/// Ids from the server become part of a scene's parameters, so only plain ids are taken.
bool plainId(const std::string& id) {
    // An empty id is refused, and so are '&' and '=', which would start another parameter:
    // "12&mode=x" fails at the '&'. The lambda takes an unsigned char because `std::isalnum` is
    // undefined for negative values, which the bytes of Chinese text can be in a plain char.
    return !id.empty() &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}
} // namespace

std::string lessonFileOrUrl(const std::string& url) {
    const std::string local = LessonUtil::URLtoLessonPath(url, LessonData::Instance().getCurrentLessonId(), false);
    // With the error code `is_regular_file` does not throw; a path that is missing or cannot be
    // read gives false, and the caller gets the address back.
    std::error_code error;
    return !local.empty() && std::filesystem::is_regular_file(local, error) ? local : url;
}

// ---- BITImage

void BITImage::describe(Type<BITImage>& type) {
    type.field("imgObj", &BITImage::imgObj)
        .field("closeObj", &BITImage::closeObj)
        .field("image", &BITImage::image)
        .field("tvShowObj", &BITImage::tvShowObj)
        .field("frameObj", &BITImage::frameObj)
        .field("barSpace", &BITImage::barSpace)
        .field("sideSpace", &BITImage::sideSpace)
        .method("fullScreenSwitch", &BITImage::fullScreenSwitch);
}

BITImage* BITImage::Create() { return instantiate<BITImage>(kTemplate); }

void BITImage::onFirstFrame() {
    if (ApplicationData::Instance().isNursery()) setActive(closeObj, false);
    ClickListener::Get(node()).onClick = bind(this, &BITImage::onClick);
    if (closeObj) ClickListener::Get(*closeObj).onClick = bind(this, &BITImage::onRemoveClick);
}

void BITImage::Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) {
    showMode = mode;
    attach(parent, bitResource);
    // A missing resource, or one that holds no `SampleData`, leaves the address empty and takes
    // the picture branch below.
    const auto* data = bitResource ? bitResource->dataAs<ZIR::SampleData>() : nullptr;
    const std::string url = data ? data->url : "";
    if (url == kTvShow) {
        setActive(tvShowObj, true);
        setActive(imgObj, false);
        GameObjectPanelExtend::setContentSize(node(), {kBoxWidth, kBoxHeight});
        GameObjectPanelExtend::setAnchorsPoint(node(), {0, 0});
        GameObjectPanelExtend::setAnchorPoint(node(), {0, 0});
        GameObjectPanelExtend::setPosition(node(), 0, 0);
        // Keeps `onClick` from resizing the placeholder; the tap still reaches `OnClickCallback`.
        isNeedFull = true;
        return;
    }
    setActive(tvShowObj, false);
    setActive(imgObj, true);
    loadImage(lessonFileOrUrl(url));
    // Both reserve modes hold the picture at full screen, and only `BITShowMode_Reserve1` adds a
    // close button, outside the nursery edition. Other modes start in the box.
    isNeedFull = mode == ZIR::BITShowMode_Reserve0 || mode == ZIR::BITShowMode_Reserve1;
    fullScreenSwitch(isNeedFull);
    setActive(closeObj, mode == ZIR::BITShowMode_Reserve1 && !ApplicationData::Instance().isNursery());
    // Has to match the size just applied, or the first tap would ask for the size already shown.
    // In player mode it is false here, so the first tap turns it true and goes full screen.
    isFull = isNeedFull;
}

void BITImage::loadImage(const std::string& path) {
    if (!image) return;
    setActive(frameObj, false);
    // The callback holds its own copy of the frame reference instead of the view, and brings the
    // frame back only once the loader calls it.
    ImageLoader::Instance().LoadImage(
        path, *image, false,
        [frame = frameObj] {
            if (frame) frame->setActive(true);
        },
        true);
}

// Applies a size without recording it: `isFull` is left to the callers, `Show` and `onClick`. The
// view's own node carries the backdrop colour, and the picture inside it is laid out separately.
void BITImage::fullScreenSwitch(bool full) {
    Node& self = node();
    if (full) {
        GameObjectPanelExtend::setPosition(self, 0, 0);
        GameObjectPanelExtend::setContentSize(self, Screen::size());
        GameObjectPanelExtend::setColor(self, cBg);
    } else {
        GameObjectPanelExtend::setPosition(self, -10, -10);
        GameObjectPanelExtend::setContentSize(self, {kBoxWidth, kBoxHeight});
        GameObjectPanelExtend::setColor(self, cTrans);
    }
    if (!imgObj) return;
    Node& picture = *imgObj;
    if (full) {
        // Anchors at opposite corners make the picture follow its parent's size, so the offsets
        // set below act as margins from the edges.
        if (auto* r = RectTransform::of(picture)) {
            r->setAnchorMin({0, 0});
            r->setAnchorMax({1, 1});
        }
        GameObjectPanelExtend::setAnchorPoint(picture, {0.5f, 0.5f});
        GameObjectPanelExtend::setPositionOffset(picture, barSpace, sideSpace, barSpace, sideSpace);
    } else {
        // Anchors and pivot return to the top-right corner before the fixed size is set, undoing
        // the stretch of the full-screen branch.
        GameObjectPanelExtend::setAnchorsPoint(picture, {1, 1});
        GameObjectPanelExtend::setAnchorPoint(picture, {1, 1});
        GameObjectPanelExtend::setContentSize(picture, {kBoxWidth, kBoxHeight});
        GameObjectPanelExtend::setPosition(picture, 0, 0);
    }
}

void BITImage::onClick(Node&) {
    if (ApplicationData::Instance().isNursery()) {
        if (OnClickCallback) OnClickCallback(nullptr, nullptr);
        return;
    }
    // Recording and editing keep the size they were shown with, as do pictures held at full
    // screen.
    if (showMode != ZIR::BITShowMode_Record && showMode != ZIR::BITShowMode_Editor && !isNeedFull) {
        isFull = !isFull;
        fullScreenSwitch(isFull);
    }
    // Full screen, the picture covers the whole lesson: a tap on it is also the lesson's tap, the child's way to the
    // bars, and so to play, the slider and back.
    if (OnClickCallback) OnClickCallback(nullptr, nullptr);
}

// ---- BITExpand

void BITExpand::describe(Type<BITExpand>& type) {
    type.field("scrollObj", &BITExpand::scrollObj)
        .field("contentObj", &BITExpand::contentObj)
        .field("closeObj", &BITExpand::closeObj)
        .field("expandItemObj", &BITExpand::expandItemObj)
        .field("mediaPlayer", &BITExpand::mediaPlayer)
        .field("displayImg", &BITExpand::displayImg)
        .field("displayUI", &BITExpand::displayUI)
        .field("spImg", &BITExpand::spImg)
        .field("spAudio", &BITExpand::spAudio)
        .field("spWeb", &BITExpand::spWeb)
        .field("spVideo", &BITExpand::spVideo)
        .field("spStave", &BITExpand::spStave)
        .field("spLesson", &BITExpand::spLesson)
        .method("onDisplayClose", &BITExpand::onDisplayClose);
}

BITExpand* BITExpand::Create() { return instantiate<BITExpand>(kTemplate); }

void BITExpand::onFirstFrame() {
    // The three taps differ: the close button hides everything and rewinds the video, a tap on the
    // picture hides it, and a tap on the video pauses it where it is.
    if (closeObj) ClickListener::Get(*closeObj).onClickAction = bind(this, &BITExpand::onDisplayClose);
    if (displayImg) ClickListener::Get(displayImg->node()).onClickAction = bind(this, &BITExpand::onImageClick);
    if (displayUI) ClickListener::Get(*displayUI).onClickAction = bind(this, &BITExpand::onVideoClick);
    if (mediaPlayer) mediaPlayer->onEvent.add(bind(this, &BITExpand::OnVideoEvent));
}

void BITExpand::Show(Node& parent, const ZIR::BITResourcePtr& bitResource, ZIR::BITShowMode mode) {
    curBITResource = bitResource;
    const auto* data = bitResource ? bitResource->dataAs<ZIR::ExpandData>() : nullptr;
    // A copy, because `onItemClick` looks entries up here long after `Show` has returned. Without
    // expand data it becomes an empty list, and `setUI` then just clears the old rows.
    expandData = data ? *data : ZIR::ExpandData{};
    setUI(expandData.extendInfoArr);
    attach(parent, bitResource);
    setActive(displayUI, false);
    if (displayImg) displayImg->node().setActive(false);
}

void BITExpand::Hidden() {
    node().setActive(false);
    setActive(displayUI, false);
    if (displayImg) displayImg->node().setActive(false);
}

// Builds the rows from scratch, so showing the view again does not pile them up. The list must be
// the one in `expandData`, since a tapped row's index is looked up there. Five entries make the
// scroll area 5 * 200 = 1000 wide.
void BITExpand::setUI(const std::vector<ZIR::ExpandInfo>& extendInfoArr) {
    if (!contentObj) return;
    GameObjectPanelExtend::removeAllChildren(*contentObj);
    if (scrollObj)
        GameObjectPanelExtend::setContentSizeX(*scrollObj, kItemWidth * static_cast<float>(extendInfoArr.size()));
    if (extendInfoArr.empty() || !expandItemObj) return;
    for (std::size_t i = 0; i < extendInfoArr.size(); ++i) {
        // Only a helper for filling the row: it ends with this pass of the loop, while the row
        // node stays under the content node.
        ExpandItem item{.spImg = spImg,
                        .spAudio = spAudio,
                        .spWeb = spWeb,
                        .spVideo = spVideo,
                        .spStave = spStave,
                        .spLesson = spLesson};
        Node* row = GameObjectPanelExtend::clone(*expandItemObj);
        if (!row) continue;
        item.setObj(*row);
        item.setUI(extendInfoArr[i]);
        // The number is the entry's place in the list, not a count of rows made, so a failed clone
        // leaves a gap without shifting later rows: if entry 1 fails, "ExpandItem2" still opens
        // entry 2.
        row->setName(kItemName + std::to_string(i));
        row->setParent(&*contentObj, false);
        row->setActive(true);
        ClickListener::Get(*row).onClick = bind(this, &BITExpand::onItemClick);
    }
}

void BITExpand::ExpandItem::setObj(Node& item) {
    obj = Ref<Node>(&item);
    // A child that is missing, or lacks the wanted component, leaves an empty reference, and
    // `setUI` skips that part of the row. The names must match the children of the row template.
    auto find = [&]<class T>(const char* name, Ref<T>& out) {
        Node* n = item.find(name);
        out = Ref<T>(n ? n->get<T>() : nullptr);
    };
    find("ThumbImage", thumbImg);
    find("IconImage", iconImg);
    find("NameText", nameText);
    find("DurText", durText);
}

void BITExpand::ExpandItem::setUI(const ZIR::ExpandInfo& info) {
    if (nameText) nameText->setText(info.title);
    if (thumbImg && !info.coverUrl.empty())
        ImageLoader::Instance().LoadImage(lessonFileOrUrl(info.coverUrl), *thumbImg, false, {}, true);
    if (durText) {
        // A duration of 0 or less hides the label; 77 shows "01:17".
        durText->node().setActive(info.duration >= 1);
        if (info.duration >= 1) durText->setText(minutesSeconds(info.duration));
    }
    // Points at the chosen sprite without copying the shared pointer. An unknown type, or a sprite
    // that was never set, leaves the row's icon as the template made it.
    const std::shared_ptr<Sprite>* icon = nullptr;
    switch (info.infoType) {
    case Picture: icon = &spImg; break;
    case Audio: icon = &spAudio; break;
    case Video: icon = &spVideo; break;
    case Score: icon = &spStave; break;
    case Lesson: icon = &spLesson; break;
    case WebPage: icon = &spWeb; break;
    default: break;
    }
    if (iconImg && icon && *icon) iconImg->setSprite(*icon);
}

void BITExpand::onItemClick(Node& obj) {
    const std::string name = obj.name();
    if (!name.starts_with(kItemName)) return;
    std::size_t index = 0;
    try {
        // "ExpandItem12" leaves "12" and so index 12. `std::stoul` throws when no digits follow or
        // the number is too large, and the tap is then ignored.
        index = static_cast<std::size_t>(std::stoul(name.substr(std::string_view(kItemName).size())));
    } catch (const std::exception&) { return; }
    if (index >= expandData.extendInfoArr.size()) return;
    // Copied, so the entry stays whole even if the pause callback or a scene change replaces
    // `expandData`.
    const ZIR::ExpandInfo info = expandData.extendInfoArr[index];
    if (onPausePlayer) onPausePlayer();
    switch (info.infoType) {
    case Picture: showImage(info.content); break;
    case Audio:
        // One flag serves all audio rows: while it is set, a tap on any of them stops the sound,
        // and the tap after that plays.
        if (isAudioPlaying) {
            AudioManager::Instance()->StopMp3();
            isAudioPlaying = false;
        } else {
            playAudio(info.content);
            isAudioPlaying = true;
        }
        break;
    case Video:
        playVideo(info.content);
        // Stops a playing audio item so that it does not sound over the video.
        if (isAudioPlaying) {
            AudioManager::Instance()->StopMp3();
            isAudioPlaying = false;
        }
        break;
    case Score: goStave(info.content); break;
    case Lesson: goLesson(info.content); break;
    default: break;
    }
}

void BITExpand::showImage(const std::string& path) {
    setActive(closeObj, true);
    setActive(displayUI, false);
    // Leaves before the loading tip goes up, as no load would follow to take it down.
    if (!displayImg) return;
    displayImg->node().setActive(true);
    Tipsmanager::Instance().ShowTips(TipType::none, &node(), "正在加载...");
    ImageLoader::Instance().LoadImage(
        lessonFileOrUrl(path), *displayImg, false, [] { Tipsmanager::Instance().HideTips(); }, true);
}

void BITExpand::playAudio(const std::string& url) { AudioManager::Instance()->PlayUrl(url); }

// Opens a video, or carries on with the one already open. The same address again only calls
// `play`: after `onVideoClick` it goes on from where it paused, after `onDisplayClose` from the
// start.
void BITExpand::playVideo(const std::string& path) {
    setActive(closeObj, true);
    setActive(displayUI, true);
    if (displayImg) displayImg->node().setActive(false);
    if (!mediaPlayer) return;
    Tipsmanager::Instance().ShowTips(TipType::none, &node(), "正在加载...");
    if (!mediaPlayer->path.empty() && mediaPlayer->path == path) {
        mediaPlayer->play();
        return;
    }
    mediaPlayer->player().close();
    // Keeps the address as the item gives it, not the local file it may resolve to, because the
    // check above compares it with the next item's address.
    mediaPlayer->path = path;
    mediaPlayer->open(lessonFileOrUrl(path), true);
    // Playing waits for the player's ready event. Setting this also drops a start still pending
    // from an earlier video.
    readyToPlay = bind(this, [this] {
        if (mediaPlayer) mediaPlayer->play();
    });
}

void BITExpand::OnVideoEvent(MediaPlayer&, VideoEvent eventType, VideoError errorCode) {
    if (eventType == VideoEvent::ReadyToPlay || eventType == VideoEvent::FirstFrameReady) {
        Tipsmanager::Instance().HideTips();
        if (readyToPlay) {
            // Either of the two events may come first, and only that one starts the video. The
            // callback is moved out and cleared before it runs, so an event raised from inside
            // `play` finds nothing to run again.
            auto once = std::move(readyToPlay);
            readyToPlay = {};
            once();
        }
    } else if (eventType == VideoEvent::Started) {
        // Replaying an open video puts up the loading tip without setting `readyToPlay`; this
        // event takes the tip down.
        Tipsmanager::Instance().HideTips();
    } else if (eventType == VideoEvent::Error) {
        Tipsmanager::Instance().HideTips();
        PanelManager::Instance().ShowToast(1, "视频播放失败");
    }
    Log::i("BITExpand", "OnVideoEvent: " + std::to_string(static_cast<int>(eventType)), false);
}

void BITExpand::goStave(const std::string& scoreId) {
    // Checked before `BackScene`, so a bad id is logged and the child stays in the lesson.
    if (!plainId(scoreId)) return Log::E("BITExpand", "曲谱编号无效: " + scoreId, false);
    ZqSceneManager::Instance()->BackScene();
    ZqSceneManager::Instance()->Open("LoadResourceScene", "redirect=StavePractice&scoreId=" + scoreId);
}

void BITExpand::goLesson(const std::string& lessonId) {
    if (!plainId(lessonId)) return Log::E("BITExpand", "课程编号无效: " + lessonId, false);
    // The same order as in `goStave`: a refused id must not close the current scene.
    ZqSceneManager::Instance()->BackScene();
    ZqSceneManager::Instance()->Open("LoadResourceScene", "redirect=ZEZErizuz&mode=play&lessonId=" + lessonId);
}

void BITExpand::onDisplayClose() {
    if (displayImg) displayImg->node().setActive(false);
    setActive(displayUI, false);
    setActive(closeObj, false);
    if (mediaPlayer) {
        // Rewinds as well as pausing, so the same video opened again plays from its beginning.
        mediaPlayer->pause();
        mediaPlayer->seek(0);
    }
}

void BITExpand::onImageClick() {
    setActive(closeObj, false);
    if (displayImg) displayImg->node().setActive(false);
}

void BITExpand::onVideoClick() {
    setActive(closeObj, false);
    setActive(displayUI, false);
    // Pauses without rewinding, so opening the same video again resumes it.
    if (mediaPlayer) mediaPlayer->pause();
}

} // namespace pellomar
