/*
 * Carries a filmed run from its file to the album, the upload and the share panel, driving the
 * attached game's progress widgets on the way. UploadRecord checks the file and starts the
 * publisher; progress comes back through OnQiniuUploadProgressCallBack and the result through
 * onUploaded, which stores the reply's share texts and link for OpenSharePanel. saveOk and
 * upLoadOk remember what has succeeded and decide what a further press of the save or share button
 * does. attach has to come first, because without a game no progress is shown and no homework is
 * handed in.
 */
#include "recording/capture/take_share.h"

#include "bridge/host/native_bridge_helper.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/state/user_helper.h"
#include "core/timing/timer.h"
#include "lesson/player/zezerizuz.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "recording/hosts/homework_host.h"
#include "game_kit/base/little_game_base.h"
#include "platform/base/log.h"
#include "platform/render/text.h"
#include "platform/ui/controls/slider.h"
#include "recording/screen/screen_recording_kit.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace pellomar {

namespace {
constexpr const char* kSaved = "已保存到相册";
constexpr const char* kUploadFailed = "上传失败了，请再试一次";
constexpr const char* kShareRoute = "zqstage_share";
/// Job statistics the log server keeps: uploaded, upload failed.
constexpr int kStatUploaded = 1, kStatFailed = 2;

/// A host script of this type in any loaded scene (the lesson player or the homework scene), or null.
template <class T>
T* findHost() {
    for (Scene* scene : engine().scenes().scenes())
        for (auto& root : scene->roots())
            if (T* found = root->get<T>() ? root->get<T>() : root->getInChildren<T>(true)) return found;
    return nullptr;
}
} // namespace

void backToHost() {
    if (ZEZErizuz* lesson = findHost<ZEZErizuz>()) lesson->OnBackButtonClick();
    else if (HomeWorkScene* homework = findHost<HomeWorkScene>()) homework->onBackClick();
}

std::string uploadProgressText(const std::string& progress, float* fraction) {
    double value = 0;
    const char* end = progress.data() + progress.size();
    const auto [at, ec] = std::from_chars(progress.data(), end, value);
    if (ec != std::errc() || at != end || !std::isfinite(value)) return {};
    if (fraction) *fraction = static_cast<float>(value);
    // Two decimals first ("0.00"), then a whole percent.
    const double hundredths = std::nearbyint(value * 100);
    char text[48];
    std::snprintf(text, sizeof text, "%.0f%%", hundredths);
    return std::string("正在合成...") + text;
}

// Leaving first keeps at most one handler registered by this object; it also stops a recording
// still running from the earlier join.
void TakeShare::joinKit(ScreenRecordingKit::StateHandler handler) {
    leaveKit();
    kitHandler_ = std::move(handler);
    ScreenRecordingKit::Instance().addStateHandler(kitHandler_);
    isInitReplaykitCallBack = true;
}

void TakeShare::leaveKit() {
    if (!isInitReplaykitCallBack) return;
    isInitReplaykitCallBack = false;
    ScreenRecordingKit& kit = ScreenRecordingKit::Instance();
    // The handler is removed before the recording is stopped, so it is no longer registered when
    // the stop happens.
    kit.removeStateHandler(kitHandler_);
    if (kit.isRecording()) kit.stopRecording();
}

VideoInfo TakeShare::videoInfo(const LittleGameBase& game) const {
    VideoInfo info;
    info.name = game.material_name;
    info.path = _recordVideoPath;
    info.paramsDict = {{"material_id", std::to_string(game.material_id)},
                       {"game_id", game.game_id},
                       {"video_type", std::to_string(game.game_Type)},
                       {"title", game.material_name},
                       {"lesson_id", std::to_string(game.lesson_id)}};
    return info;
}

void TakeShare::attach(LittleGameBase& game) { game_ = Ref<LittleGameBase>(&game); }

void TakeShare::OnSaveBtnClick() {
    if (saveOk) {
        PanelManager::Instance().ShowToast(1, kSaved);
        return;
    }
    ScreenRecordingKit& kit = ScreenRecordingKit::Instance();
    const bool screen = game_ && game_->isReplayKit();
    if (kit.isPreviewAvailable()) {
        kit.savePreview(bind(this, [this](const std::string& error) {
            if (!error.empty()) {
                logWarning("album save of the screen recording: {}", error);
                return;
            }
            saveOk = true;
            PanelManager::Instance().ShowToast(1, kSaved);
        }));
    } else {
        logInfo("no screen recording to save");
    }
    // With hostSaveWhileUnsaved the host saves the file only when the kit has no preview to save,
    // so the two do not overlap. Without it the game's isReplayKit decides and the preview is not
    // consulted; a missing game counts as not screen recorded, so the host save runs.
    const bool hostSave = looks_.hostSaveWhileUnsaved ? !saveOk && !kit.isPreviewAvailable() : !screen;
    if (!hostSave || _recordVideoPath.empty()) return;
    VideoPublisher::saveToAlbum(_recordVideoPath, bind(this, [this](bool saved) {
        if (!saved) return;
        saveOk = true;
        PanelManager::Instance().ShowToast(1, kSaved);
    }));
}

