#include "games/stage/stage_game.h"

#include "games/stage/stage_layer.h"
#include "platform/render/text.h"
#include "platform/script/type.h"
#include "platform/ui/controls/slider.h"
#include "recording/capture/upload_video_manager.h"

namespace pellomar::stage {

void StageGame::describe(Type<StageGame>& type) { type.field("is_Job", &StageGame::is_Job); }

void StageGame::onCreated() {
    LittleGameBase::onCreated();
    layer = Ref<StageLayer>(node().get<StageLayer>());
    if (layer) layer->Init();
}

void StageGame::onFirstFrame() {
    if (layer && layer->looks.hasProgressPanel && !uploadingObj) UploadingProgress(node(), kUploadingTemplate);
}

void StageGame::InitData(const JsonNode& data) {
    is_Job = isJob;
    if (!layer) return;
    layer->SetData(readStageMaterial(data), std::to_string(material_id), std::to_string(lesson_id), is_Job, this);
}

void StageGame::BranchPlay() {
    if (layer) layer->Play();
}
void StageGame::BranchPause() {
    if (layer) layer->Pause();
}
void StageGame::BranchBack() {
    if (layer) layer->Back();
}

void StageGame::Submit(int status, int score, int level, int passCut, int allCut, int mode, const std::string& jsonData,
                       const std::string& liveResultData, int contentType, int integral) {
    // A take reports twice: its result (mode 7) as it ends, then the child's one choice on the result (continue 6,
    // finished 5), which tells the host to move on.
    if (mode == 7) {
        choiceReported = false;
    } else if (!choiceReported && reportedThisRun()) {
        choiceReported = true;
        beginRun();
    }
    // The take is kept as it is: nobody judged it, so its card only says it was made.
    OnResultCallback(status, score, level, passCut, allCut, mode, jsonData, liveResultData, contentType, integral,
                     GameVerdict::unjudged("你的表演录好了"));
}

void StageGame::OnQiniuUploadProgressCallBack(float progress) {
    if (!uploadingObj) return;
    uploadingObj->setActive(progress < 1);
    if (progressSlider) progressSlider->setValue(progress);
    if (uploadingText) uploadingText->setText(pellomar::uploadingText(progress));
}

void StageGame::hideUploading() {
    if (uploadingObj) uploadingObj->setActive(false);
}

} // namespace pellomar::stage
