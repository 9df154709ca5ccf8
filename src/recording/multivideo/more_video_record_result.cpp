// The multi-video record scene after a take: the take's playback and saving, the next window, the joined result,
// its upload, the homework hand-in, the share panel and the works list.
#include "bridge/api/api_request.h"
#include "bridge/host/native_bridge_helper.h"
#include "content/images/image_loader.h"
#include "content/lessons/lesson_data.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/state/user_helper.h"
#include "core/timing/timer.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/ui/controls/slider.h"
#include "platform/video/media_player.h"
#include "platform/video/video_display.h"
#include "recording/capture/upload_video_manager.h"
#include "recording/multivideo/more_video_record_layer.h"
#include "ui/input/click_listener.h"

#include <filesystem>
#include <fstream>

namespace pellomar {

namespace {

// One name is shared by the hide timers of togglePlay and showPlayButtonAWhile. Each deletes the
// name before adding it again, so the latest call decides when the play button disappears.
constexpr const char* kTimer = "timer";
// This is appended directly to compoundVideoPath when composing, when showing the result and in
// resultVideo, so that member has to end in a slash.
constexpr const char* kComposedName = "compoundVideoPath.mp4";
constexpr float kPlayButtonSeconds = 2;
/// The wait before the next window after a screen recording is handed to the album.
constexpr const char* kNextTimer = "ResetNextRecordStatus";
// The name differs from kTimer on purpose to the flow: play-button taps delete kTimer, and must
// not cancel the pending move to the next window.
constexpr float kNextSeconds = 3;

// Lookups by path may give null; such nodes are skipped, so callers pass the result of find
// straight in.
void show(Node* n, bool on) {
    if (n) n->setActive(on);
}

} // namespace

// ---- the take's file and views ----

void MoreVideoRecordLayer::SetVideo(const std::string& videoPath) {
    // The pending notice goes first. Hiding it after the check would also take away the message
    // about a missing file.
    PanelManager::Instance().HideToast();
    if (videoPath.empty()) {
        PanelManager::Instance().ShowToast(1, "视频文件不存在");
        return;
    }
    if (mediaPlayer) mediaPlayer->open(videoPath, true);
}

// Switches between the window chooser (true) and a video view (false). The take's display runs
// opposite to the backgrounds, so callers that want both off must switch the display off
// afterwards.
void MoreVideoRecordLayer::SetBgStatus(bool isShow) {
    for (Node* n : {bg1.get(), bg2.get(), recordWindowObj.get(), recordWindowParent.get()}) show(n, isShow);
    show(node().find("Center/CompleteRecord/DisplayUGUI"), !isShow);
}

// With true it opens the take's view, with false it returns to the chooser. It does not open a
// file; that is left to SetVideo.
void MoreVideoRecordLayer::SetShow(bool complete) {
    if (complete) {
        SetBgStatus(false);
        show(node().find("Center/CompleteRecord/Buttons/VideoPlayBtn"), true);
        show(completeRecord.get(), true);
        bindDisplay(node().find("Center/CompleteRecord/DisplayUGUI"));
        // The take can be saved once its file is ready.
        show(node().find("Center/CompleteRecord/Buttons/CompleteBtn"), false);
        return;
    }
    SetBgStatus(true);
    show(completeRecord.get(), false);
}

// The take's view and the joined view share one mediaPlayer, so the display about to be seen has
// to be attached to it before its video is opened. Without a player the display is not even
// activated.
void MoreVideoRecordLayer::bindDisplay(Node* display) {
    if (!display || !mediaPlayer) return;
    display->setActive(true);
    if (auto* d = display->get<VideoDisplay>()) d->setPlayer(mediaPlayer.get());
}

// The icon shows what a press will do: the pause picture while playing, the play picture while
// stopped. If the wanted sprite is absent, the old picture stays.
void MoreVideoRecordLayer::playIcon(Node* button, bool playing) {
    Sprite* sprite = playing ? pauseVideoSprite.get() : playVideoSprite.get();
    auto* image = button ? button->find<Image>("icon") : nullptr;
    if (image && sprite) image->setSprite(Sprite::held(sprite));
}

// Keeps the joined view's play icon in step with the player. Started plays, and FirstFrameReady
// then stops on the first picture, so the icon ends on "play" until a press.
void MoreVideoRecordLayer::OnMediaEventCall(MediaPlayer&, VideoEvent event, VideoError) {
    Node* compoundPlay = node().find("Center/Compoun/Buttons/VideoPlayBtn");
    switch (event) {
    case VideoEvent::Started:
        if (mediaPlayer) mediaPlayer->play();
        playIcon(compoundPlay, true);
        break;
    case VideoEvent::FirstFrameReady:
        // An opened video waits on its first picture until the child presses play.
        if (mediaPlayer && mediaPlayer->isPlaying()) mediaPlayer->pause();
        playIcon(compoundPlay, false);
        break;
    case VideoEvent::FinishedPlaying:
        playIcon(compoundPlay, false);
        if (mediaPlayer) {
            // Stopping and going back to 0 lets the next press in togglePlay find a player that is
            // not playing and start from the beginning.
            mediaPlayer->pause();
            mediaPlayer->seek(0);
        }
        break;
    default: break;
    }
}

// The player's own state decides the direction. Pausing deletes the hide timer so the button stays
// in reach; playing hides it after two seconds.
void MoreVideoRecordLayer::togglePlay(Node* button) {
    if (!mediaPlayer) return;
    if (mediaPlayer->isPlaying()) {
        Timer::DelTimer(std::string(kTimer));
        playIcon(button, false);
        mediaPlayer->pause();
        return;
    }
    playIcon(button, true);
    mediaPlayer->play();
    // The callback runs later than this call, so it carries a Ref and tests it, which also covers
    // a null button.
    Ref<Node> held(button);
    Timer::DelTimer(std::string(kTimer));
    Timer::AddTimer(kPlayButtonSeconds, kTimer)->OnCompleted(bind(this, [held] {
        if (held) held->setActive(false);
    }));
}

void MoreVideoRecordLayer::showPlayButtonAWhile(Node* button) {
    show(button, true);
    // The countdown restarts with each call: shown at 0 s and again at 1.5 s, the button goes at
    // 3.5 s, not at 2 s.
    Timer::DelTimer(std::string(kTimer));
    Ref<Node> held(button);
    Timer::AddTimer(kPlayButtonSeconds, kTimer)->OnCompleted(bind(this, [held] {
        if (held) held->setActive(false);
    }));
}

// ---- saving a take and the next window ----

void MoreVideoRecordLayer::OnSaveBtnClick() {
    // saveOk also guards the step to the next window; a second press would otherwise advance
    // recordWindowIndex twice.
    if (saveOk) {
        PanelManager::Instance().ShowToast(1, "已保存到相册");
        return;
    }
    if (screenRecording()) {
        ScreenRecordingKit& kit = ScreenRecordingKit::Instance();
        // Leaving here keeps saveOk false and the window unchanged, so the press can be repeated.
        if (!kit.isPreviewAvailable()) {
            logInfo("MoreVideoRecordLayer: 录屏没有可保存的预览");
            return;
        }
        kit.savePreview(bind(this, [](const std::string& error) {
            if (error.empty()) PanelManager::Instance().ShowToast(1, "已保存到相册");
        }));
        // The next window comes a little later, without waiting for the album.
        saveOk = true;
        PanelManager::Instance().ShowToast(2, "请稍等~");
        Timer::AddTimer(kNextSeconds, kNextTimer)
            ->OnCompleted(bind(this, &MoreVideoRecordLayer::ResetNextRecordStatus));
        return;
    }
    if (!record_OK) {
        // A take whose file failed is taken again, never kept.
        PanelManager::Instance().ShowToast(1, "视频处理失败了。。。");
        return;
    }
    // The album answers later, and several presses may be waiting by then. Testing saveOk again
    // lets only the first success move on; a failed save leaves the window as it is.
    VideoPublisher::saveToAlbum(recordVideoPath, bind(this, [this](bool saved) {
        if (!saved || saveOk) return;
        PanelManager::Instance().ShowToast(1, "已保存到相册");
        saveOk = true;
        ResetNextRecordStatus();
    }));
}

// Files the finished take under its window and moves on. Window numbers start at 1 and the array
// at 0, so window 2 is stored in slot 1. The path must be stored before the increment, or it would
// land in the next window's slot.
void MoreVideoRecordLayer::ResetNextRecordStatus() {
    PanelManager::Instance().HideToast();
    if (recordWindowIndex >= 1 && recordWindowIndex <= static_cast<int>(recordVideoPathArr.size()))
        recordVideoPathArr[static_cast<std::size_t>(recordWindowIndex - 1)] = recordVideoPath;
    ++recordWindowIndex;
    for (Node* n : {bg1.get(), bg2.get(), recordWindowObj.get()}) show(n, true);
    show(node().find("Center/CompleteRecord/DisplayUGUI"), false);
    // After the last window the take's view is not closed here. With three windows the index
    // becomes 4, the test fails, and SetClickWindow below receives 4, one past the last window.
    if (static_cast<int>(recordWinddowArr.size()) >= recordWindowIndex) show(completeRecord.get(), false);
    show(recordWindowParent.get(), true);
    SetClickWindow(recordWindowIndex);
}

// Shows the joined video in its own view. The shared player is attached to this view's display
// before SetVideo opens the file.
void MoreVideoRecordLayer::SetCompoundStatus(const std::string& video) {
    show(compound.get(), true);
    show(completeRecord.get(), false);
    show(node().find("Center/CompleteRecord/Buttons/VideoPlayBtn"), false);
    show(node().find("Center/Compoun/Buttons/VideoPlayBtn"), true);
    bindDisplay(node().find("Center/Compoun/DisplayUGUI"));
    SetVideo(video);
    SetBgStatus(false);
    // This has to come last, because SetBgStatus(false) has just switched the take's display on
    // again.
    show(node().find("Center/CompleteRecord/DisplayUGUI"), false);
}

// Builds the lesson's output folder and starts joining the takes. For lesson id 12 the result is
// lessons/12/compoundVideoPath.mp4 under the writable folder. The host's answer comes back through
// onCompoundCallBack.
void MoreVideoRecordLayer::GetVideoPathData() {
    compoundVideoPath = folders().writable + "/lessons/" + LessonData::Instance().getCurrentLessonId() + "/";
    std::error_code ec;
    // The error_code overload reports a failure in ec instead of throwing a filesystem error; an
    // existing folder is no error.
    std::filesystem::create_directories(compoundVideoPath, ec);
    const std::string output = compoundVideoPath + kComposedName;
    const std::vector<std::string> takes = takesToCompose(recordVideoPathArr);
    // With nothing to join, composing stays false and no waiting notice is raised.
    if (takes.empty()) return;
    logInfo("compose {}", composeRequest(recordVideoPathArr, output));
    // Set before the host is called, so that even an answer arriving during the call is accepted.
    composing = true;
    PanelManager::Instance().ShowToast(2, "正在合成视频…");
    NativeBridgeHelper::compoundVideos(takes, output);
}

// Only status 1 counts as success. Clearing composing at once means that one request takes one
// answer; a repeated or unrequested one is dropped.
void MoreVideoRecordLayer::onCompoundCallBack(int status) {
    if (!composing) return;
    composing = false;
    PanelManager::Instance().HideToast();
    if (status != 1) {
        PanelManager::Instance().ShowToast(1, "视频合成失败了，请重新录制");
        return;
    }
    SetCompoundStatus(compoundVideoPath + kComposedName);
}

// Starts the stage over. The three flags must fall too: a leftover saveOk would block saving the
// new take, and a leftover upLoadOk would skip uploading the new result.
void MoreVideoRecordLayer::onDeleteAllVideoPath() {
    saveOk = upLoadOk = submitOk = false;
    recordWindowIndex = initVideoIndex;
    SetBgStatus(true);
    show(compound.get(), false);
    playIcon(node().find("Center/Compoun/Buttons/VideoPlayBtn"), false);
    // The loop works by reference and empties the slots without removing them. The array keeps its
    // size, which ResetNextRecordStatus needs to store new takes.
    for (std::string& path : recordVideoPathArr) {
        TakeRecorder::deleteFile(path);
        path.clear();
    }
    // Every window is offered again, the first one current.
    for (int n = 1; n <= static_cast<int>(recordWinddowArr.size()); ++n) waitingLook(window(n));
    SetClickWindow(recordWindowIndex);
}

// Type 0 returns the latest take; any other type returns the joined file's path, whether or not
// that file exists yet. UploadRecord checks for it.
std::string MoreVideoRecordLayer::resultVideo() const {
    if (recordVideoType == 0) return recordVideoPath;
    return compoundVideoPath + kComposedName;
}

// ---- upload, hand-in and share ----

void MoreVideoRecordLayer::onSubmitClick() {
    if (mediaPlayer && mediaPlayer->isPlaying()) mediaPlayer->pause();
    playIcon(node().find("Center/Compoun/Buttons/VideoPlayBtn"), false);
    // Before the upload both branches end in UploadRecord, since OnShareBtnClick uploads while
    // upLoadOk is false. Afterwards, homework that was not accepted is handed in again without a
    // second upload.
    if (!upLoadOk) {
        show(uploadingProgress.get(), true);
        if (!isJob) OnShareBtnClick();
        else UploadRecord();
        return;
    }
    if (!isJob) OnShareBtnClick();
    else if (!submitOk) OnSubmitJobCallBack();
    else PanelManager::Instance().ShowToast(1, "你已经提交了作业，试试分享你的成果吧！！！");
}

void MoreVideoRecordLayer::onShareClick() {
    if (mediaPlayer && mediaPlayer->isPlaying()) mediaPlayer->pause();
    playIcon(node().find("Center/Compoun/Buttons/VideoPlayBtn"), false);
    if (upLoadOk) OnShareBtnClick();
    else PanelManager::Instance().ShowToast(1, "请先提交作业，再分享吧！！！");
}

// The panel needs the title, cover and link from the upload's reply. Without them the upload runs
// first, and onUploaded opens the panel if the intent is Share.
void MoreVideoRecordLayer::OnShareBtnClick() {
    if (upLoadOk) OpenSharePanel();
    else UploadRecord();
}

void MoreVideoRecordLayer::UploadRecord() {
    PanelManager::Instance().ShowToast(2, "请稍等~");
    const std::string video = resultVideo();
    std::error_code ec;
    // A missing file or a failed lookup both give false here rather than an exception, and the
    // waiting notice is removed before leaving.
    if (video.empty() || !std::filesystem::is_regular_file(video, ec)) {
        PanelManager::Instance().HideToast();
        return;
    }
    AudioInfoData::PlayAudio(AudioInfoData::Uploading);
    // The intent travels with the upload and returns to onUploaded, where it selects the hand-in
    // or the share panel.
    const VideoPublisher::Intent intent = isJob ? VideoPublisher::Intent::Submit : VideoPublisher::Intent::Share;
    // The form uses material_id and lesson_id, which are separate members from materialId and
    // lessonId.
    const bool started = publisher.upload(
        {video, "product/create", {{"material_id", material_id}, {"lesson_id", lesson_id}, {"video_type", std::to_string(video_type)}}},
        intent, bind(this, &MoreVideoRecordLayer::onUploaded), bind(this, &MoreVideoRecordLayer::onQiniuUploadProgress));
    if (!started) PanelManager::Instance().HideToast();
}

// The first report replaces the waiting notice with the bar. The bar closes only when the fraction
// is exactly 1; a failed upload closes it in onUploaded.
void MoreVideoRecordLayer::onQiniuUploadProgress(float fraction) {
    PanelManager::Instance().HideToast();
    if (uploadSlider) uploadSlider->setValue(fraction);
    if (uploadText) uploadText->setText(uploadingText(fraction));
    if (fraction == 1) show(uploadingProgress.get(), false);
}

void MoreVideoRecordLayer::onUploaded(bool ok, VideoPublisher::Intent intent, const UploadTokenReply& reply) {
    PanelManager::Instance().HideToast();
    AudioManager::Instance()->StopMp3();
    if (!ok) {
        upLoadOk = false;
        show(uploadingProgress.get(), false);
        PanelManager::Instance().ShowToast(1, "上传失败了，请再试一次");
        return;
    }
    // From here on the members are filled from the reply before either follow-up runs:
    // OpenSharePanel reads the share fields, and OnSubmitJobCallBack sends videoTypekey.
    upLoadOk = true;
    share_content = reply.shareContent;
    share_cover = reply.coverUrl;
    curShareTitle = reply.title;
    share_url = shareLink(reply.shareUrl, {{"userName", UserHelper::Instance().getUserName()}, {"songName", curSongName}},
                          "stageShare", kPerformancePage);
    videoTypekey = reply.key;
    if (intent == VideoPublisher::Intent::Submit) OnSubmitJobCallBack();
    else OpenSharePanel();
}

// Uses the key kept from the upload. If the answer is false, submitOk stays false and another
// press of submit tries the hand-in alone.
void MoreVideoRecordLayer::OnSubmitJobCallBack() {
    publisher.submitJob(videoTypekey, material_id, bind(this, [this](bool ok) { submitOk = ok; }));
}

void MoreVideoRecordLayer::OpenSharePanel() {
    ShareTable table;
    table.title = curShareTitle;
    table.content = share_content;
    table.cover = share_cover;
    table.coverKey = "cover";
    table.link = share_url;
    openSharePanel(table);
}

// ---- the works list ----

void MoreVideoRecordLayer::showProductionList() {
    if (mediaPlayer && mediaPlayer->isPlaying()) {
        mediaPlayer->pause();
        playIcon(node().find("Center/Compoun/Buttons/VideoPlayBtn"), false);
    }
    ApiRequestProductionData();
    show(productionView.get(), true);
}

void MoreVideoRecordLayer::ApiRequestProductionData() {
    const int page = productions.nextPage();
    ApiParams form{{"page", std::to_string(page)}, {"uid", UserHelper::Instance().UID()}};
    APIRequest::Create()->Send(APIRequest::kHttpMethodPOST, "product/index", form,
                               bind(this, [this, page](APIRequest&, bool success, const std::string& text) {
                                   const JsonNode reply = JsonNode::parse(text);
                                   if (!success || !reply.isObject() || reply["error"].asInt() != 0) return;
                                   // Must be set before the rows are built, because
                                   // bindProductionItem compares against it.
                                   productionTotal = reply["paging"]["total"].asInt();
                                   if (!productions.take(page, reply["data"])) return;
                                   Node* content = node().find("MyProductionScrollView/Scroll View/Viewport/Content");
                                   Node* prefab = node().find("MyProductionScrollView/item");
                                   if (!content || !prefab) return;
                                   // Rows already built are kept and only new works get one: with
                                   // 10 rows and 20 works, indexes 10 to 19 are cloned. Content
                                   // must therefore hold nothing but work rows, in list order.
                                   for (int i = content->childCount(); i < static_cast<int>(productions.items().size()); ++i) {
                                       Node& item = clone(*prefab, content);
                                       item.setActive(true);
                                       bindProductionItem(item, i);
                                   }
                               }));
}

// The index must lie within productions.items(); it is not checked here.
void MoreVideoRecordLayer::bindProductionItem(Node& item, int index) {
    const JsonNode& work = productions.items()[static_cast<std::size_t>(index)];
    if (auto* cover = item.find<Image>("Cover"); cover && !work["cover_url"].asString().empty())
        ImageLoader::Instance().LoadImage(work["cover_url"].asString(), *cover);
    if (auto* name = item.find<Text>("Name")) name->setText(work["source_name"].asString());
    show(item.find("Hot"), false);
    show(item.find("Head"), false);
    // The address is copied, as the click handler outlives this call and must not hold on to the
    // reference into the list.
    const std::string url = work["video_url"].asString();
    if (Node* play = item.find("Cover/PlayObj"))
        ClickListener::Get(*play).onClick = bind(this, [url](Node&) {
            ValueEntries table{{"video_url", Value(url)}, {"is_advertising", Value(true)},
                               {"advertising_type", Value(1)}, {"skipbtn_type", Value(3)}};
            PanelManager::Instance().ShowPanel("PlayVideoPanel", nullptr, Value(std::move(table)));
        });
    // The last item shown asks for the next page while the server has more.
    if (index == static_cast<int>(productions.items().size()) - 1 && productions.wantsMore(productionTotal))
        ApiRequestProductionData();
}

} // namespace pellomar