void TakeShare::OnShareBtnClick() {
    if (upLoadOk) OpenSharePanel();
    else UploadRecord();
}

void TakeShare::UploadRecord() {
    if (publisher_.busy()) return;
    std::error_code ec;
    if (_recordVideoPath.empty() || !std::filesystem::is_regular_file(_recordVideoPath, ec)) {
        PanelManager::Instance().HideToast();
        logWarning("no recorded video to upload: {}", _recordVideoPath);
        if (onMissingFile) onMissingFile();
        return;
    }
    showPanel(true);
    OnQiniuUploadProgressCallBack(0);
    AudioInfoData::PlayAudio(AudioInfoData::Uploading);
    publisher_.upload({_recordVideoPath, kTokenPath, {{"score_id", score_id}, {"lesson_id", lessonId}}},
                      VideoPublisher::Intent::Share, bind(this, &TakeShare::onUploaded),
                      bind(this, &TakeShare::OnQiniuUploadProgressCallBack));
}

// Three endings meet here: no token, a token but a failed upload, and success. The first returns
// before touching the stored share data. The second stores the reply's texts but leaves upLoadOk
// false, so the next press of share uploads again.
void TakeShare::onUploaded(bool ok, VideoPublisher::Intent, const UploadTokenReply& reply) {
    PanelManager::Instance().HideToast();
    AudioManager::Instance()->StopMp3();
    showPanel(false);
    if (!reply.ok()) {
        // No token: nothing went up, and the child hears why the panel went away.
        upLoadOk = false;
        PanelManager::Instance().ShowToast(1, kUploadFailed);
        return;
    }
    videoTypekey = reply.key;
    curShareContent = reply.shareContent;
    share_cover = reply.coverUrl;
    curShareTitle = reply.title;
    share_url = shareLink(reply.shareUrl,
                          {{"userName", UserHelper::Instance().getUserName()}, {"songName", curSongName}}, kShareRoute);
    LittleGameBase* game = game_.get();
    if (!ok) {
        upLoadOk = false;
        if (game) game->StatisticsJobSubmit(kStatFailed);
        PanelManager::Instance().ShowToast(1, kUploadFailed);
        if (looks_.submitAfterFailedUpload && OnSubmitResultCallBack) OnSubmitResultCallBack();
        return;
    }
    upLoadOk = true;
    if (game) game->StatisticsJobSubmit(kStatUploaded);
    if (game && game->isJob) {
        // The named timer is removed first, so two job uploads in quick succession leave one
        // pending result step. A job goes to the homework hand-in and does not open the share
        // panel here; since upLoadOk is set, a later press of share does.
        Timer::DelTimer(kResultTimer);
        Timer::AddTimer(kResultDelay, kResultTimer, false, true)->OnCompleted(bind(this, &TakeShare::afterJobUpload));
        game->OnSubmitJobCallBack(videoTypekey);
        return;
    }
    OpenSharePanel();
    if (OnSubmitResultCallBack) OnSubmitResultCallBack();
}

void TakeShare::afterJobUpload() {
    if (OnSubmitResultCallBack) OnSubmitResultCallBack();
    if (onJobUploaded) onJobUploaded();
}

void TakeShare::OpenSharePanel() {
    ShareTable table;
    table.title = curShareTitle;
    table.content = curShareContent;
    table.cover = share_cover;
    table.coverKey = "cover";
    table.link = share_url;
    openSharePanel(table);
}

void TakeShare::OnQiniuUploadProgressCallBack(float fraction) {
    LittleGameBase* game = game_.get();
    if (!game) return;
    // to_string gives a form the parser reads to its end, such as "0.456000" for 0.456, which is
    // shown as 46%.
    const std::string line = uploadProgressText(std::to_string(fraction));
    if (Slider* slider = game->progressSlider.get()) slider->setValue(fraction);
    if (Text* text = game->uploadingText.get(); text && !line.empty()) text->setText(line);
    // The panel goes as soon as the bar is full, which can be before the publisher's final answer;
    // onUploaded then hides it again without further effect.
    if (fraction >= 1) {
        showPanel(false);
        if (onUploadShown) onUploadShown();
    }
}

void TakeShare::deleteRecordVideoFile(bool screen) {
    if (screen) ScreenRecordingKit::Instance().discardRecording();
    // With the error_code forms a file system error does not throw, so clearing up does not
    // interrupt the caller.
    std::error_code ec;
    if (!_recordVideoPath.empty() && std::filesystem::is_regular_file(_recordVideoPath, ec))
        std::filesystem::remove(_recordVideoPath, ec);
}

void TakeShare::showPanel(bool shown) {
    if (LittleGameBase* game = game_.get())
        if (Node* panel = game->uploadingObj.get()) {
            panel->setActive(shown);
            // As the last sibling the panel is drawn over the others.
            if (shown) panel->setAsLastSibling();
        }
}

} // namespace pellomar
