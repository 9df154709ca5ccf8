// The rhythm fruit game's play: a beat's arrival opens its catch window, a tap in it catches the fruit, the window's
// end lets it fall; at the end of the score the run is scored, the bee drinks and the result goes to the host.
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/timing/timer.h"
#include "engines/score/render_tree.h"
#include "game_kit/base/game_result.h"
#include "game_kit/base/judged_answer.h"
#include "game_kit/hosts/music_challenge_scene.h"
#include "games/fruit/fruit_rules.h"
#include "games/fruit/rhythm_fruit_game.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "notation/practice/musical_notation_game_practice.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/random.h"
#include "platform/data/json.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/ui/rect_transform.h"
#include "recording/capture/play_preview_video.h"
#include "recording/capture/record_video.h"

#include <array>
#include <cmath>

namespace pellomar {

namespace {
// Seconds. A caught fruit shrinks for 0.5 while it travels 0.3 to the first stop and 0.2 to the
// second, so 0.3 + 0.2 must stay equal to kShrink if it is to reach zero size just as it lands.
constexpr float kFlyAway = 0.5f, kShrink = 0.5f, kToFirstDrop = 0.3f, kToSecondDrop = 0.2f, kLightOn = 0.2f;
constexpr float kBeeFlies = 0.5f, kStrawFills = 0.2f, kJuiceDrains = 1.0f;
// The height scale of the juice at rest. beeDrinks drains the juice down to it and onAgain starts
// the next run from it, so an emptied bottle and a fresh one look the same.
constexpr float kStartJuice = 0.2f;
constexpr int kPointsPerFruit = 10;
constexpr int kGoOnMode = 6;
constexpr int kChallengeMode = 10;

// Each star has its own row of three places. ShowTouchEffect draws one column number and uses it
// in all three rows, so the stars move between three set patterns and are not scattered one by
// one.
constexpr std::array<glm::vec2, 3> kStarPos1{glm::vec2{-51, -10}, {-35, 17}, {32, -2}};
constexpr std::array<glm::vec2, 3> kStarPos2{glm::vec2{15, 35}, {-5, 22}, {-19, 40}};
constexpr std::array<glm::vec2, 3> kStarPos3{glm::vec2{30, -36}, {3, -47}, {-27, -37}};
} // namespace

// ---- Starting and pausing.

void GRhythm_RhythmFruitGame::BranchPlay() {
    log("............BranchPlay().....申请录屏权限");
    if (film.gate()) StartPlayGame();
}

// Called for the first start and for going on after a pause. With gameIndex at 1 and a local sound
// to play, the notation waits for that sound's end; otherwise play resumes at once and a fruit
// left open by the pause is settled.
void GRhythm_RhythmFruitGame::StartPlayGame() {
    log("水果游戏................StartPlayGame........localMp3=" + localMp3 + "..");
    if (startMusicPlaying_) return;
    if (!localMp3.empty() && gameIndex == 1) {
        // The start music plays first, and its end starts the play. A pause cuts it off (the host stops the sound
        // too), so that playing on starts it again rather than the play.
        startMusicPlaying_ = true;
        // Each start of the sound takes a new number and the end callback keeps its own.
        // PausePlayGame raises the counter, so an end reported for a cut-off sound no longer
        // matches and cannot start the play.
        const int run = ++startMusicRun_;
        AudioManager::Instance()->PlayMp3(localMp3, {},
                                          bind(this,
                                               [this, run] {
                                                   if (run != startMusicRun_ || !startMusicPlaying_) return;
                                                   startMusicPlaying_ = false;
                                                   gameIndex = 2;
                                                   GameCountDown();
                                               }),
                                          1);
        return;
    }
    resumePlay();
    // The fruit at the cursor when play stopped is lost, unless it was caught or lost already.
    if (curBeatObj && isCollision) {
        // The window is closed before the fruit drops, so a tap that follows counts as stray and
        // cannot catch a fruit already falling.
        isCollision = false;
        dropMissed();
    }
}

// After the end of a run the notation is not started again, yet isGaming still turns true; the tap
// handlers therefore test isGameEnd as well.
void GRhythm_RhythmFruitGame::resumePlay() {
    if (!isGameEnd)
        if (MusicalNotationGamePractice* p = mnPractice.get()) p->Play();
    isGaming = true;
    pauseFigures(false);
}

void GRhythm_RhythmFruitGame::GameCountDown() {
    resumePlay();
    // timerBool still holds the last beat's delay. Before the first beat it is 0 and there is no
    // window to time.
    if (timerBool > 0) missRoutine = startRoutine(OnMissBeatNote(timerBool), "miss");
}

// The start sound is cut, the newest miss routine is stopped and the figures freeze. isCollision
// is left as it stands, because StartPlayGame reads it to know whether a fruit was waiting when
// play stopped.
void GRhythm_RhythmFruitGame::PausePlayGame() {
    if (startMusicPlaying_) {
        startMusicPlaying_ = false;
        ++startMusicRun_;
        AudioManager::Instance()->StopMp3();
    }
    if (missRoutine.valid()) stopRoutine(missRoutine);
    // Older miss routines are not stopped here. They wake after their wait, find isGaming false
    // and end without dropping anything.
    isGaming = false;
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->Pause();
    if (MusicalNotationGameLayer* l = layer()) l->setEnableScroll(false);
    pauseFigures(true);
}

void GRhythm_RhythmFruitGame::pauseFigures(bool paused) {
    for (Node* n : {beeTrans.get(), strawFullTrans.get(), water.get()})
        if (n) paused ? tween::pause(*n) : tween::play(*n);
}

// ---- Beats and taps.

void GRhythm_RhythmFruitGame::OnBeatCollisionEvent(float, const std::map<int, BeatRender>& beats) {
    auto first = beats.find(0);
    if (first == beats.end()) return;
    const BeatRender& beat = first->second;
    isCollision = true;
    curBeatIndex = beat.beatRenderIndex;
    timerBool = fruit::missDelay(beat.beatTime, beat.beatWidth);
    // Each beat has its own miss routine: a tap stops the newest, an older one that runs out drops the fruit then at
    // the cursor.
    missRoutine = startRoutine(OnMissBeatNote(timerBool));
    auto piece = customObjDic.find(curBeatIndex);
    curBeatObj = piece == customObjDic.end() ? Ref<Node>() : piece->second;
    Image* img = curBeatObj ? curBeatObj->get<Image>() : nullptr;
    // The picture is taken now because the falling copy is made later from a bare template, and
    // placeFalling has to give it the look of this fruit.
    curFruitSprite = img ? img->sharedSprite() : nullptr;
    if (strayTap) {
        // Tapped for before it came: it falls at once, as if it had been let pass.
        strayTap = false;
        // One flag holds the debt, so three stray taps before this beat still cost one fruit. The
        // routine started just above is stopped too, or it would run out later and close a window
        // that may by then belong to another beat.
        isCollision = false;
        if (missRoutine.valid()) stopRoutine(missRoutine);
        dropMissed();
    }
}

// The end of a catch window. Closing it comes first, and a wrong answer is booked only if a fruit
// really fell. The text counts from one: beat index 4 is told as fruit 5.
Routine GRhythm_RhythmFruitGame::OnMissBeatNote(float delay) {
    co_await wait::seconds(delay);
    if (!isGaming) co_return;
    isCollision = false;
    const int index = curBeatIndex;
    if (dropMissed()) judgedAnswer(false, "fruit " + std::to_string(index + 1) + " let fall");
}

// Makes a copy under dropUpTrans and lets that copy fly, while the note's own node is only hidden.
// It returns false when a part is missing or curBeatObj is empty, as it is once CreateMissFruit
// has dealt with the fruit.
bool GRhythm_RhythmFruitGame::dropMissed() {
    Node* from = curDropFruitObj.get();
    Node* into = dropUpTrans.get();
    if (!from || !into || !curBeatObj) return false;
    Node& dropped = pellomar::clone(*from, into);
    dropped.setActive(true);
    dropped.transform().setLocalPosition({0, 0, 0});
    CreateMissFruit(dropped);
    return true;
}

// Shared by caught and missed fruits. The copy takes the note's picture and its place on the
// screen, and the note is hidden, so the eye sees one fruit leave the belt. The copy already hangs
// under its target, which is why a later move to local zero ends there.
void GRhythm_RhythmFruitGame::placeFalling(Node& dropped, Node& from) {
    if (Image* img = dropped.get<Image>()) img->setSprite(curFruitSprite);
    dropped.transform().setPosition(from.transform().position());
    if (RectTransform* rt = RectTransform::of(dropped)) rt->setPivot({0, 0});
    dropped.transform().setLocalScale({1, 1, 1});
    from.setActive(false);
}

void GRhythm_RhythmFruitGame::CreateMissFruit(Node& dropped) {
    Node* beatNode = curBeatObj.get();
    if (!beatNode) return;
    placeFalling(dropped, *beatNode);
    dropped.setName("DropUp");
    if (AudioSource* voice = audioSourceBee.get(); voice && missSound) voice->playOneShot(missSound.get());
    SetBeeAnimtor("isWin", false);
    SetBeeAnimtor("isDrink", false);
    SetBeeAnimtor("isFail", true);
    tween::localMove(dropped, {0, 0, 0}, kFlyAway)
        .ease(Ease::Linear)
        .onComplete(bind(this, [this, gone = Ref<Node>(&dropped)] {
            for (const char* p : {"isDrink", "isFail", "isWin"}) SetBeeAnimtor(p, false);
            if (gone) ::pellomar::destroy(*gone);
        }));
    // Emptied so that a routine still waiting cannot drop the same fruit a second time.
    curBeatObj = Ref<Node>();
}

void GRhythm_RhythmFruitGame::onPointerDown(PointerEvent& e) {
    if (!isGaming || isGameEnd) return;
    OnClick();
    ShowTouchEffect(e.position);
}

// A window takes one tap. The first closes it and stops the miss routine; a second tap in the same
// window finds isCollision false, goes to missTap and costs the next fruit.
void GRhythm_RhythmFruitGame::OnClick() {
    if (!isGaming || isGameEnd) return;
    if (!isCollision) {
        missTap();
        return;
    }
    log("---OnClick----Right---");
    isCollision = false;
    if (missRoutine.valid()) stopRoutine(missRoutine);
    Node* from = curDropFruitObj.get();
    Node* into = dropDownTrans_2.get();
    if (from && into && curBeatObj) {
        Node& dropped = pellomar::clone(*from, into);
        dropped.setActive(true);
        SetPoolObjPosition(dropped, *curBeatObj);
    }
    rightCount += 1;
    judgedAnswer(true, "fruit " + std::to_string(curBeatIndex + 1));
    if (AudioSource* voice = audioSourceBee.get(); voice && catchSound) voice->playOneShot(catchSound.get());
    if (look().basket) SetFruitActive(rightCount);
    // The running score lives in the label itself: it is read back, raised by ten and written
    // again, so "30" becomes "40". OnGameOver reads the same label, so the text must stay a bare
    // number.
    const int score = scoreText ? std::atoi(scoreText->text().c_str()) : 0;
    if (scoreText) scoreText->setText(std::to_string(score + kPointsPerFruit));
}

void GRhythm_RhythmFruitGame::missTap() {
    // Without a cost, tapping on and on without listening would catch every fruit in its window.
    strayTap = true;
    judgedAnswer(false, "a tap with no fruit due");
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Wrong);
    // Nothing here times the sad look out. It lasts until a later drop, or the bee's drink at the
    // end, changes the flags.
    SetBeeAnimtor("isWin", false);
    SetBeeAnimtor("isDrink", false);
    SetBeeAnimtor("isFail", true);
}

