/*
 * Joins the drum score panel to the shared DrumPractice: the overrides pass loading, pausing and
 * resetting to _drumGamePanel, and the panel's score and game-over events go back to the base
 * class. The flag isAlone splits its life in two. Alone, onFirstFrame loads the stored score or
 * the demo and a tap on the video works the controls; in a lesson, the base class's showBranch
 * wires and loads the board. Play goes to the panel, whose count-down ends in
 * PlayAfterCountdownCallback, and that starts the video. Without a panel the board functions do
 * nothing or answer false.
 */
#include "practice/drum/drum_game_practice.h"

#include "bridge/share/play_data.h"
#include "content/lessons/lesson_util.h"
#include "content/records/stave_practice_data.h"
#include "core/audio/audio_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "engines/audio/audio_process.h"
#include "game_kit/base/little_game_assets.h"
#include "lesson/resources/bit_video_player.h"
#include "notation/drum/drum_game_manager.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/text.h"
#include "platform/scene/routine.h"
#include "platform/script/type.h"
#include "ui/input/click_listener.h"
#include "utils/engine/template_copy.h"

namespace pellomar {

// With followsLessonEvents off, Show loads no resource, and Move, DoEvent, PlaybackData and the
// remove and overlay registrations throw a ScriptError. With keepsShownResource off, showBranch
// loads the score again even when the same resource is already on screen.
const DrumPracticeLook DrumGamePractice::kLook{
    .name = "DrumGamePractice",
    .videoResourceType = ZIR::ResourceType_DrumGamePractice,
    .listPostsWithoutHook = false,
    .resetsAtRunEnd = true,
    .logsRunEnd = true,
    .recordKeepsStatuses = false,
    .followsLessonEvents = false,
    .keepsShownResource = false,
    .hidingPauses = false,
    .videoPlace = DrumPracticeLook::VideoPlace::AboveBand,
    .closeEvent = "stave-121",
};

namespace {
constexpr float kHideControlsSeconds = 3;
/// The score the scene plays when none was stored.
constexpr const char* kDemoScore = "qvt/drum_tigers.qvt";

void show(const Ref<Node>& n, bool on) {
    if (n) n->setActive(on);
}

// Gives an empty string both without a scene manager and for a key that was not set, so callers
// test only for emptiness.
std::string sceneParam(const char* key) {
    ZqSceneManager* scenes = ZqSceneManager::Instance();
    if (!scenes) return "";
    return scenes->GetParams(key).value_or("");
}
} // namespace

// Two registered names differ from the members they stand for: scoreContentNode is scoreNode and
// _scoreText is scoreText.
void DrumGamePractice::describe(Type<DrumGamePractice>& type) {
    type.field("_drumGamePanel", &DrumGamePractice::_drumGamePanel)
        .field("_drumGameObject", &DrumGamePractice::_drumGameObject)
        .field("scoreContentNode", practiceField<DrumGamePractice>(&DrumPractice::scoreNode))
        .field("_videoPlayer", practiceField<DrumGamePractice>(&DrumPractice::_videoPlayer))
        .field("_videoPlayerNode", practiceField<DrumGamePractice>(&DrumPractice::_videoPlayerNode))
        .field("backObj", &DrumGamePractice::backObj)
        .field("playObj", &DrumGamePractice::playObj)
        .field("topContentObj", &DrumGamePractice::topContentObj)
        .field("_scoreText", practiceField<DrumGamePractice>(&DrumPractice::scoreText))
        .field("titleText", &DrumGamePractice::titleText)
        .method("back", &DrumGamePractice::back)
        .method("Reset", &DrumGamePractice::Reset)
        .method("Play", &DrumGamePractice::Play);
}

DrumGamePractice* DrumGamePractice::Create() {
    // The copy is inactive, so isAlone can be cleared before its first frame; left at its default
    // of true, onFirstFrame would load a stored score or the demo inside a lesson.
    DrumGamePractice* practice = inactiveCopyOf<DrumGamePractice>(LittleGameAssets::templateFile(kTemplate),
                                                                  "DrumGamePractice", "drum practice");
    if (practice) practice->isAlone = false;
    return practice;
}

// ---------------------------------------------------------------------------------------------------------------
// Life

void DrumGamePractice::onFirstFrame() {
    PlayData::Instance().play_beats_status_arr.clear();
    if (isAlone) loadStandAlone();
    if (Text* t = scoreText.get()) t->setText("0");
    show(topContentObj, isAlone);
    wireBoard();
    ScreenResolution::SetAppropriateResolution();
    // initVideo already placed the video during loadStandAlone, but before the resolution was set,
    // so its size is worked out again from the practice's present rectangle.
    if (isAlone && hasVideo) ResetVideoSize();
}

void DrumGamePractice::loadStandAlone() {
    if (ScreenResolution::device().setNeverSleep) ScreenResolution::device().setNeverSleep(true);
    const std::string practiceId = sceneParam("practiceId");
    if (!practiceId.empty()) {
        PlayData::Instance().id = practiceId;
        lessonId = sceneParam("lessonId");
    }
    const StavePracticeData& data = StavePracticeData::Instance();
    if (!data.scoreId.empty()) {
        _qvtName = _qvtPath = data.qvt_url;
        _bgAudioPath = data.mp3_url1.empty() ? data.mp3_url2 : data.mp3_url1;
        _titleStr = data.scoreName;
    }
    // Without a stored score the scene plays the packaged demo.
    if (_qvtPath.empty() || !fileExists(_qvtPath)) {
        logError("DrumGameScene: no score at \"{}\", the demo plays", _qvtPath);
        _qvtPath = packagedFile(kDemoScore);
        if (_titleStr.empty()) _titleStr = "两只老虎";
    }
    // A music path that names an existing file is kept. Anything else is treated as an address and
    // mapped with lessonId, so the scene's parameters have to be read before this step.
    if (!_bgAudioPath.empty() && !fileExists(_bgAudioPath))
        _bgAudioPath = LessonUtil::URLtoLessonPath(_bgAudioPath, lessonId, false);
    if (DrumGameManager* panel = _drumGamePanel.get()) panel->initData(_qvtPath, _bgAudioPath, true);
    initVideo(data.video_url);
    if (Text* t = titleText.get()) t->setText(_titleStr);
}

void DrumGamePractice::wireBoard() {
    DrumGameManager* panel = _drumGamePanel.get();
    // The base class calls this at each showing and onFirstFrame calls it too. The flag keeps the
    // handlers from being added twice, which would process one finished run twice. It is set only
    // once a panel exists, so a call without one can be repeated.
    if (!panel || wired_) return;
    wired_ = true;
    panel->playAfterCountdownCallback = bind(this, &DrumGamePractice::PlayAfterCountdownCallback);
    panel->onGameScoreChanged.add(bind(this, &DrumGamePractice::OnGameScoreChanged));
    panel->onZqGameOverEvent.add(bind(this, &DrumGamePractice::OnGameOverEvent));
    panel->topContentObj = topContentObj;
    panel->_videoPlay = _videoPlayer;
    if (backObj) ClickListener::Get(*backObj).onClick = bind(this, [this](Node&) { back(); });
    if (isAlone) ClickListener::Get(node()).onClick = bind(this, [this](Node&) { onTouchVideo(); });
}

// ---------------------------------------------------------------------------------------------------------------
// The board

void DrumGamePractice::loadBoard(const DrumPracticeFiles& files, const std::string& qvtPath) {
    DrumGameManager* panel = _drumGamePanel.get();
    if (!panel) return;
    // The mode comes from takeBranchEvent, which showBranch runs before loading. Recognition is
    // off for a teacher's take and on for a student's.
    panel->isTeacherPlayMode = isTeacherPlayMode;
    panel->initData(qvtPath, files.accompaniment, false);
    panel->setRecognizeEnable(!isTeacherPlayMode);
}

void DrumGamePractice::onBranchShown() { show(scoreNode, !isTeacherPlayMode); }

void DrumGamePractice::resetBoard() {
    if (DrumGameManager* panel = _drumGamePanel.get()) panel->Restart();
}

void DrumGamePractice::pauseBoard() {
    if (DrumGameManager* panel = _drumGamePanel.get()) panel->Pause();
}

bool DrumGamePractice::boardRunning() const {
    const DrumGameManager* panel = _drumGamePanel.get();
    return panel && panel->isRun;
}

bool DrumGamePractice::boardMusicOn() const {
    const DrumGameManager* panel = _drumGamePanel.get();
    return panel && panel->enableBackAudioPlay;
}

// ---------------------------------------------------------------------------------------------------------------
// Playing

void DrumGamePractice::Play() {
    if (DrumGameManager* panel = _drumGamePanel.get()) panel->Play();
}

void DrumGamePractice::BranchPause() {
    pauseBoard();
    playVideo(false);
}

void DrumGamePractice::restartRun() {
    Reset();
    Play();
}

void DrumGamePractice::leaveAfterRun() {
    // In a lesson the branch's next callback decides what follows; without one, the previous scene
    // comes back.
    if (_playNextCallback) _playNextCallback();
    else if (ZqSceneManager* scenes = ZqSceneManager::Instance()) scenes->BackScene();
}

void DrumGamePractice::PlayAfterCountdownCallback() {
    const float delay = AudioProcess::AndroidAudioEventDelayTime();
    logInfo("PlayAfterCountdownCallback > {}", delay);
    // A start still waiting from an earlier count-down is dropped, so two quick runs cannot both
    // start the video.
    stopRoutine("PlayAfterCountdownCallback");
    // The video starts once, the engine's event delay after the score.
    startRoutine(
        [](DrumGamePractice* self, float seconds) -> Routine {
            // The practice and the delay are parameters, not captures: a coroutine keeps copies of
            // its parameters, while the temporary lambda and its captures would be gone before the
            // wait ends.
            co_await wait::seconds(seconds);
            self->playVideo(true);
        }(this, delay),
        "PlayAfterCountdownCallback");
}

void DrumGamePractice::back() {
    if (AudioManager* sounds = AudioManager::Instance()) sounds->PlayOpenSound();
    if (ZqSceneManager* scenes = ZqSceneManager::Instance()) scenes->BackScene();
}

// Wider than boardRunning, which is false during the count-down: a tap while counting down must be
// handled as one during play.
bool DrumGamePractice::boardPlaying() const {
    const DrumGameManager* panel = _drumGamePanel.get();
    return panel && (panel->isRun || panel->isTimer == 1);
}

void DrumGamePractice::onTouchVideo() {
    // Each tap first cancels a pending hide; otherwise a timer from an earlier tap could remove
    // controls that have just been shown.
    stopRoutine("hiddenCtrlObj");
    if (!boardPlaying()) {
        // With the score stopped, the top bar's state decides for both nodes, so they appear and
        // disappear together.
        const bool shown = topContentObj && topContentObj->activeSelf();
        show(topContentObj, !shown);
        show(playObj, !shown);
        return;
    }
    if (playObj && playObj->activeSelf()) {
        show(topContentObj, false);
        show(playObj, false);
        return;
    }
    // During play only the play control appears, not the top bar, and it goes by itself after
    // three seconds unless another tap comes first.
    show(playObj, true);
    startRoutine(hiddenCtrlObj(), "hiddenCtrlObj");
}

Routine DrumGamePractice::hiddenCtrlObj() {
    co_await wait::seconds(kHideControlsSeconds);
    // A score stopped meanwhile (paused, restarted, at its end) keeps its controls: they are the way on and out.
    if (!boardPlaying()) co_return;
    show(topContentObj, false);
    show(playObj, false);
}

} // namespace pellomar
