/*
 * Runs one djembe layer as a practice: loads a score into it, lays it out for a display style,
 * counts in, then starts the layer and the video together. A score arrives through loadBoard from
 * the shared practice or through initData from a stand-alone scene. BranchPlay and Play lead
 * through CountdonwStart to the routine that starts the run, while playBoardNow starts the layer
 * without counting. The flags isGameOver, isCountingDown and isBranchPlaying link these calls: a
 * finished run is reset before the next one, and Play counts in only while a branch is playing.
 */
#include "practice/drum/drum_djembe_practice.h"

#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "game_kit/base/little_game_assets.h"
#include "game_kit/helpers/countdown.h"
#include "lesson/resources/bit_video_player.h"
#include "notation/drum/drum_djembe_layer.h"
#include "platform/io/files.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/routine.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "utils/engine/template_copy.h"

#include <cmath>

namespace pellomar {

const DrumPracticeLook DrumDjembePractice::kLook{
    .name = "DrumDjembePractice",
    .videoResourceType = ZIR::ResourceType_DrumStavePractice,
    .listPostsWithoutHook = true,
    .resetsAtRunEnd = false,
    .logsRunEnd = false,
    .recordKeepsStatuses = true,
    .followsLessonEvents = true,
    .keepsShownResource = true,
    .hidingPauses = true,
    .videoPlace = DrumPracticeLook::VideoPlace::AboveStrip,
    .closeEvent = nullptr,
};

namespace {
// The routine is started and stopped by this name, so CountdonwStart and CountdownStop must use
// the same one.
constexpr const char* kCountdownRoutine = "DisplayGameStartCountDown";
constexpr int kFrameRate = 60;

void setText(Text* t, const std::string& s) {
    if (t) t->setText(s);
}

void show(const Ref<Node>& n, bool on) {
    if (n) n->setActive(on);
}

// Until a screen height is known (0 or less), layouts are worked out for a height of 750.
float screenHeight() { return ScreenResolution::height > 0 ? static_cast<float>(ScreenResolution::height) : 750; }

/// What each display style shows and allows.
struct StyleRow {
    // resetShowStyle fills the rows by position, so moving or inserting a member here changes the
    // meaning of every row.
    bool video, score;
    /// Heights of the practice and of the layer; 0 the screen's.
    float practice, layerHeight;
    bool teacher, recognize, scroll, select;
};
} // namespace

void DrumDjembePractice::describe(Type<DrumDjembePractice>& type) {
    type.field("drumLayerObject", &DrumDjembePractice::drumLayerObject)
        .field("drumDjembeLayer", &DrumDjembePractice::drumDjembeLayer)
        .field("scoreNode", practiceField<DrumDjembePractice>(&DrumPractice::scoreNode))
        .field("scoreText", practiceField<DrumDjembePractice>(&DrumPractice::scoreText))
        .field("_videoPlayer", practiceField<DrumDjembePractice>(&DrumPractice::_videoPlayer))
        .field("_videoPlayerNode", practiceField<DrumDjembePractice>(&DrumPractice::_videoPlayerNode))
        .field("countdownContentNode", &DrumDjembePractice::countdownContentNode)
        .field("countdownText", &DrumDjembePractice::countdownText)
        .method("BranchPlay", &DrumDjembePractice::BranchPlay)
        .method("BranchPause", &DrumDjembePractice::BranchPause)
        .method("Restart", &DrumDjembePractice::Restart)
        .method("Reset", &DrumDjembePractice::Reset);
}

DrumDjembePractice* DrumDjembePractice::Create() {
    return inactiveCopyOf<DrumDjembePractice>(LittleGameAssets::templateFile(kTemplate), "DrumDjembePractice",
                                              "djembe practice");
}

// ---------------------------------------------------------------------------------------------------------------
// Life

void DrumDjembePractice::onCreated() {
    // The rate is set on the engine as a whole, not just for this practice.
    if (Engine::exists()) Engine::current().setTargetFrameRate(kFrameRate);
    show(countdownContentNode, false);
}

void DrumDjembePractice::wireBoard() {
    DrumDjembeLayer* layer = drumDjembeLayer.get();
    // The latch keeps a repeated call from adding the score and game-over handlers twice, which
    // would report each event twice. With no layer it stays unset, so a later call can still do
    // the wiring.
    if (!layer || wired_) return;
    wired_ = true;
    layer->onGameScoreUpdate.add(bind(this, &DrumDjembePractice::OnGameScoreChanged));
    layer->onGameOver.add(bind(this, &DrumDjembePractice::OnGameOverEvent));
    // Inside the lambda the name means the practice's own callback, looked up at each event, so an
    // owner may set or change it after the wiring. The same holds for scrollCallback below.
    layer->setIndexCallback = bind(this, [this](int index, int beat) {
        if (setIndexCallback) setIndexCallback(*this, index, beat);
    });
    layer->scrollCallback = bind(this, [this](float x, float y) {
        if (scrollCallback) scrollCallback(*this, x, y);
    });
}

void DrumDjembePractice::onFrame() {
    // The scene's slider follows the strip wherever it moves.
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) {
        const float p = layer->progress();
        // lastSlider_ starts at -1, so a strip resting at 0 differs by 1 and is reported on the
        // first frame; after that only real movement is. The value is remembered even with no
        // callback set, so a callback added later hears nothing until the strip moves.
        if (std::abs(p - lastSlider_) > 1e-5f) {
            lastSlider_ = p;
            if (onSetSliderCallBack) onSetSliderCallBack(p);
        }
    }
    DrumPractice::onFrame();
}

