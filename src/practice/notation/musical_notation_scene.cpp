/*
 * Runs one screen of notation practice by joining the layer, which plays and judges the score, to
 * the top bar, the on-screen keyboard and the result panel. Button handlers drive the layer and
 * then refresh their labels from it, while the layer reports back through callbacks installed on
 * the first frame. When a played take ends, its grade is written to the shared ResultData, then
 * posted as an in-class score or a play result, or not posted. Each of these routes ends in
 * showResultPanle. The callbacks left in ResultData are cleared when the scene goes.
 */
#include "practice/notation/musical_notation_scene.h"

#include "bridge/api/api_request.h"
#include "content/records/result_data.h"
#include "content/records/stave_practice_data.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "core/state/user_helper.h"
#include "game_kit/piano/keyboard_manager.h"
#include "game_kit/results/pass_rule.h"
#include "game_kit/results/result_posts.h"
#include "game_kit/results/result_tips.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/controls/slider.h"
#include "practice/notation/musical_notation_layer.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
constexpr const char* kResultPanel = "NewResultRankPanel";
/// The pause button that stands for the hidden bar fades in over this long.
constexpr float kPauseFadeSeconds = 1.3f;
/// The keyboard shows two octaves from middle C.
constexpr int kKeyboardFirstWhite = 23, kKeyboardWhites = 14;
constexpr const char* kMetroText = "Buttons/MetroButton/Button/Text";
constexpr const char* kModeText = "GameModeButton/Button/Text";
/// The switches of voices 2, 3 and 4 under the voices' panel.
constexpr const char* kVoiceSwitches[] = {"Voice2Toggle", "Voice3Toggle", "Voice4Toggle"};
} // namespace

// The strings are the names by which templates and scripts reach these members, so renaming a C++
// member should leave its string alone unless the template changes with it.
void MusicalNotationScene::describe(Type<MusicalNotationScene>& type) {
    type.field("mnLayer", &MusicalNotationScene::mnLayer)
        .field("topBatObj", &MusicalNotationScene::topBatObj)
        .field("button_pause", &MusicalNotationScene::button_pause)
        .field("scoreObj", &MusicalNotationScene::scoreObj)
        .field("scoreText", &MusicalNotationScene::scoreText)
        .field("speedPanel", &MusicalNotationScene::speedPanel)
        .field("speedSlider", &MusicalNotationScene::speedSlider)
        .field("speedText", &MusicalNotationScene::speedText)
        .field("voicesObj", &MusicalNotationScene::voicesObj)
        .field("keyboard", &MusicalNotationScene::keyboard)
        .method("onBackButtonClick", &MusicalNotationScene::onBackButtonClick)
        .method("onPlayButtonClick", &MusicalNotationScene::onPlayButtonClick)
        .method("onPauseButtonClick", &MusicalNotationScene::onPauseButtonClick)
        .method("onResetButtonClick", &MusicalNotationScene::onResetButtonClick)
        .method("onMetroButtonClick", &MusicalNotationScene::onMetroButtonClick)
        .method("onSpeedButtonClick", &MusicalNotationScene::onSpeedButtonClick)
        .method("onSpeedChanged", &MusicalNotationScene::onSpeedChanged)
        .method("onGameModeButtonClick", &MusicalNotationScene::onGameModeButtonClick)
        .method("OnVirtualKeyDownEvent", &MusicalNotationScene::OnVirtualKeyDownEvent)
        .method("OnKeyVirtualUpEvent", &MusicalNotationScene::OnKeyVirtualUpEvent);
}