// The fruit goes in two legs: first to the place of dropDownTrans_1, then to the origin of its
// parent, dropDownTrans_2. Without the first stop it stays where it is for 0.3 seconds and then
// takes the second leg.
void GRhythm_RhythmFruitGame::SetPoolObjPosition(Node& dropped, Node& beatNode) {
    placeFalling(dropped, beatNode);
    dropped.setName("Fruit");
    SetBeeAnimtor("isFail", false);
    SetBeeAnimtor("isDrink", false);
    SetBeeAnimtor("isWin", true);
    tween::scale(dropped, glm::vec3{0, 0, 0}, kShrink).ease(Ease::Linear);
    const glm::vec3 first = dropDownTrans_1 ? dropDownTrans_1->transform().position() : dropped.transform().position();
    tween::move(dropped, first, kToFirstDrop)
        .ease(Ease::Linear)
        .onComplete(bind(this, [this, fruit = Ref<Node>(&dropped)] {
            if (!fruit) return;
            // The pivot moves from the corner to the middle before the last leg, so that the
            // fruit's centre is what meets the target.
            if (RectTransform* rt = RectTransform::of(*fruit)) rt->setPivot({0.5f, 0.5f});
            tween::localMove(*fruit, {0, 0, 0}, kToSecondDrop).ease(Ease::Linear).onComplete(bind(this, [this, fruit] {
                for (const char* p : {"isDrink", "isFail", "isWin"}) SetBeeAnimtor(p, false);
                // The juice rises when the fruit lands, not when the child taps. The new level is
                // worked out from the present one, so fruits landing one after another add up.
                if (Node* w = water.get()) {
                    const float level = w->transform().localScale().y;
                    const float next = fruit::juiceLevel(level, scaleY);
                    if (next != level) w->transform().setLocalScale({1, next, 1});
                }
                if (fruit) ::pellomar::destroy(*fruit);
            }));
        }));
}