// ---------------------------------------------------------------------------------------------------------------
// The board

void DrumDjembePractice::loadBoard(const DrumPracticeFiles& files, const std::string& qvtPath) {
    isGameOver = false;
    // Only records whether the accompaniment file is there; the layer is given the path either
    // way.
    hasBgAudio = !files.accompaniment.empty() && fileExists(files.accompaniment);
    DrumDjembeLayer* layer = drumDjembeLayer.get();
    if (!layer) return;
    layer->isTeacherPlayMode = isTeacherPlayMode;
    layer->initData(qvtPath, files.accompaniment, false, files.advanced, ModeType::None);
    layer->Reset();
}

void DrumDjembePractice::resetBoard() {
    setText(countdownText.get(), "0");
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->Reset();
}

void DrumDjembePractice::playBoardNow() {
    if (isGameOver) {
        // A finished run goes back to its start before the layer plays again.
        Reset();
        isGameOver = false;
    }
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->Play();
}

bool DrumDjembePractice::boardRunning() const { return drumDjembeLayer && drumDjembeLayer->isRun == 1; }

void DrumDjembePractice::setBoardProgress(float x) {
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->SetProgress(x);
}

float DrumDjembePractice::boardProgress() const { return drumDjembeLayer ? drumDjembeLayer->progress() : 0; }

void DrumDjembePractice::selectBoardBeat(int beatIndex) {
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->setSelectedBeatIndex(beatIndex);
}

bool DrumDjembePractice::boardMusicOn() const { return drumDjembeLayer && drumDjembeLayer->enableBackAudioPlay; }

// ---------------------------------------------------------------------------------------------------------------
// Show styles

void DrumDjembePractice::setHeight(Node* n, float height) {
    RectTransform* rt = n ? RectTransform::of(*n) : nullptr;
    if (!rt) return;
    // A band across the foot of its parent, as wide as it.
    rt->setAnchors({0, 0}, {1, 0});
    rt->setPivot({0.5f, 0});
    // Offsets are measured from the anchors, so the anchors are set first. With both on the bottom
    // edge, a height of 300 gives a band from 0 to 300, and the zero x offsets keep the parent's
    // width.
    rt->setOffsetMin({0, 0});
    rt->setOffsetMax({0, height});
}

void DrumDjembePractice::placeScore(float lift) {
    RectTransform* rt = scoreNode ? RectTransform::of(*scoreNode) : nullptr;
    if (!rt) return;
    // The template position is stored once, on the first call, and each lift is added to that.
    // With a home of y 20, a lift of 300 gives 320 however often it is applied, and a lift of 0
    // returns the score to 20.
    if (!scoreHome_) scoreHome_ = rt->anchoredPosition();
    rt->setAnchoredPosition(*scoreHome_ + glm::vec2(0, lift));
}

void DrumDjembePractice::resetShowStyle(NSShowStyle style) {
    // A number past Editor (4) changes nothing: the current style and its layout stay.
    if (static_cast<int>(style) > 4) return;
    style_ = style;
    const float H = screenHeight();
    StyleRow row{};
    switch (style) {
    case NSShowStyle::BranchTimeLine:
        // This row depends on who plays: in teacher mode the score and recognition are off,
        // otherwise both are on and the layer's teacher mode is off. isTeacherPlayMode must
        // therefore be set before this style is applied.
        row = {true, !isTeacherPlayMode, H, staveHeight, isTeacherPlayMode, !isTeacherPlayMode, false, false};
        break;
    case NSShowStyle::MasterTimeLine: row = {false, false, staveHeight, staveHeight, true, false, false, false}; break;
    case NSShowStyle::MusicScore: row = {false, true, H, H, false, true, false, false}; break;
    case NSShowStyle::MusicScoreVideo: row = {true, true, H, staveHeight, false, true, false, false}; break;
    case NSShowStyle::Editor: row = {false, false, staveHeight, staveHeight, true, false, true, true}; break;
    }
    // A style that allows a video still hides its node when there is none, and the score then
    // stays at its template place.
    show(_videoPlayerNode, row.video && hasVideo);
    show(scoreNode, row.score);
    // Under the video the strip is a band at the foot: the score sits on its top edge, clear of the beats.
    placeScore(row.video && hasVideo ? row.layerHeight : 0);
    setHeight(&node(), row.practice);
    DrumDjembeLayer* layer = drumDjembeLayer.get();
    if (!layer) return;
    layer->isTeacherPlayMode = row.teacher;
    setHeight(drumLayerObject.get(), row.layerHeight);
    layer->setRecognizeEnable(row.recognize);
    layer->SetScrollEnable(row.scroll);
    layer->setEnableSelectBeat(row.select);
}

