/*
 * Prepares one staff-notation practice in two steps: creation sets its audio and MIDI switches,
 * and the first frame lays it out, loads the score and picks the track. Both steps end at once
 * when the practice reference is empty. Leaving goes through the scene manager.
 */
#include "devscenes/notation/musical_notation_game_scene.h"

#include "core/scenes/zq_scene_manager.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/script/type.h"

namespace pellomar {

namespace {
// The game look's measures.
constexpr float kBaseNoteWidth = 80, kLineSpaceHeight = 50, kTrackSpace = 120, kCursorOffset = 300;
constexpr int kHeadMeasures = 1;
} // namespace

void MusicalNotationGameScene::describe(Type<MusicalNotationGameScene>& type) {
    type.field("mnGamePractice", &MusicalNotationGameScene::mnGamePractice)
        .field("mnGameLayer", &MusicalNotationGameScene::mnGameLayer)
        .field("scorePath", &MusicalNotationGameScene::scorePath)
        .method("backScene", &MusicalNotationGameScene::backScene);
}

// These switches are set at creation so that they already stand when onFirstFrame calls initUI and
// initData.
void MusicalNotationGameScene::onCreated() {
    MusicalNotationGamePractice* p = mnGamePractice.get();
    if (!p) return;
    p->needInitAudio = true;
    p->needInitMidiPlayer = false;
    p->setEnableAudioProcess(true);
    p->setBackAudioEnable(true);
    p->setEnableMidiPlay(true);
}

void MusicalNotationGameScene::onFirstFrame() {
    MusicalNotationGamePractice* p = mnGamePractice.get();
    if (!p) return;
    p->initUI(kBaseNoteWidth, kLineSpaceHeight, kTrackSpace, kHeadMeasures, false, kCursorOffset, true, true, false);
    // An absolute path is a file of this machine; any other names a packaged score.
    const std::string path = scorePath.starts_with('/') ? scorePath : packagedFile(scorePath);
    // A failed load is only logged, and the track change below is still tried. The log gives
    // scorePath as configured, not the resolved path.
    if (!p->initData(path)) logError("MusicalNotationGameScene: 读不出曲谱 {}", scorePath);
    // The layer comes from the practice itself, not from this scene's mnGameLayer.
    if (MusicalNotationGameLayer* layer = p->mnLayer.get()) layer->changeTrack(0);
}

void MusicalNotationGameScene::backScene() { ZqSceneManager::Instance()->BackScene(); }

} // namespace pellomar
