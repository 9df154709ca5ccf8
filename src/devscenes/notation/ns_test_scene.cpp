/*
 * Loads the current practice record into a numbered-notation practice on the first frame, then
 * turns button presses into calls on the practice or its layer. The two are separate references
 * and each is tested before use, so a page with one of them unbound still runs the rest. The typed
 * track number is parsed before it reaches the layer.
 */
#include "devscenes/notation/ns_test_scene.h"

#include "content/records/stave_practice_data.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "notation/numbered/numbered_score_layer.h"
#include "notation/numbered/numbered_score_practice.h"
#include "platform/base/log.h"
#include "platform/script/type.h"
#include "platform/ui/controls/input_field.h"
#include "utils/text/typed_number.h"

namespace pellomar {

void NSTestScene::describe(Type<NSTestScene>& type) {
    type.field("nsPractice", &NSTestScene::nsPractice)
        .field("nsLayer", &NSTestScene::nsLayer)
        .field("trackInput", &NSTestScene::trackInput)
        .method("onTrackButtonClick", &NSTestScene::onTrackButtonClick)
        .method("onPlayButtonClick", &NSTestScene::onPlayButtonClick)
        .method("onPauseButtonClick", &NSTestScene::onPauseButtonClick)
        .method("onResetButtonClick", &NSTestScene::onResetButtonClick)
        .method("onBackButtonClick", &NSTestScene::onBackButtonClick);
}

void NSTestScene::onCreated() {
    ScreenResolution::SetAppropriateResolution(true);
    if (nsPractice) nsPractice->initAudioWarp();
}

void NSTestScene::onFirstFrame() {
    const StavePracticeData& song = StavePracticeData::Instance();
    if (nsPractice) {
        nsPractice->initData(song.qvt_url, song.mp3_url2, "");
        nsPractice->resetShowStyle(NSShowStyle::MusicScore);
    }
    // This block has to follow resetShowStyle: run the other way round, the style change would
    // undo setEnableSelectBeat.
    if (NumberedScoreLayer* layer = nsLayer.get()) {
        layer->CombineTrack(1);
        // The music-score style switches beat selection off; this page selects beats.
        layer->setEnableSelectBeat(true);
    }
}

void NSTestScene::onTrackButtonClick() {
    // An unbound input field is read as empty text, so it takes the same path as typed text. When
    // no number comes out, the shown track stays as it was.
    const auto track = wholeNumber(trackInput ? trackInput->text() : std::string());
    if (!track) {
        logError("NSTestScene: 音轨不是整数");
        PanelManager::Instance().ShowToast(1, "音轨不是整数");
        return;
    }
    // The number is passed on unchanged: typing 2 asks the layer for track 2, with no shift
    // between typed and internal numbering.
    if (NumberedScoreLayer* layer = nsLayer.get()) layer->ChangeTrack(*track);
}

void NSTestScene::onPlayButtonClick() {
    if (nsPractice) nsPractice->BranchPlay();
}

void NSTestScene::onPauseButtonClick() {
    if (nsPractice) nsPractice->BranchPause();
}

void NSTestScene::onResetButtonClick() {
    if (nsPractice) nsPractice->Reset();
}

void NSTestScene::onBackButtonClick() { ZqSceneManager::Instance()->BackScene(); }

} // namespace pellomar