// Order matters here: the callbacks go in before initData so that nothing the layer reports from
// then on is lost, and the labels come last because they read tempo, metronome and voices from the
// loaded layer. Without a layer nothing is set up at all.
void MusicalNotationScene::onFirstFrame() {
    MusicalNotationLayer* layer = mnLayer.get();
    if (!layer) return;
    // The layer keeps this callback, so it carries its own Ref to the scene and tests it before
    // each use instead of relying on the raw pointer. The two callbacks below do the same.
    layer->onGameOver = [this, alive = Ref<MusicalNotationScene>(this)](const GameScore& score) {
        if (alive) OnGameOver(score);
    };
    layer->onGameScoreUpdate = [this, alive = Ref<MusicalNotationScene>(this)](const GameScore& score) {
        if (alive) OnGameScoreUpdate(score);
    };
    layer->onGameKeyNeedDown = [this, alive = Ref<MusicalNotationScene>(this)](int hand,
                                                                             const std::vector<int>& pitches) {
        if (alive) OnGameKeyNeedDown(hand, pitches);
    };
    const StavePracticeData& data = StavePracticeData::Instance();
    layer->initData(data.qvt_url, data.mp3_url2, "");
    practiceId = ZqSceneManager::GetParams("practiceId", "");
    // A non-empty practiceId is what makes this a class practice; OnGameOver uses the flag to
    // choose between the two posts.
    isClassPractice = !practiceId.empty();
    lessonId = ZqSceneManager::GetParams("lessonId", "");
    // With the microphone as play mode, judgeWay answers Recogniser for Play, so keys tapped on
    // the screen are not what a beat is checked against.
    layer->setPlayMode(MNPlayMode::AudioProcess);
    _mnGameMode = MNGameMode::Play;
    layer->setGameMode(MNGameMode::Play);
    if (speedPanel) speedPanel->setActive(false);
    if (KeyboardManager* keys = keyboard.get()) {
        keys->InitKeyboard(kKeyboardFirstWhite, kKeyboardWhites);
        // The keyboard reports a press as a list of pitches, and each is handed on singly, so a
        // chord of three makes three onKeyDown calls on the layer.
        keys->onKeyDownToPitch = bind(this, [this](std::vector<int> pitches) {
            for (int p : pitches) OnVirtualKeyDownEvent(p, true);
        });
    }
    showMetroLabel();
    showSpeed();
    showVoiceSwitches();
}

// The keys are not judged here: the microphone is.
void MusicalNotationScene::OnGameKeyNeedDown(int, const std::vector<int>&) {}

// Gives null when the bar, the node at that path or its Text is absent, so callers must test the
// result before writing to it.
Text* MusicalNotationScene::barText(const char* path) const {
    Node* bar = topBatObj.get();
    Node* n = bar ? bar->find(path) : nullptr;
    return n ? n->get<Text>() : nullptr;
}

// Shows a switch when its index is among the layer's voices. The index is the place in
// kVoiceSwitches, not the number in the name: voices {0, 2} show Voice2Toggle and Voice4Toggle and
// hide Voice3Toggle. With no voices, or no layer, the whole panel is hidden.
void MusicalNotationScene::showVoiceSwitches() {
    Node* panel = voicesObj.get();
    if (!panel) return;
    const MusicalNotationLayer* layer = mnLayer.get();
    const std::vector<int> voices = layer ? layer->scoreVoices() : std::vector<int>{};
    for (int k = 0; k < 3; ++k)
        if (Node* sw = panel->find(kVoiceSwitches[k]))
            sw->setActive(std::find(voices.begin(), voices.end(), k) != voices.end());
    panel->setActive(!voices.empty());
}

// ResultData is shared and outlives this scene, so the two callbacks bound to the scene in
// OnGameOver are taken out again here.
void MusicalNotationScene::onDestroyed() {
    ResultData::Instance().onClosePanelCallback = {};
    ResultData::Instance().playAgainButtonCallback = {};
}

// Keeps a reference to each request in requests_, because the posts are handed only a plain
// reference to it while the reply is still to come. Entries are not removed after the reply, so
// the list grows by one with each post. A timeout of 0 leaves the request's own setting untouched.
std::shared_ptr<APIRequest> MusicalNotationScene::request(int timeoutSeconds) {
    auto r = APIRequest::Create();
    if (timeoutSeconds > 0) r->SetTimeOut(timeoutSeconds);
    requests_.push_back(r);
    return r;
}

// ---- Controls ----

void MusicalNotationScene::onBackButtonClick() { ZqSceneManager::Instance()->BackScene(); }

void MusicalNotationScene::onPlayButtonClick() {
    if (MusicalNotationLayer* layer = mnLayer.get()) layer->Play();
    hideTopBar(true);
}

void MusicalNotationScene::onPauseButtonClick() {
    if (MusicalNotationLayer* layer = mnLayer.get()) layer->Pause();
    hideTopBar(false);
}

void MusicalNotationScene::onResetButtonClick() {
    if (MusicalNotationLayer* layer = mnLayer.get()) layer->Reset();
}

void MusicalNotationScene::onMetroButtonClick() {
    MusicalNotationLayer* layer = mnLayer.get();
    if (!layer) return;
    if (layer->IsMetronomeOn()) layer->turnOffMetronome();
    else layer->turnOnMetronome();
    // The label is read back from the layer after the switch, so it shows the layer's actual state
    // and not the one asked for.
    showMetroLabel();
}

void MusicalNotationScene::showMetroLabel() {
    const MusicalNotationLayer* layer = mnLayer.get();
    if (Text* t = barText(kMetroText)) t->setText(std::string("节拍器 ") + (layer && layer->IsMetronomeOn() ? "ON" : "OFF"));
}