void GRhythm_RhythmFruitGame::ShowTouchEffect(glm::vec2 screenPoint) {
    Node* ring = touchEffect.get();
    if (!ring) return;
    if (const RectTransform* root = RectTransform::of(node()); root && RectTransform::of(*ring)) {
        const glm::vec2 half{root->rect().width * 0.5f, root->rect().height * 0.5f};
        // Turns a point counted from the lower left corner into one counted from the middle. In a
        // root of 1000 by 600, a tap at (500, 300) gives (0, 0).
        RectTransform::of(*ring)->setAnchoredPosition(screenPoint - half);
    }
    // A ring still growing from the last tap is finished first, so quick taps do not leave two
    // tweens pulling at one scale. The same is done for the colours and the stars below.
    tween::complete(*ring);
    ring->transform().setLocalScale({1, 1, 1});
    tween::scale(*ring, 1.5f, 0.5f);
    if (Image* img = ring->get<Image>()) {
        tween::complete(*img);
        img->setColor(img->color().withAlpha(1));
        tween::fade(*img, 0, 0.8f);
    }
    // Used as an index into rows of three, so it has to stay within 0 to 2.
    const int column = engine().random().range(0, 3);
    const std::array<const std::array<glm::vec2, 3>*, 3> columns{&kStarPos1, &kStarPos2, &kStarPos3};
    const std::array<Image*, 4> stars{starImg1.get(), starImg2.get(), starImg3.get(), starImg4.get()};
    for (std::size_t i = 0; i < stars.size(); ++i) {
        Image* star = stars[i];
        if (!star) continue;
        if (RectTransform* rt = RectTransform::of(star->node()); rt && i < 3)
            rt->setAnchoredPosition((*columns[i])[static_cast<std::size_t>(column)]);
        tween::complete(*star);
        tween::complete(star->node());
        star->setColor(star->color().withAlpha(1));
        tween::fade(*star, 0, 0.8f);
        // The fourth star has no row of places. It stays where the scene put it and grows instead.
        if (i == 3) {
            star->node().transform().setLocalScale({1, 1, 1});
            tween::scale(star->node(), 1.5f, 0.3f);
        }
    }
}

