// The sing fruit game while the child sings, and how a play ends: the count-down, the volume column, the verdict on
// each beat with its fly-up, the second try with its announcement, the end of a run in parts, the result record and
// the two result views.
#include "content/records/result_data.h"
#include "game_kit/base/judged_answer.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/timing/time_util.h"
#include "platform/base/log.h"
#include "core/timing/timer.h"
#include "engines/audio/audio_process.h"
#include "engines/score/game_score.h"
#include "game_kit/hosts/music_challenge_scene.h"
#include "game_kit/media/material_media.h"
#include "game_kit/panels/count_down_panel.h"
#include "game_kit/singing/microphone_meter.h"
#include "core/tools/util_tools.h"
#include "games/fruit/sing_fruit_game.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/ui/rect_transform.h"
#include "recording/capture/play_preview_video.h"
#include "ui/tools/ui_manager.h"
#include "utils/engine/platform_util.h"

namespace pellomar {

namespace {
constexpr const char* kGreen = "4AD326";
constexpr const char* kGrey = "797979";
constexpr const char* kRed = "FF4848";
constexpr float kColumnTween = 0.1f;
constexpr float kPulse = 0.2f, kPulseScale = 1.2f;
constexpr float kFlyUpY = 145;
// Added to `score` for each note of the child's judged right while singing, so three right notes
// show 30. This running total is separate from the percentages in `lastScore_`, which come from
// the scorer's counts.
constexpr int kPointsPerNote = 10;
constexpr int kChallengeMode = 10;
constexpr const char* kResultTimer = "result";
constexpr float kResultDelay = 2;
constexpr const char* kResultPanelTimer = "ShowPianoResultPanel";
constexpr const char* kChallengeTimer = "Challenge_result";
constexpr float kPanelTop = 390, kPanelScale = 0.5f;

void recolour(Image* image, const char* hex) {
    if (image) image->setColor(UtilTools::hexToColor(hex));
}
} // namespace

// ---- Play control.

void SingFruitGameLayer::BranchPlay() {
    if (pianoResultObj) return;
    // A listening part's end, not a count-in, leads to the next part: one that a pause (or any other sound) cut off,
    // so that its end never comes, is played again.
    if (awaitingListen) {
        // A tune still sounding needs nothing, and one cut off starts the same part over. Both
        // cases return, so no count-in begins over a listening part.
        if (!AudioManager::Instance()->isPlaying(listening_)) DealGameData(currentModeIndex, 0, 0);
        return;
    }
    if (inStage()) {
        // `isPlayGame` gates the stage: while it is false a press only asks the host. `OnGameOver`
        // and `RuleGameover` clear it, so a further press after a finished play asks again.
        if (!isPlayGame) {
            if (OnRecordTipCallBack) OnRecordTipCallBack();
            return;
        }
        PlayGame();
        return;
    }
    if (!isFollowSing || isShowNewResult) {
        // With nothing to film, or a recording already under way, there is no question to ask. The
        // last branch lets the song start when no host has set the callback.
        if (ScreenRecordingKit::Instance().isRecording() || !isHaveRecord) PlayGame();
        // The host asks the child whether to film, and answers through the consent callbacks.
        else if (OnRecordTipCallBack) OnRecordTipCallBack();
        else PlayGame();
        if (isHaveRecord && recordObj) recordObj->setActive(true);
        return;
    }
    PlayGame();
}

// Does nothing while the song runs. `isPlaying` is set by `Play`, not here, so it is still false
// during the count-down. Without a count-down panel the song starts at once.
void SingFruitGameLayer::PlayGame() {
    if (isPlaying) return;
    if (CountDownPanel* c = _countDownPanel.get()) {
        showVolume(false);
        c->Play(0);
    } else {
        Play();
    }
}

// Switches the parent of the column image, so whatever else the holder carries goes with it. The
// chick comes back only in material that uses it (`isChick`).
void SingFruitGameLayer::showVolume(bool shown) {
    if (Image* column = columnImg.get())
        if (Node* holder = column->node().parent()) holder->setActive(shown);
    if (Node* chick = chickObj.get()) chick->setActive(shown && isChick);
}

// Starts a play and also resumes one after `Pause`. It leaves `score` and `beatResultDic` alone,
// so points earned before a pause are kept.
void SingFruitGameLayer::Play() {
    showVolume(true);
    MusicalNotationGamePractice* p = mnPractice.get();
    if (p) p->Play();
    if (!isFollowSing && isHaveRecord && !isReplayKit()) startVideoCapture();
    // The voice is recorded from the moment the child sings, not while the consent question is open.
    if (!isFollowSing || isShowNewResult) startAudioRecorder();
    isPlaying = true;
    isPause = false;
    isDoTunering = true;
    if (setGameStatusCallBack) setGameStatusCallBack(true);
    PlayBitVideo();
    PlayDemoVideo();
}

void SingFruitGameLayer::BranchPause() {
    // A pause can fall in the count-down, before `isPlaying` is set. `Pause` does not touch the
    // panel, so the count has to be stopped here.
    if (CountDownPanel* c = _countDownPanel.get()) c->Stop();
    Pause();
}

void SingFruitGameLayer::Pause() {
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->Pause();
    // The same condition as in `Play`, so the voice recorder is paused in just the modes that
    // started it. Change the two together.
    if (!isFollowSing || isShowNewResult) {
        pauseAudioRecorder();
        if (!(isEnterStageShow && isNeedAloneVideo) && recordObj) recordObj->setActive(false);
    }
    if (isVideoRecording) pauseVideoCapture();
    isDoTunering = false;
    isPlaying = false;
    isPause = true;
    // `Play` does not itself switch the level measurement back on; `OnBeatCollisionEvent` does so
    // at the next beat the child is to sing.
    AudioProcess::enableRecordVolumeCal(0);
    if (setGameStatusCallBack) setGameStatusCallBack(false);
    PauseBitVideo();
    PauseDemoVideo();
}

// ---- Listening.

void SingFruitGameLayer::setRecognizeMode() {
    // Sets up the volume alone. Pitch is not subscribed here, so `dealWithFre` needs `startTune`
    // before it hears anything.
    AudioProcess::setRecordVolumeCallback(bind(this, &SingFruitGameLayer::recordVolumeCallback));
    AudioProcess::startRecordVolume();
}

void SingFruitGameLayer::columnTo(float fill) {
    for (Image* image : {microphoneImg.get(), columnImg.get()}) {
        if (!image) continue;
        // Volume reports can come faster than the 0.1 s a fill takes. The running tween is dropped
        // first, or two would pull the same image towards different levels.
        tween::kill(*image);
        tween::fill(*image, fill, kColumnTween);
    }
}

void SingFruitGameLayer::columnColor(const char* hex) {
    recolour(microphoneImg.get(), hex);
    recolour(columnImg.get(), hex);
}

void SingFruitGameLayer::enableLevel(bool on) { AudioProcess::enableRecordVolumeCal(on ? 1 : 0); }

// The column rises as the child sings louder: a child reads a full column as "loud", and one that stood full in a
// silent room would tell a child who has not begun that the singing is heard.
void SingFruitGameLayer::recordVolumeCallback(float db) { columnTo(microphoneMeterFill(db, PlatformUtil::isAndroid())); }

void SingFruitGameLayer::startTune() {
    log("startTune-----");
    AudioProcess::startRecordVolume();
    AudioProcess::setRecordVolumeCallback(bind(this, &SingFruitGameLayer::recordVolumeCallback));
    // The subscription is held in `tune_`, which `stopTune` cancels. Reports then pass through
    // `dealWithFre` only while `isDoTunering` is true.
    tune_ = PitchListener::shared().subscribe(bind(this, &SingFruitGameLayer::dealWithFre));
    log("startTune-----");
    isDoTunering = true;
}

// Undoes `startTune` at the end of a play: no pitch, no level, and a closed `isDoTunering` gate
// for any report still on its way.
void SingFruitGameLayer::stopTune() {
    tune_.cancel();
    AudioProcess::enableTuneCal(0);
    enableLevel(false);
    isDoTunering = false;
}

// Takes a raw pitch report through the filter to a height for the chick. A filtered frequency of 0
// or less counts as no tone and leaves the chick where it is.
void SingFruitGameLayer::dealWithFre(float fre, float amp) {
    if (!isDoTunering) return;
    const ToneData tone = toneFilter_.filterToneData(ToneDataFilter::frame(fre, amp));
    if (tone.fre <= 0) return;
    // `currentPitch` is 0 until a beat has reached the cursor; 60 stands in for it until then.
    const float y = GetOffset(tone.fre, currentPitch == 0 ? 60 : currentPitch, 0);
    setChickY(y);
}

// More than a calculation: it can close the `isDoTunering` gate or paint the column red.
// `GetCursorOffset`, `MoveChick` and `testChange` go through it and so have the same effects.
float SingFruitGameLayer::GetOffset(float fre, int pitch, float chickStandardOffset) {
    bool caught = false;
    const float y = fruit::chickOffset(fre, pitch, columnHeight, chickStandardOffset, caught);
    if (caught) isDoTunering = false;
    else columnColor(kRed);
    return y;
}

void SingFruitGameLayer::testChange(float fre) {
    // Only logs, then goes on: unlike `dealWithFre`, this entry moves the chick even while
    // listening is off, and it skips `toneFilter_`.
    if (!isDoTunering) logError("testChange_________________NotTunering!");
    if (fre < 0) return;
    const float y = GetOffset(fre, currentPitch == 0 ? 60 : currentPitch, 0);
    setChickY(y);
}

void SingFruitGameLayer::setChickY(float y) {
    // Only y changes; x is read back so that the chick stays in its column.
    if (Node* chick = chickObj.get())
        if (RectTransform* rt = RectTransform::of(*chick)) rt->setAnchoredPosition({rt->anchoredPosition().x, y});
}

float SingFruitGameLayer::GetCursorOffset(float fre, int pitch, int trackIndex, int beatIndex, float) {
    // Stays 0 when the beat has no node in `customObjDic` or the node is gone, so the height is
    // then measured as if the note stood at 0.
    float beatY = 0;
    if (const auto track = customObjDic.find(trackIndex); track != customObjDic.end())
        if (const auto beat = track->second.find(beatIndex); beat != track->second.end() && beat->second)
            if (RectTransform* rt = RectTransform::of(*beat->second)) beatY = rt->anchoredPosition().y;
    const MusicalNotationGameLayer* l = layer();
    // The current track uses the first part's height, any other track the second's. Without a
    // layer the second's is used as well.
    const float partY = l && trackIndex == l->CurTrackIndex() ? part1ContentNodeHeight : part2ContentNodeHeight;
    const float screenY = UIManager::Instance().screenY;
    // 750 replaces a screen height that is not yet known or not positive.
    const float offset = fruit::chickStandardOffset(beatY, partY, contentHeight, screenY > 0 ? screenY : 750);
    return GetOffset(fre, pitch, offset);
}

void SingFruitGameLayer::MoveChick(float fre, int pitch, int trackIndex, int beatIndex, float) {
    // Overwrites the field for good, not just for this call: a column 636 high leaves
    // `cursorOffset` at 318.
    cursorOffset = columnHeight * 0.5f;
    const float y = GetCursorOffset(fre, pitch, trackIndex, beatIndex, columnHeight * 0.5f);
    setChickY(y);
}

// The text goes in as an argument, not as the format, so braces in it are printed as they are.
void SingFruitGameLayer::TestDebug(const std::string& message) { pellomar::logError("{}", message); }

void SingFruitGameLayer::DebugLogErr(const std::string& str, bool needTimestamp) {
    if (needTimestamp)
        pellomar::logError("{}: {}", TimeUtil::ToLocalDateTime(std::to_string(TimeUtil::getTimeStamp())).value_or(""), str);
    else pellomar::logError("{}", str);
}

// ---- Judgement.

void SingFruitGameLayer::OnBeatCollisionEvent(float x, const std::map<int, BeatRender>& beats) {
    // Runs when beats reach the cursor. It records which beat, track and pitch are current, which
    // `dealWithFre` and `onGameAudioCallBackEvent` read later, and then either opens listening or
    // plays the teacher's effect.
    MusicalNotationGameLayer* l = layer();
    auto first = beats.find(0);
    const bool onFirst = first != beats.end();
    if (!onFirst && !beats.count(1)) return;
    // Key 0 is the current track and key 1 the combined one. When both have a beat, the current
    // track's is taken; the other serves only when it stands alone.
    const BeatRender& b = onFirst ? first->second : beats.at(1);
    // A beat without pitches changes nothing, so the previous beat and pitch stay current. The
    // check also guards the read of `pitchArr[0]` below.
    if (b.pitchArr.empty()) return;
    curBeatIndex = b.beatRenderIndex;
    currenttrackIndex = l ? (onFirst ? l->CurTrackIndex() : l->CombineTrackIndex()) : 0;
    currentPitch = b.pitchArr[0];
    curCollisionContentX = x;
    const bool teacher = IsFollow(curBeatIndex);
    if (l) l->isFollowSing = teacher;
    // Without follow singing every beat is listened to. With it, only beats outside the teacher's
    // ranges are, and only in `Sing` mode.
    if (!isFollowSing || (!teacher && curPlayMode == PlayMode::Sing)) {
        enableLevel(true);
        isDoTunering = true;
        return;
    }
    enableLevel(false);
    columnTo(0);
    isDoTunering = false;
    // No verdict of the child's is awaited on these beats, so the effect comes at once and with no
    // distance to fly.
    ShowEffect(0, curBeatIndex);
}

void SingFruitGameLayer::onGameAudioCallBackEvent(int status, int beatIndex) {
    MusicalNotationGamePractice* p = mnPractice.get();
    if (!p) return;
    // The part is taken from the last beat that reached the cursor, so `OnBeatCollisionEvent` has
    // to have run for the beat being judged.
    const int part = layer() && currenttrackIndex == layer()->CombineTrackIndex() ? 1 : 0;
    const BeatRender b = p->getBeatRenderWithCombineIndex(part, beatIndex);
    // `beatIndex` counts in the combined order. The verdicts, the teacher's ranges and the nodes
    // are all keyed by `beatRenderIndex`, so `k` is used from here on.
    const int k = b.beatRenderIndex;
    beatResultDic[k] = status;
    const bool teacher = IsFollow(k);
    Node* obj = nullptr;
    if (auto track = customObjDic.find(currenttrackIndex); track != customObjDic.end())
        if (auto it = track->second.find(k); it != track->second.end()) obj = it->second.get();
    if (!teacher && curPlayMode == PlayMode::Sing)
        judgedAnswerShown(status > 0, "note " + std::to_string(k + 1),
                          status > 0 ? "the fruit pulses and the column turns green" : "the fruit turns grey");
    if (status > 0 && !teacher && curPlayMode == PlayMode::Sing) {
        MusicalNotationGameLayer* l = layer();
        // How far the stave has scrolled since the beat met the cursor; it becomes the x the fruit
        // flies to. A scroll of 860 against a collision at 800 gives 60.
        const float d = l ? std::fabs(l->scrollX() - curCollisionContentX) : 0;
        ShowEffect(d, k);
        score += kPointsPerNote;
        if (scoreText) scoreText->setText(std::to_string(score));
    } else if (!teacher && obj) {
        if (Node* imageNode = obj->find("Image"))
            if (Image* image = imageNode->get<Image>()) {
                // A trial class marks the note red and turns its label white, elsewhere the note
                // just goes grey. The label's node has a different name in follow singing.
                if (!isTrialClass) {
                    recolour(image, kGrey);
                } else {
                    recolour(image, kRed);
                    if (Node* t = obj->find(isFollowSing ? "Text" : "RollCallImg"))
                        if (Graphic* g = t->get<Graphic>()) g->setColor(Color{1, 1, 1, 1});
                }
            }
    }
    // Beats the teacher sings, and all beats of a demonstration, are marked green whatever their
    // status.
    if ((isFollowSing && teacher) || curPlayMode == PlayMode::TeacherDemo)
        if (obj)
            if (Node* mark = obj->find("imageNode-doColor"))
                if (Graphic* g = mark->get<Graphic>()) g->setColor(UtilTools::hexToColor(kGreen));
}

// Every way out except the one for a teacher's fruit opens `isDoTunering` again, at once or when
// the fly-up ends. A new early return has to decide this too.
void SingFruitGameLayer::ShowEffect(float xValue, int beatIndex) {
    columnColor(kGreen);
    Node* o = nullptr;
    if (auto track = customObjDic.find(currenttrackIndex); track != customObjDic.end())
        if (auto it = track->second.find(beatIndex); it != track->second.end()) o = it->second.get();
    // With no node there is no tween whose end could reopen listening, so it is reopened here.
    if (!o) {
        isDoTunering = true;
        return;
    }
    if (isTrialClass)
        if (Node* imageNode = o->find("Image"))
            if (Image* image = imageNode->get<Image>()) {
                image->setColor(Color{0, 1, 0, 1});
                if (Node* badge = o->find("RollCallImg"))
                    if (Graphic* g = badge->get<Graphic>()) g->setColor(Color{1, 1, 1, 1});
                if (Node* glow = o->find("Effect"))
                    if (Image* e = glow->get<Image>()) {
                        glow->setActive(true);
                        // The node is held by a `Ref` and tested when the fade ends, since it may
                        // be gone by then.
                        tween::fade(*e, 1, kPulse).delay(0.1f).onComplete(bind(this, [g = Ref<Node>(glow)] {
                            if (g) g->setActive(false);
                        }));
                    }
            }
    // Two yoyo loops of 0.2 s: up to 1.2 times the size, then back, 0.4 s in all.
    tween::scale(*o, kPulseScale, kPulse).loops(2, LoopType::Yoyo);
    // True only when the name begins with the prefix: "SingFruit_3" passes, "SingFruitBeat" does
    // not.
    const bool fruitNote = o->name().rfind("SingFruit_", 0) == 0;
    if (isFollowSing && isShowFruit && fruitNote) {
        if (IsFollow(beatIndex)) return;
        if (RectTransform* rt = RectTransform::of(*o)) {
            // The fly-up lasts 0.2 s and so ends as the pulse is at its largest. The fruit is
            // hidden, not destroyed, and listening reopens only then.
            tween::anchorPos(*rt, {xValue, kFlyUpY}, kPulse).onComplete(bind(this, [this, obj = Ref<Node>(o)] {
                if (obj) obj->setActive(false);
                isDoTunering = true;
            }));
            return;
        }
    }
    isDoTunering = true;
}

// ---- The end of a play.

namespace {
fruit::SingCounts countsOf(const GameScore& s) {
    auto count = [&s](int i) {
        // A shorter status array is allowed: a missing entry counts as 0 instead of being read out
        // of range.
        return i < s.statusExclusiveCountArr.count() ? s.statusExclusiveCountArr[static_cast<std::size_t>(i)] : 0;
    };
    return {s.involveCount, count(0), count(1), count(2)};
}
} // namespace

float SingFruitGameLayer::CalculateRightPercentage(const GameScore& score) const {
    return fruit::singScore(fruit::withoutTeacherBeats(countsOf(score), teacherJudged_)).right;
}

void SingFruitGameLayer::OnGameOver(const GameScore& s) {
    // The counts are stored before any branch runs, because `SubmitGameResult` and `GameResult`
    // read them from the fields, not from `s`.
    curGameScore_ = fruit::withoutTeacherBeats(countsOf(s), teacherJudged_);
    lastScore_ = fruit::singScore(curGameScore_);
    if (inStage()) {
        if (pasueCaptureCallBack) pasueCaptureCallBack();
        if (OnCaptureResultCallBack) OnCaptureResultCallBack();
        isPlayGame = false;
    } else if (playTimesMode == PlayTimesMode::moreTimesMode) {
        // The rules are given the points, not a percentage: seven right notes pass 70. A
        // demonstration is not scored, and the same part is dealt again.
        if (curPlayMode == PlayMode::Sing) ruleControl.GameOverCallback(static_cast<float>(score));
        else DealGameData(currentModeIndex, 0, 0);
        // `RuleGameover` sets `isGameEnd`, so it is read only after the rules have had the score.
        if (!isGameEnd && curMode != 5 && onReplayCallback) onReplayCallback();
    } else if (!isFollowSing && isHaveRecord) {
        // The take is complete only once the recorder says so; the result follows it.
        PauseRecording();
    } else {
        SubmitGameResult();
    }
    // Cleared after the branch above, so a `PlayGame` called from inside one of its callbacks
    // returns at once.
    isPlaying = false;
    stopTune();
    PauseDemoVideo();
}

void SingFruitGameLayer::RuleGameover(bool isGameOver, bool) {
    if (!isGameOver) return;
    isGameEnd = true;
    if (inStage()) {
        if (pasueCaptureCallBack) pasueCaptureCallBack();
        if (OnCaptureResultCallBack) OnCaptureResultCallBack();
        isPlayGame = false;
        if (isReplayKit()) {
            PauseRecording();
            return;
        }
        stopVideoCapture();
        if (LoadNextGameData::isChallenge) {
            // The path is copied now, because the timer fires 2 s later and `recording` may have
            // moved on by then. The result itself is submitted below without waiting.
            const std::string path = recording._recordVideoPath;
            Timer::AddTimer(kResultDelay, kChallengeTimer, false, true)->OnCompleted(bind(this, [this, path] {
                ChallengeResult(path);
            }));
        }
        SubmitGameResult();
        return;
    }
    SubmitGameResult();
    // The next run begins at the first part. Both indexes go back together, so that the game and
    // `ruleControl` agree on the part.
    currentModeIndex = 0;
    score = 0;
    ruleControl.curModeIndex = 0;
}

void SingFruitGameLayer::SubmitGameResult() {
    // Counted before `playEnd` is asked, so the first play is seen there as 1.
    playTimes += 1;
    const fruit::SingScore s = fruit::singScore(curGameScore_);
    lastScore_ = s;
    ResultData& results = ResultData::Instance();
    // `GameResult` and the result panel read these values back from `ResultData`, so they have to
    // be written before either runs.
    results.pitchRightPercent = s.right;
    results.rhythmRightPercent = s.rhythm;
    results.totalScore = s.total;
    integral = 3;
    // A run in parts goes straight to its result, with no announcement or second try.
    if (playTimesMode == PlayTimesMode::moreTimesMode) return GameResult(s.right);
    const fruit::PlayEnd end = fruit::playEnd(mode, playTimes, isFollowSing, s.right, passRate,
                                              !notPassAudioUrl.empty(), !passAudioUrl.empty());
    MusicalNotationGameLayer* l = layer();
    switch (end) {
    case fruit::PlayEnd::Result: return GameResult(s.right);
    case fruit::PlayEnd::SecondTryNotPassed:
        // A failed first try is repeated in game mode, a passed one outside it. `GameResult` later
        // sets the mode back from `_curGameMode`.
        if (l) l->isGameMode = true;
        isPlaySecond = true;
        if (bgMaskObj) bgMaskObj->setActive(true);
        return announce(notPassAudioUrl);
    case fruit::PlayEnd::SecondTryPassed:
        if (l) l->isGameMode = false;
        isPlaySecond = true;
        if (bgMaskObj) bgMaskObj->setActive(true);
        return announce(passAudioUrl);
    }
}

void SingFruitGameLayer::announce(const std::string& url) {
    log("announcement: " + url);
    // The second try comes once the announcement has been heard, or at once when it cannot be had.
    MaterialMedia::sound(MaterialMedia::source(url), bind(this, [this](std::shared_ptr<AudioClip> clip) {
                             if (!clip) return announcementOver();
                             // The player holds the clip only by pointer: the game keeps it while it plays.
                             announcement_ = std::move(clip);
                             AudioManager::Instance()->Play(announcement_.get(),
                                                            bind(this, &SingFruitGameLayer::announcementOver));
                         }));
}

// Both ways through `announce` end here. The mask goes and the staves are put back before the host
// is told to replay.
void SingFruitGameLayer::announcementOver() {
    if (bgMaskObj) bgMaskObj->setActive(false);
    stavesBack();
    if (onReplayCallback) onReplayCallback();
}

void SingFruitGameLayer::GameResult(float right) {
    if (playTimesMode != PlayTimesMode::moreTimesMode)
        if (MusicalNotationGameLayer* l = layer()) l->isGameMode = _curGameMode == 0;
    // Reads what `SubmitGameResult` has just stored. The result type below needs its full name,
    // because inside this class `GameResult` means the method.
    const float total = ResultData::Instance().totalScore;
    ::pellomar::GameResult result(ResultChannel::Record);
    GameResultInfo& info = result.info;
    info.score = fruit::hostScore(total);
    info.status = 0;
    info.passCut = right < passRate ? 1 : 0;
    // The beats judged bound the pass flag; without them the base would hold it at 0.
    info.allCut = std::max(curGameScore_.involveCount, 1);
    // With a pass rate of 0, a play in which nothing was judged would reach the mark; the count
    // keeps it from being won.
    const bool won = right >= passRate && curGameScore_.involveCount > 0;
    result.verdict = GameVerdict::of(won, lastScore_.rightCount, curGameScore_.involveCount, info.score,
                                     curGameScore_.involveCount == 0 ? "没有听到你唱歌哦" : "");
    if (!LoadNextGameData::isChallenge) {
        // The game's own views follow the report through `endAct`, so the default panel is
        // switched off.
        info.endAct = bind(this, &SingFruitGameLayer::ShowResult);
        info.isShowDefaultPanel = false;
        // A filmed play outside follow singing leaves these fields untouched here.
        if (isFollowSing || !isHaveRecord) {
            info.isPostToServer = !(isJob || isEnterStageShow);
            info.showIntegralTime = showIntegralTime;
            info.integral = integral;
        }
        report(std::move(result));
        return;
    }
    info.status = 0;
    info.isShowDefaultPanel = false;
    info.isPostToServer = true;
    info.mode = kChallengeMode;
    // `info` refers into `result`, so it has to be read before the move on the next line.
    logError("resultInfo.status:" + std::to_string(info.status));
    report(std::move(result));
    node().setActive(false);
}

void SingFruitGameLayer::ShowResult() {
    // The views, the timer and the voice encoding are set going once; a repeated end of the report
    // does nothing.
    if (resultShown_) return;
    resultShown_ = true;
    SetBaseGameCtrlObj(true);
    SetBackObj(true);
    if (isHaveRecord) {
        if (resultObj) {
            resultObj->setActive(true);
            resultObj->setAsLastSibling();
        }
        if (PlayPreviewVideo* preview = _playPreviewVideo.get()) preview->node().setActive(false);
        PanelManager::Instance().ShowToast(2, "请稍等...", &node());
        // Removes a waiting timer of the same name first, so the preview is loaded once.
        Timer::DelTimer(kResultTimer);
        Timer::AddTimer(kResultDelay, kResultTimer, false, true)->OnCompleted(bind(this, [this] {
            // The path is read when the timer fires, so a take finished during the 2 s wait is the
            // one shown.
            SetVideo(recording._recordVideoPath);
        }));
        if (contineObj) contineObj->setActive(!isJob);
        if (submitObj) submitObj->setActive(isJob);
    } else {
        ShowPianoResultPanelNew();
    }
    if (voice_.recording() || !voice_.current().id.empty()) {
        // Encoding is asked for before the path is read. With no recording under way and no
        // current take, `mp3FilePath` keeps its old value.
        voice_.encode();
        mp3FilePath = voice_.current().mp3Path;
    }
}

void SingFruitGameLayer::ShowPianoResultPanelNew() {
    ResultData& results = ResultData::Instance();
    ::pellomar::GameResult notice(ResultChannel::Normal);
    GameResultInfo& info = notice.info;
    info.status = 0;
    info.mode = 0;
    info.passCut = 0;
    info.isShowPlayBgMusic = enableAudioRecord;
    // A run filmed in vain (the camera gave no picture) has nothing to share.
    info.isShowShare = isHaveRecord && recording.hasTake();
    info.resultPanelParent = Ref<Node>(&node());
    info.ResulType = 1;
    info.score = fruit::panelScore(results.totalScore);
    info.rhythmRightPercent = results.rhythmRightPercent;
    info.pitchRightPercent = results.pitchRightPercent;
    info.isPostToServer = false;
    info.isCanShowResultPanel = true;
    info.OnShowResultComplete = bind(this, [this] {
        // The children are counted when the panel reports itself shown, so one added meanwhile is
        // included. With five children the stave gets index 4, the last.
        SetmnPracticeHierarchy(static_cast<int>(node().childCount()) - 1, kPanelTop, kPanelScale, &node());
    });
    info.BtnOnClickCallBack = bind(this, &SingFruitGameLayer::onResultPanelButton);
    // The run's result went already: the panel that shows it is no second report.
    goOn(std::move(notice));
}

void SingFruitGameLayer::onResultPanelButton(int index) {
    // A button with no callback at its index does nothing.
    if (ResultData::ButtonCallback action = ResultData::Instance().buttonAt(index)) action();
}

void SingFruitGameLayer::Replay() {
    Timer::DelTimer(kResultPanelTimer);
    PauseVdieo();
    if (onReplayCallback) onReplayCallback();
}

void SingFruitGameLayer::ChallengeResult(const std::string& videoPath) {
    VideoInfo info = recording.videoInfo(*this);
    // The path caught at the end of the run replaces the one `videoInfo` filled in, so the take
    // handed over is that run's.
    info.path = videoPath;
    VideoInfoCallBack(info);
}

} // namespace pellomar