// The number is refreshed on closing as well as on opening, which costs nothing and keeps it in
// step with the slider.
void MusicalNotationScene::onSpeedButtonClick() {
    if (Node* panel = speedPanel.get()) panel->setActive(!panel->activeSelf());
    showSpeed();
}

void MusicalNotationScene::onSpeedChanged(float value) {
    if (MusicalNotationLayer* layer = mnLayer.get()) layer->setSpeed(value);
    showSpeed();
}

// The text is the slider's share of the layer's tempo, rounded down: a share of 0.75 at tempo 90
// is 67.5 and shows 67. A missing slider counts as full speed, and a missing layer shows 0.
void MusicalNotationScene::showSpeed() {
    const MusicalNotationLayer* layer = mnLayer.get();
    const float share = speedSlider ? speedSlider->value() : 1.f;
    if (Text* t = speedText.get())
        t->setText(std::to_string(static_cast<int>(std::floor(share * static_cast<float>(layer ? layer->Tempo() : 0)))));
}

// Switches between two modes only: Listen goes to Play, and whatever else is set goes to Listen.
// From Play, toPlay is false, so the layer is put in Listen and reset, the metronome goes off and
// the score display is hidden.
void MusicalNotationScene::onGameModeButtonClick() {
    MusicalNotationLayer* layer = mnLayer.get();
    if (!layer) return;
    const bool toPlay = _mnGameMode == MNGameMode::Listen;
    _mnGameMode = toPlay ? MNGameMode::Play : MNGameMode::Listen;
    layer->setGameMode(_mnGameMode);
    layer->Reset();
    // Set explicitly after the mode change and the reset, matching what modeSound gives for the
    // two modes; the label is refreshed only afterwards, since it reads the layer.
    if (toPlay) layer->turnOnMetronome();
    else layer->turnOffMetronome();
    showMetroLabel();
    if (Node* score = scoreObj.get()) score->setActive(toPlay);
    if (Text* t = barText(kModeText)) t->setText(toPlay ? "弹奏" : "试听");
}

// A press with play false is ignored; only sounding presses reach the layer, and releases below
// follow the same rule.
void MusicalNotationScene::OnVirtualKeyDownEvent(int note, bool play) {
    if (MusicalNotationLayer* layer = mnLayer.get(); layer && play) layer->onKeyDown(note);
}

void MusicalNotationScene::OnKeyVirtualUpEvent(int note, bool play) {
    if (MusicalNotationLayer* layer = mnLayer.get(); layer && play) layer->onKeyUp(note);
}

// The bar goes at once, leaving its pause button fading in, and comes back in place: never half off the screen.
void MusicalNotationScene::hideTopBar(bool isHidden) {
    Node* bar = topBatObj.get();
    if (!bar) return;
    bar->setActive(!isHidden);
    // The voices are switched while the score stands, as the bar's controls are.
    if (isHidden) {
        if (Node* voices = voicesObj.get()) voices->setActive(false);
    } else {
        // Recomputed rather than simply switched on, so that a score without further voices does
        // not bring up an empty panel.
        showVoiceSwitches();
    }
    Node* pause = button_pause.get();
    if (!isHidden) {
        if (pause) pause->setActive(false);
        return;
    }
    if (!pause) return;
    pause->setActive(true);
    // The button is made of several nodes, so each Graphic found in it is faded on its own,
    // starting at 0 and rising to the alpha it has now.
    pause->visit([](const Node& n) {
        if (auto* graphic = const_cast<Node&>(n).get<Graphic>()) tween::fade(*graphic, 0, kPauseFadeSeconds).from();
        return true;
    });
}

void MusicalNotationScene::OnGameScoreUpdate(const GameScore& score) {
    // The fraction is cut off, not rounded: a running score of 87.9 shows 87.
    if (Text* t = scoreText.get()) t->setText(std::to_string(static_cast<int>(score.curTotalScore)));
}

// ---- The end of a take ----