// ---------------------------------------------------------------------------------------------------------------
// Playing

void DrumDjembePractice::BranchPlay() {
    if (isGameOver) {
        Reset();
        isGameOver = false;
    }
    CountdonwStart(COUNTDOWN_TIME);
    isBranchPlaying = true;
}

void DrumDjembePractice::BranchPause() {
    // Stopped first, since a count-down left running would start the layer and the video after the
    // pause. Pause alone halts just the layer, leaving the video, the count-down and
    // isBranchPlaying as they are.
    if (isCountingDown) CountdownStop();
    Pause();
    playVideo(false);
    stopScrollFollowing();
    isBranchPlaying = false;
}

void DrumDjembePractice::Play() {
    if (isGameOver) {
        Reset();
        isGameOver = false;
    }
    // A practice whose branch is paused stays silent here; a caller that wants it to run sets
    // isBranchPlaying first.
    if (isBranchPlaying) CountdonwStart(COUNTDOWN_TIME);
}

void DrumDjembePractice::Pause() {
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->Pause();
}

void DrumDjembePractice::restartRun() {
    if (onGamePlayAgain) onGamePlayAgain();
    // A count-down still running would play a second time at its end.
    CountdownStop();
    runEnd_.cancel();
    Reset();
    isGameOver = false;
    Play();
}

void DrumDjembePractice::onRunEnded() {
    // The flag makes the next BranchPlay, Play or playBoardNow reset the board before it starts.
    isGameOver = true;
    if (onGameOver) onGameOver();
}

void DrumDjembePractice::Back() {
    Pause();
    node().setActive(false);
    // In a branch the callback decides what comes next and learns whether the practice was locked
    // (lockMode above 0) and passed; without a callback the scene manager goes back a scene. The
    // practice is already hidden by then.
    if (onBranchBackCallBack) onBranchBackCallBack(lockMode > 0, practicePassed, false, 0);
    else if (ZqSceneManager* scenes = ZqSceneManager::Instance()) scenes->BackScene();
}

void DrumDjembePractice::CountdonwStart(int countTime) {
    if (isCountingDown) {
        CountdownStop();
        return;
    }
    // An inactive practice starts no count-down, so it has to be shown before it is played.
    if (!node().activeInHierarchy()) return;
    startRoutine(DisplayGameStartCountDown(countTime), kCountdownRoutine);
}

void DrumDjembePractice::CountdownStop() {
    show(countdownContentNode, false);
    isCountingDown = false;
    stopRoutine(kCountdownRoutine);
}

Routine DrumDjembePractice::DisplayGameStartCountDown(int seconds) {
    // The helper receives the address of isCountingDown, the same flag CountdonwStart and
    // BranchPause test. Layer and video start in one callback so that they begin together, and the
    // layer is looked up when the count ends.
    return countdownThen({countdownContentNode, countdownText, &isCountingDown}, seconds, [this] {
        if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->Play();
        playVideo(true);
    });
}

void DrumDjembePractice::initData(const std::string& qvtPath, const std::string& backAudioPath,
                                  const std::string& videoPath, bool advanceMode, ModeType mType) {
    // The stave height and the video must be settled before resetShowStyle at the end, which reads
    // staveHeight and hasVideo to size the strip and lift the score.
    staveHeight = advanceMode ? kAdvancedHeight : kStandardHeight;
    initVideo(videoPath);
    hasBgAudio = !backAudioPath.empty() && fileExists(backAudioPath);
    if (DrumDjembeLayer* layer = drumDjembeLayer.get())
        layer->initData(qvtPath, backAudioPath, true, advanceMode, mType);
    resetShowStyle(hasVideo ? NSShowStyle::MusicScoreVideo : NSShowStyle::MusicScore);
}

void DrumDjembePractice::initAudioWarp() {
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->initAudioProcess();
}

void DrumDjembePractice::_turnMetronomeOn(bool on) {
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->_turnMetronomeOn(on);
}
// This, setMidiSpeed and setAudioSpeed each pass on one speed, so a change of tempo takes all
// three calls with the same value.
void DrumDjembePractice::setQVTSpeed(float speed) {
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->setQVTSpeed(speed);
}
void DrumDjembePractice::setMidiSpeed(float speed) {
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->_setMidiSpeed(speed);
}
void DrumDjembePractice::setAudioSpeed(float speed) {
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->setAudioSpeed(speed);
}
void DrumDjembePractice::setBackAudioEnable(bool enable) {
    if (DrumDjembeLayer* layer = drumDjembeLayer.get()) layer->setBackAudioEnable(enable);
}

} // namespace pellomar