void GRhythm_RhythmFruitGame::SetFruitActive(int count) {
    // The rule turns the number caught into an index in fruitArr. A negative index, one past the
    // end or an empty slot shows no new fruit, but the light still flashes.
    const int shown = fruit::basketFruit(count);
    if (shown >= 0 && static_cast<std::size_t>(shown) < fruitArr.size() && fruitArr[shown])
        fruitArr[shown]->setActive(true);
    if (light) {
        light->setActive(true);
        startRoutine(SetLight(), "light");
    }
}

Routine GRhythm_RhythmFruitGame::SetLight() {
    co_await wait::seconds(kLightOn);
    if (light) light->setActive(false);
}

// ---- The end.

void GRhythm_RhythmFruitGame::OnGameOver() {
    state = 0;
    const int score = scoreText ? std::atoi(scoreText->text().c_str()) : 0;
    const float p = fruit::scorePercent(score, allBeatCount);
    log("score:" + std::to_string(score) + "  allCount:" + std::to_string(allBeatCount));
    log("正确率：" + std::to_string(p) + " 最低通过率：" + std::to_string(passRate));
    state = fruit::passState(score, allBeatCount, passRate);
    ShowGameEnd(state);
}

// Setting isGameEnd shuts out taps and keeps resumePlay from starting the notation. correctRate
// must be known before ShowGameEnd goes on, since that chooses between the bee's drink and a plain
// end.
void GRhythm_RhythmFruitGame::GameWin(int endState) {
    isGameEnd = true;
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->Pause();
    correctRate = fruit::correctRate(rightCount, allBeatCount);
    isWin = endState == 0;
    log("水果游戏........答对题数：" + std::to_string(rightCount) + ",  总音符数：" + std::to_string(allBeatCount) +
        ",   通过率：" + std::to_string(correctRate));
}

