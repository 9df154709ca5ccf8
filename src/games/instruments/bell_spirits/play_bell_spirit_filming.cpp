// Filming the bell-spirit game: the camera picture captioned with the child's name, the take paused with the game
// and by its own button, ended after the last beat, then kept, saved to the album, uploaded and shared.
#include "core/lua/panel_manager.h"
#include "core/state/user_helper.h"
#include "games/instruments/bell_spirits/play_bell_spirit.h"
#include "platform/io/files.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "recording/capture/record_video.h"
#include "recording/capture/take_finish.h"

namespace pellomar::instruments {

namespace {
constexpr const char* kUploadingTemplate = "recording/uploading_progress.lua";
constexpr std::size_t kCaptionLength = 10;
/// The record button's pictures: filming, and held.
constexpr const char* kFilmingPicture = "record1";
constexpr const char* kHeldPicture = "record2";

void show(const Ref<Node>& n, bool on) {
    if (Node* node = n.get()) node->setActive(on);
}
} // namespace

void PlayBellSpirit::RecordPanelUIState(bool on) {
    Node* frame = RawImage_Record ? RawImage_Record->node().parent() : nullptr;
    if (frame) frame->setActive(on);
    if (Node* button = Btn_RecordScreen.get()) button->setActive(on);
    if (!on) return;
    if (Text* caption = Text_PlayName.get())
        caption->setText(bell_spirits::SplitByLength(UserHelper::Instance().getUserName() + "正在演奏", kCaptionLength));
    if (!uploadingObj) UploadingProgress(node(), kUploadingTemplate);
    CreatVideoRecord();
    StartVideoCapture();
}

void PlayBellSpirit::CreatVideoRecord() {
    Node* frame = RawImage_Record ? RawImage_Record->node().parent() : nullptr;
    RecordVideo& r = RecordVideo::Get(node());
    recorder = Ref<RecordVideo>(&r);
    r.rawImage = RawImage_Record;
    r.RecordVideoPanel = Ref<Node>(frame);
    r.setEnabled(true);
    r.Init();
}

void PlayBellSpirit::DisposeVideo() {
    if (RecordVideo* r = recorder.get()) r->VideoClear();
}

void PlayBellSpirit::androidUpdateCallback() {
    if (RecordVideo* r = recorder.get())
        if (r->recorder.videoRecordTexture) r->recorder.videoRecordTexture->apply();
}

bool PlayBellSpirit::IsSaveOk() const {
    const RecordVideo* r = recorder.get();
    return r && r->recorder.saveOk;
}

bool PlayBellSpirit::upLoadOk() const {
    const RecordVideo* r = recorder.get();
    return r && r->recorder.upLoadOk;
}

void PlayBellSpirit::StartVideoCapture() {
    RecordVideo* r = recorder.get();
    if (!r) return;
    IsRecording = true;
    heldByChild = false;
    r->recorder.startCapture();
    log("startVideoCapture: " + r->takePath());
    showRecordButton();
}

void PlayBellSpirit::PauseVideoCapture() {
    if (RecordVideo* r = recorder.get()) r->pauseVideoCapture();
}

void PlayBellSpirit::ResumeCapture() {
    // A take the child held with the record button stays held until the child lets it go.
    if (heldByChild) return;
    if (RecordVideo* r = recorder.get()) r->resumeCapture();
}

void PlayBellSpirit::StopVideoCapture() {
    if (RecordVideo* r = recorder.get()) r->stopVideoCapture();
}

void PlayBellSpirit::StopVideoProcess() {
    if (RecordVideo* r = recorder.get()) r->stopVideoProcess();
}

void PlayBellSpirit::EndGame() {
    RecordVideo* r = recorder.get();
    if (!r) return;
    r->finishTake(bind(this, &PlayBellSpirit::onTakeFinished));
}

void PlayBellSpirit::onTakeFinished(const FinishedTake& take) {
    if (!take.ok) {
        // The host could not write the take (it said so with a toast): nothing is left to keep.
        TakeRecorder::deleteFile(take.path);
        showResult();
        return;
    }
    show(Panel_GameEnd, true);
}

void PlayBellSpirit::DelVideo() {
    if (RecordVideo* r = recorder.get()) TakeRecorder::deleteFile(r->takePath());
}

void PlayBellSpirit::ResetVideoRecord() {
    DelVideo();
    StartVideoCapture();
}

void PlayBellSpirit::ResetVideoData() {
    if (RecordVideo* r = recorder.get()) r->recorder.upLoadOk = r->recorder.saveOk = false;
}

bool PlayBellSpirit::hasTake() const {
    const RecordVideo* r = recorder.get();
    return r && takeOnDisk(r->takePath());
}

void PlayBellSpirit::onRecordButton() {
    RecordVideo* r = recorder.get();
    if (!r || !r->isTaking()) return;
    if (r->recorder.isPaused) {
        heldByChild = false;
        r->resumeCapture();
    } else {
        heldByChild = true;
        r->pauseVideoCapture();
    }
    showRecordButton();
}

void PlayBellSpirit::showRecordButton() {
    const RecordVideo* r = recorder.get();
    Image* picture = Btn_RecordScreen ? Btn_RecordScreen->get<Image>() : nullptr;
    if (!picture || !r) return;
    if (auto sprite = PackLoader::Get(r->recorder.isPaused ? kHeldPicture : kFilmingPicture)) picture->setSprite(sprite);
}

void PlayBellSpirit::onSave() {
    if (!hasTake()) {
        PanelManager::Instance().ShowToast(2, "没有录制视频哦");
        PanelManager::Instance().HideToast();
        return;
    }
    OnSaveVideoAlbum();
}

void PlayBellSpirit::OnSaveVideoAlbum() {
    RecordVideo* r = recorder.get();
    if (!r) return;
    r->OnsaveButtonClick();
}

void PlayBellSpirit::onShare() {
    RecordVideo* r = recorder.get();
    if (r && upLoadOk()) OpenSharePanel();
    else UpLoadVideo();
}

void PlayBellSpirit::UpLoadVideo() {
    // The token, the host's upload and the share panel once it is up; a failure keeps the take for another try.
    if (RecordVideo* r = recorder.get()) r->OnShareBtnClick();
}

void PlayBellSpirit::OpenSharePanel() {
    if (RecordVideo* r = recorder.get()) r->recorder.openShare();
}

} // namespace pellomar::instruments