void MusicalNotationScene::OnGameOver(const GameScore& score) {
    // Done before the mode is tested, so the controls also return after a score that was only
    // listened to, which is neither graded nor posted.
    hideTopBar(false);
    if (_mnGameMode != MNGameMode::Play) return;
    const MusicalNotationLayer* layer = mnLayer.get();
    if (!layer) return;
    // A take in which nothing was judged grades "F" with every share 0.
    const BeatCounts counts = beatCountsOf(layer->judge());
    const GradedTake take = gradeTake(counts, counts.judged > 0 ? score.curTotalScore : 0);
    // ResultData is shared between screens, so every field and callback the panel may use is
    // written afresh here, including those this scene has no use for.
    ResultData& r = ResultData::Instance();
    recordTake(r, take);
    // Stands until an in-class reply brings a rank; the other routes leave it at -1.
    r.rankInt = -1;
    r.resultTypeInt = static_cast<int>(ResultPanelType::ScoredPractice);
    r.playAgainButtonCallback = bind(this, &MusicalNotationScene::OnGameResultPlayAgainClick);
    r.onClosePanelCallback = bind(this, &MusicalNotationScene::OnGameResultCloseClick);
    r.sendTeacherButtonCallback = {};
    r.getHelpButtonCallback = {};
    // Next leads nowhere from here; an earlier screen's next never survives into this result.
    r.playNextButtonCallback = {};
    r.tipstr.clear();
    r.passed = true;
    logInfo("MusicalNotationScene over: level {} score {} judged {}", take.levelText, take.score, counts.judged);
    const StavePracticeData& data = StavePracticeData::Instance();
    // This test comes first, so even a class practice is not posted when no user is logged in or
    // the practice data has no scoreId. The panel then opens after a short wait.
    if (!UserHelper::Instance().isLogin() || data.scoreId.empty()) return showResultLater();
    if (isClassPractice) return postInClass(take);
    postPlayResult(take);
}

// The panel type and scoreId are replaced before the ids are checked, so the panel opens as an
// in-class result even when a missing lessonId prevents the post. The practiceId goes into the
// path and the lessonId into the fields.
void MusicalNotationScene::postInClass(const GradedTake& take) {
    ResultData& r = ResultData::Instance();
    r.resultTypeInt = static_cast<int>(ResultPanelType::InClassPractice);
    r.scoreId = practiceId;
    if (lessonId.empty() || practiceId.empty()) return showResultLater();
    sendScorePost(
        *request(kInClassPostSeconds), APIRequest::kHttpMethodGET, kLessonScorePath + practiceId,
        inClassScoreFields(take, lessonId), node(),
        bind(this, [this](APIRequest&, bool ok, const std::string& text) { postPlayResultCallback(ok, text, true); }));
}

// The duration sent is taken from the layer's total time, not measured from how long the child
// played; without a layer it is worked out from 0.
void MusicalNotationScene::postPlayResult(const GradedTake& take) {
    const StavePracticeData& data = StavePracticeData::Instance();
    const MusicalNotationLayer* layer = mnLayer.get();
    const int seconds = durationSeconds(layer ? layer->totalTime() : 0);
    sendScorePost(*request(), APIRequest::kHttpMethodPOST, kPlayResultPath,
                  playResultFields(data.jsonNode, take, seconds, PlayResultForm::Notation,
                                   ApplicationData::Instance().instrumentTypeInt()),
                  node(), bind(this, [this](APIRequest&, bool ok, const std::string& text) {
                      postPlayResultCallback(ok, text, false);
                  }));
}

// Runs for failed replies too: the success flag is passed to the reader and the panel opens either
// way, so a failed post does not keep the child from seeing the grade. Only the in-class reply
// sets a rank.
void MusicalNotationScene::postPlayResultCallback(bool isSuccess, const std::string& responseText, bool inClass) {
    if (inClass) {
        ResultData::Instance().rankInt = readScoreReply(isSuccess, responseText).rank;
    } else {
        showPlayResultReply(readPlayResultReply(isSuccess, responseText));
    }
    showResultPanle();
}

void MusicalNotationScene::showResultLater() { startRoutine(panelAfter(kUnpostedPanelDelay)); }

// The coroutine takes the unposted route to the same panel opening as a reply does, only after a
// timed wait.
Routine MusicalNotationScene::panelAfter(float seconds) {
    co_await wait::seconds(seconds);
    showResultPanle();
}

// The last step of all routes. A panel that cannot be shown is logged and the exception stops
// here, so it does not escape into the reply callback or the routine; the top bar has already been
// restored by then.
void MusicalNotationScene::showResultPanle() {
    Tipsmanager::Instance().HideTips();
    try {
        PanelManager::Instance().ShowPanel(kResultPanel);
    } catch (const std::exception& e) { logError("MusicalNotationScene: no result panel: {}", e.what()); }
}

// The panel is closed before the layer starts again, and Reset precedes Play so that the new take
// does not carry on from the finished one. The bar is hidden just as after the play button.
void MusicalNotationScene::OnGameResultPlayAgainClick() {
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Open);
    PanelManager::Instance().ClosePanel(kResultPanel);
    if (MusicalNotationLayer* layer = mnLayer.get()) {
        layer->Reset();
        layer->Play();
    }
    hideTopBar(true);
}

// Only the sound is needed: the bar came back in OnGameOver, and the layer is left as the take
// ended.
void MusicalNotationScene::OnGameResultCloseClick() { AudioManager::Instance()->PlaySoundEffect(SoundEffect::Open); }

} // namespace pellomar