void GRhythm_RhythmFruitGame::ShowGameEnd(int endState) {
    GameWin(endState);
    ShowResult();
    const bool recorded = isHaveRecord() || isRecordCmera() || IsEnterStageShow();
    // With nothing right there is no drink. An unrecorded run then hands in its result here, where
    // otherwise the end of the drink would do it.
    if (correctRate == 0) {
        log("水果游戏................ShowGameEnd()....一个都没答对");
        if (!recorded) {
            SubmitResult();
            SetBaseGameCtrlObj(true);
        }
        return;
    }
    beeDrinks();
}

void GRhythm_RhythmFruitGame::beeDrinks() {
    Node* bee = beeTrans.get();
    Node* drinkAt = beeDrinkTrans.get();
    SetBeeAnimtor("isFail", false);
    SetBeeAnimtor("isWin", false);
    SetBeeAnimtor("isDrink", true);
    SetBaseGameCtrlObj(true);
    // Ends the drink on each path: at once without a bee or a place to drink, after the flight
    // without juice, otherwise when the juice has drained. Each path calls it once, so the result
    // is handed in no more than once.
    Callback<void()> done = bind(this, [this] {
        SetBeeAnimtor("isDrink", false);
        if (Node* b = beeTrans.get(); b && beeFlyTrans) {
            b->setParent(beeFlyTrans.get(), false);
            b->transform().setLocalPosition({0, 0, 0});
        }
        if (!isHaveRecord() && !isRecordCmera() && !IsEnterStageShow()) SubmitResult();
    });
    if (!bee || !drinkAt) {
        done();
        return;
    }
    // The bee is hung under its goal first, so that the move to local zero ends there.
    bee->setParent(drinkAt, true);
    tween::localMove(*bee, {0, 0, 0}, kBeeFlies).onComplete(bind(this, [this, done] {
        if (Node* straw = strawFullTrans.get()) tween::scale(*straw, 1.0f, kStrawFills);
        if (AudioSource* voice = audioSourceBee.get(); voice && drinkSound) voice->playOneShot(drinkSound.get());
        Node* juice = water.get();
        if (!juice) {
            done();
            return;
        }
        // With all parts present the flight takes 0.5 seconds and the draining 1.0, so done runs
        // about 1.5 seconds after the start. The straw fills during the draining and holds nothing
        // up.
        tween::scale(*juice, glm::vec3{1, kStartJuice, 1}, kJuiceDrains).onComplete(done);
    }));
}

void GRhythm_RhythmFruitGame::ShowResult() {
    // Unfilmed, the run's record went already and the end panel follows it.
    if (!isHaveRecord() && !isRecordCmera()) return;
    film.finish(bind(this, &GRhythm_RhythmFruitGame::showEndPanel));
}

void GRhythm_RhythmFruitGame::SubmitResult() {
    GameResult result(ResultChannel::Record2021);
    GameResultInfo& info = result.info;
    info.endAct = bind(this, &GRhythm_RhythmFruitGame::ShowResult);
    info.showIntegralTime = showIntegralTime;
    info.integral = integral;
    info.isCanNext = false;
    info.isPostToServer = true;
    info.isShowDefaultPanel = false;
    info.passCut = state;
    // The notes played bound what may pass; without them the base would hold the pass cut at 0.
    info.allCut = allBeatCount;
    info.postToServerId = std::to_string(material_id);
    // In a challenge a failed run posts status 0 and mode 10, while its verdict below still says
    // lost and carries the words of lostWords.
    info.status = LoadNextGameData::isChallenge ? 0 : state;
    info.mode = LoadNextGameData::isChallenge ? kChallengeMode : 0;
    // The card shows what the child got right, and the run's own record says it in full.
    info.score = correctRate;
    info.jsonData = runRecord();
    // A challenge posts status 0 whatever happened: the card goes by the pass rate.
    result.verdict = GameVerdict::of(state == 0, rightCount, allBeatCount, shownScore(), state == 0 ? "" : lostWords());
    log("resultInfo.status:" + std::to_string(info.status));
    report(std::move(result));
}

// Counted from rightCount, not read from the label: 7 caught fruits give 70.
int GRhythm_RhythmFruitGame::shownScore() const { return rightCount * kPointsPerFruit; }

std::string GRhythm_RhythmFruitGame::lostWords() const {
    // A run that did not pass has played its song to the end: no clock ran out, some beats were missed.
    return "打对了" + std::to_string(rightCount) + "拍，共" + std::to_string(allBeatCount) + "拍";
}

// playTimes counts the first play too: after two replays replayTimes is 2 and playTimes is 3.
std::string GRhythm_RhythmFruitGame::runRecord() const {
    JsonNode record = JsonNode::object();
    record.set("replayTimes", replayCount);
    record.set("playTimes", replayCount + 1);
    record.set("correctRate", correctRate);
    return record.dump();
}

void GRhythm_RhythmFruitGame::UploadData() {
    grapeCount = 0;
    GameResult result(ResultChannel::Numbers);
    result.info.status = isWin ? 0 : 1;
    result.info.jsonData = runRecord();
    result.info.showIntegralTime = -1;
    result.verdict = GameVerdict::of(isWin, rightCount, allBeatCount, shownScore(), isWin ? "" : lostWords());
    report(std::move(result));
}

void GRhythm_RhythmFruitGame::showEndPanel() {
    if (gameEndPanel) {
        gameEndPanel->setActive(true);
        gameEndPanel->setAsLastSibling();
    }
}

// The score, juice and notation go back to their start before beginRun. An unfilmed run then plays
// at once; a filmed one only shows the recording prompt and does not start play here.
void GRhythm_RhythmFruitGame::onAgain() {
    if (gameEndPanel) gameEndPanel->setActive(false);
    InitGameData();
    correctRate = 0;
    SetBaseGameCtrlObj(false);
    grapeCount = 0;
    if (MusicalNotationGamePractice* p = mnPractice.get()) p->Reset();
    if (Node* w = water.get()) w->transform().setLocalScale({1, kStartJuice, 1});
    beginRun();
    if (!isHaveRecord() && !isRecordCmera()) {
        StartPlayGame();
        return;
    }
    if (OnRecordTipCallBack) OnRecordTipCallBack();
    if (recordObj) recordObj->setActive(true);
}

void GRhythm_RhythmFruitGame::onContinue() {
    gameIndex = 0;
    // The run's record went already: this only tells the host to go on.
    GameResult notice(ResultChannel::Numbers);
    notice.info.mode = kGoOnMode;
    notice.info.showIntegralTime = -1;
    goOn(std::move(notice));
}

} // namespace pellomar
